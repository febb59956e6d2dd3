// Writes the largest mission Plotar's writer produces: 17 groups of 20 pilots of many aircraft
// kinds, 16 paths of 15 named waypoints with tips, and 20 distinct layouts of 59 units, four of
// them on airfields. Beside it goes the catalogue it was written from, which has those layouts,
// so that a reader of the file recognises them as Plotar does. The mission is opened again and
// saved once more; the tool fails unless the two files are the same byte for byte.
//
// usage: mklargest <folder> <schema.sql>
// writes <folder>/CFS Missions.mdb, <folder>/Largest.mis and its text copy <folder>/Largest.txt.

#include "editor/windowhandlers.h"
#include "state/catalogue.h"
#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/mission.h"
#include "state/sqlscript.h"

#include "../savedagain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <clocale>
#include <cstdio>

using namespace plotar;

namespace {

constexpr int kGroups = 17;
constexpr int kPilots = 20;
constexpr int kPaths = 16;
constexpr int kWaypoints = 15;
constexpr int kLayouts = 20;
constexpr int kUnits = 59;
constexpr int kAircraft = 40;
constexpr int kAirfields = 20;
constexpr int kObjects = 60;

// Every fifth layout is an airfield layout.
bool OnAirfield(int layout)
{
    return layout % 5 == 4;
}

bool Exec(QSqlQuery& q, const QVariantList& values)
{
    for (int v = 0; v < int(values.size()); ++v)
        q.bindValue(v, values[v]);
    if (q.exec())
        return true;
    std::fprintf(stderr, "mklargest: %s: %s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    return false;
}

bool AddRows(QSqlDatabase& db)
{
    QSqlQuery q(db);
    bool ok = q.exec(QStringLiteral(
        "INSERT INTO Maps (Recnum, Name, Top, \"Left\", Bottom, \"Right\") VALUES "
        "(1,'Map1Bob',52.4667,1.6333,49.9333,-2.4833),(2,'Map2Bob',51.3667,2.5167,48.5333,-2.0667),"
        "(3,'Map3Bob',51.7667,0.6,50.5,-1.45),(4,'Map4Bob',51.85,3.2,49.1667,-1.1833),"
        "(5,'Map1BfE',55.55,3.9333,44.2167,-13.5833),(6,'Map2BfE',53.0167,4.0,47.3,-4.2),"
        "(7,'Map3BfE',50.4667,4.1333,45.3833,-2.05),(8,'Map4BfE',54.5667,-3.6,47.4,-14.2833)"));
    ok = ok && q.exec(QStringLiteral("INSERT INTO tblDamage VALUES (0,'None'),(1,'Smoke'),(2,'Fire')"));
    ok = ok && q.prepare(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName, Family, Allegiance, Gun, Cannon, "
                                        "Rockets, Bombs) VALUES (?,?,?,?,?,?,?,?)"));
    for (int i = 1; i <= kAircraft && ok; ++i)
        ok = Exec(q, {i, QStringLiteral("Aircraft%1").arg(i), 1 + i % 3, 1 + i % 2, 2400, 120 * (i % 2), 4 * (i % 3),
                      250 * (i % 4)});
    ok = ok && q.prepare(QStringLiteral("INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, TypeID, Elevation, "
                                        "ROT, Name, Units) VALUES (?,?,?,?,?,?,?,?,?)"));
    for (int i = 1; i <= kAirfields && ok; ++i)
        ok = Exec(q, {i, 1000 + i, 50.0 + i * 0.05, -1.0 + i * 0.07, 1 + i % 2, 100 + i, 10.0 * i,
                      QStringLiteral("Field %1").arg(i, 2, 10, QLatin1Char('0')), 2});
    ok = ok && q.exec(QStringLiteral("INSERT INTO frmNames (frmID, TotalUnits) VALUES (7000, 20)"));
    ok = ok && q.prepare(QStringLiteral("INSERT INTO frmPatterns (frmID, frmPos, frmX, frmY, frmZ) VALUES (7000,?,?,?,?)"));
    for (int i = 0; i < kPilots && ok; ++i)
        ok = Exec(q, {i, 40.0 * (i % 5), -40.0 * (i / 5), 5.0 * (i % 3)});
    ok = ok && q.prepare(QStringLiteral("INSERT INTO Stationary (FullName, UnitType, StationaryName, Allegiance) "
                                        "VALUES (?,?,?,?)"));
    for (int i = 0; i < kObjects && ok; ++i)
        ok = Exec(q, {QStringLiteral("Object %1").arg(i), 4000 + i, QStringLiteral("object_%1").arg(i), i % 3});
    ok = ok && q.prepare(QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, UnitTotal, GUType) VALUES (?,?,?,?)"));
    for (int k = 0; k < kLayouts && ok; ++k) {
        // The unit total is the sum of the unit types, by which a reader recognises the layout.
        int total = 0;
        for (int e = 0; e < kUnits; ++e)
            total += 4000 + (e * 7 + k * 11) % kObjects;
        ok = Exec(q, {k + 1, QStringLiteral("Layout %1").arg(k + 1), total, OnAirfield(k) ? 2 : 1});
    }
    ok = ok && q.prepare(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, "
                                        "DamageID) VALUES (?,?,?,?,?,?,?)"));
    for (int k = 0; k < kLayouts && ok; ++k)
        for (int e = 0; e < kUnits && ok; ++e)
            ok = Exec(q, {k + 1, 4000 + (e * 7 + k * 11) % kObjects, e % 2, double((e * 45 + k * 10) % 360),
                          0.01 * ((e * 37 + k) % 61) - 0.3, 0.01 * ((e * 53 + 2 * k) % 67) - 0.33, e % 3});
    return ok;
}

bool WriteCatalogue(const QString& path, const QString& schemaPath)
{
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mklargest: cannot read %s\n", qPrintable(schemaPath));
        return false;
    }
    QFile::remove(path);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mklargest"));
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        for (const QString& s : SplitSqlScript(QString::fromUtf8(schema.readAll()))) {
            QSqlQuery q(db);
            ok = ok && q.exec(s);
        }
        ok = ok && AddRows(db) && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mklargest"));
    return ok;
}

// The mission in the tables and the editing window's controls.
void BuildMission(App& app)
{
    auto& f = app.frm;
    NewMission(app);
    FillAirfieldList(app, f.cmbRunways);
    FillAirfieldList(app, f.cmbGrndAirfield);
    f.txtTitle.setText(QStringLiteral("The largest mission"));
    f.txtSummary.setText(QStringLiteral("Seventeen formations over the Channel."));
    f.txtObjective.setText(QStringLiteral("Hold the line."));
    f.txtType.setText(QStringLiteral("Plotar"));
    f.txtDate.setText(QStringLiteral("08/15/1940"));
    f.txtTime.setText(QStringLiteral("12:30"));
    f.txtPctReqd.setText(QStringLiteral("60"));
    f.cmbSelectMap.setListIndex(2);

    for (int g = 0; g < kGroups; ++g) {
        f.lstGroupName.addItem(QStringLiteral("Group %1").arg(g + 1));
        GroupRecord& r = app.mission.GroupRec[std::size_t(g)];
        r = GroupRecord{};
        r.GrpPattern = 0;
        r.GrpDirective = std::uint8_t(g % 5);
        r.GrpTOLandFlag = std::uint8_t(g % 4);
        r.GrpTakeoffRwy = std::uint8_t(g % kAirfields);
        r.GrpLandingRwy = std::uint8_t((g + 3) % kAirfields);
        r.GrpPathStr = QStringLiteral("%1:60,%2:40").arg(5000 + g % kPaths).arg(5000 + (g + 1) % kPaths);
        for (int p = 0; p < kPilots; ++p) {
            PilotRecord& pilot = app.mission.PilotRec[std::size_t(g)][std::size_t(p)];
            pilot.PilotName = QStringLiteral("Pilot %1-%2").arg(g + 1).arg(p + 1);
            pilot.PilotACType = std::int16_t(1 + (g * 3 + p) % kAircraft);
            pilot.PilotSkill = std::uint8_t(p % 5);
            pilot.PilotLevel = std::uint8_t(p % 3);
            pilot.PilotDamage = std::uint8_t(p % 3);
            pilot.PilotPoints = std::uint8_t(p % 2);
            pilot.PilotIsPlayer = g == 0 && p == 0 ? 1 : 0;
        }
    }
    app.vars.gPlayerSet = true;
    app.vars.gPlayerGroup = 0;
    app.vars.gPlayerPilot = 0;

    for (int path = 0; path < kPaths; ++path) {
        for (int s = 1; s <= kWaypoints; ++s) {
            WaypointRecord& w = app.mission.WaypointRec[std::size_t(path)][std::size_t(s)];
            w.WPLat = QStringLiteral("N51 %1.%2").arg(s * 3, 2, 10, QLatin1Char('0')).arg(path, 2, 10, QLatin1Char('0'));
            w.WPLon = QStringLiteral("W00 %1.50").arg(path * 3, 2, 10, QLatin1Char('0'));
            w.WPAlt = 3000 + 100 * s;
            w.WPSpeed = std::int16_t(200 + s);
            w.WPWarp = 1;
            w.WPShowOnMap = 1;
            w.WPName = QStringLiteral("Point %1").arg(s);
            w.WPTip = QStringLiteral("Tip for point %1 of path %2").arg(s).arg(path);
        }
        app.mission.PathRec[std::size_t(path)].PathWPCount = kWaypoints + 1;
    }
    app.vars.gLastPath = kPaths - 1;

    for (int k = 0; k < kLayouts; ++k) {
        GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(k)];
        int airfield = -1;
        if (OnAirfield(k)) {
            airfield = k % kAirfields;
            std::int16_t type = 0, elevation = 0, runway = 0;
            double heading = 0;
            GetAirfieldRunway(app, r.GULat, r.GULon, std::int16_t(airfield), type, elevation, heading, runway);
        } else {
            r.GULat = QStringLiteral("N50 %1.1200").arg(10 + k, 2, 10, QLatin1Char('0'));
            r.GULon = QStringLiteral("E0 %1.5000").arg(k * 2, 2, 10, QLatin1Char('0'));
        }
        f.lstGUAdded.addItem(GroundSlotRowText(k, QStringLiteral("Layout %1").arg(k + 1)), GroundSlotDatum(k + 1, airfield));
        r.GURotation = float((k * 35) % 360);
        r.GUScored = std::uint8_t(k % 3);
    }
    app.vars.gGUSlotCount = kLayouts;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 3) {
        std::fprintf(stderr, "usage: mklargest <folder> <schema.sql>\n");
        return 2;
    }
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString catalogue = QDir(folder).filePath(QStringLiteral("CFS Missions.mdb"));
    if (!QDir().mkpath(folder) || !WriteCatalogue(catalogue, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "mklargest: cannot write the catalogue %s\n", qPrintable(catalogue));
        return 1;
    }
    const QString startFolder = QDir::currentPath();
    int status = 0;
    {
        App app;
        if (OpenDatabase(app, catalogue) != CatalogueOpen::Opened) {
            std::fprintf(stderr, "mklargest: the catalogue cannot be used\n");
            return 1;
        }
        app.vars.gDBPath = catalogue;
        app.vars.gCFSFolder = folder + QLatin1Char('/');
        app.vars.gMetric = false;
        ApplyUnitModel(app);
        WindowHandlers handlers(app);
        BuildMission(app);
        const QString problem = tools::SaveAndSaveAgain(app, QDir(folder).filePath(QStringLiteral("Largest.mis")),
                                                        !qEnvironmentVariableIsEmpty("MKLARGEST_KEEP"));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "mklargest: the mission %s\n", qPrintable(problem));
            status = 1;
        }
    }
    QDir::setCurrent(startFolder);
    return status;
}
