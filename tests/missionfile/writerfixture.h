#pragma once
// Small missions built through the tables and the editing window's controls, on a fixture
// catalogue, for the writer, the mission check and the text copy.

#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "state/lookups.h"
#include "state/mission.h"
#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plotar::test {

// Five airfields (RwyID 991 to 994 and 1001, the last "Airfield A" at position 4), the eight
// maps, three aircraft (12, 999, 1001), pattern 7000 with three positions and 7002 with none, two
// stationary types and the layout 7 "Farm" of two units; layout 8 has no units.
inline QString WriterRows()
{
    return ReadText(SourceFile(QStringLiteral("tests/data/missions/writer.sql")));
}

// An application on its own copy of a catalogue, with a folder for the files it saves.
struct WriterApp : TestApp {
    explicit WriterApp(const QString& extraRows = QString()) : catalogue(WriterRows() + extraRows)
    {
        EXPECT_EQ(OpenDatabase(app, catalogue.path), CatalogueOpen::Opened);
        FillAirfieldList(app, app.frm.cmbRunways);
        app.vars.gMetric = true;
        app.vars.gCFSFolder = folder.path() + QLatin1Char('/');
        SetMission(QStringLiteral("Raid.mis"));
    }
    // A save makes the game folder current; the next test starts where this one did.
    ~WriterApp() { QDir::setCurrent(startFolder); }

    void SetMission(const QString& fileName)
    {
        app.vars.gMissionFileName = fileName;
        app.vars.gMissionPath = folder.filePath(fileName);
    }

    // A group at the end of the group list.
    int AddGroup(const QString& name, int pattern, int takeoffLandFlag, int takeoffRwy, int landingRwy,
                 const QString& paths)
    {
        const int g = app.frm.lstGroupName.count();
        app.frm.lstGroupName.addItem(name);
        GroupRecord& r = app.mission.GroupRec[std::size_t(g)];
        r.GrpPattern = std::uint8_t(pattern);
        r.GrpDirective = 1;
        r.GrpTOLandFlag = std::uint8_t(takeoffLandFlag);
        r.GrpTakeoffRwy = std::int16_t(takeoffRwy);
        r.GrpLandingRwy = std::int16_t(landingRwy);
        r.GrpPathStr = paths;
        return g;
    }

    void AddPilot(int group, const QString& name, int acType, int skill, int level, int damage, int points = 0,
                  bool player = false)
    {
        auto& pilots = app.mission.PilotRec[std::size_t(group)];
        int p = 0;
        while (!pilots[std::size_t(p)].PilotName.isEmpty())
            ++p;
        PilotRecord& r = pilots[std::size_t(p)];
        r.PilotName = name;
        r.PilotACType = std::int16_t(acType);
        r.PilotSkill = std::uint8_t(skill);
        r.PilotLevel = std::uint8_t(level);
        r.PilotDamage = std::uint8_t(damage);
        r.PilotPoints = std::uint8_t(points);
        r.PilotIsPlayer = player ? 1 : 0;
        if (player) {
            app.vars.gPlayerSet = true;
            app.vars.gPlayerGroup = std::int16_t(group);
            app.vars.gPlayerPilot = std::int16_t(p);
        }
    }

    struct Point {
        QString lat, lon;
        int alt = 0, speed = 0;
        int warp = 1, map = 1, cap = 0;
        QString name, tip;
    };
    static Point At(const QString& lat, const QString& lon, int alt, int speed)
    {
        Point p;
        p.lat = lat;
        p.lon = lon;
        p.alt = alt;
        p.speed = speed;
        return p;
    }
    // The path's waypoints in slots 1 to n; the end point after them stays empty.
    void SetPath(int path, const std::vector<Point>& points)
    {
        auto& pathSlots = app.mission.WaypointRec[std::size_t(path)];
        for (std::size_t i = 0; i < points.size(); ++i) {
            WaypointRecord& w = pathSlots[i + 1];
            const Point& p = points[i];
            w.WPLat = p.lat;
            w.WPLon = p.lon;
            w.WPAlt = p.alt;
            w.WPSpeed = std::int16_t(p.speed);
            w.WPWarp = std::uint8_t(p.warp);
            w.WPShowOnMap = std::uint8_t(p.map);
            w.WPIsCAP = std::uint8_t(p.cap);
            w.WPName = p.name;
            w.WPTip = p.tip;
        }
        app.mission.PathRec[std::size_t(path)].PathWPCount = std::uint8_t(points.size() + 1);
        app.vars.gLastPath = std::max<std::int16_t>(app.vars.gLastPath, std::int16_t(path));
    }

    // A layout placed in the next slot; airfieldPosition -1 for a landscape layout.
    int PlaceLayout(int layoutId, const QString& name, int airfieldPosition, const QString& lat, const QString& lon,
                    float rotation = 0, int scored = 1)
    {
        const int k = app.frm.lstGUAdded.count();
        app.frm.lstGUAdded.addItem(GroundSlotRowText(k, name), GroundSlotDatum(layoutId, airfieldPosition));
        GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(k)];
        r.GULat = lat;
        r.GULon = lon;
        r.GURotation = rotation;
        r.GUScored = std::uint8_t(scored);
        app.vars.gGUSlotCount = std::uint8_t(k + 1);
        return k;
    }

    // The example mission: one group of two pilots flying from Airfield A, a path of two
    // waypoints and the Farm layout.
    void BuildExample()
    {
        auto& f = app.frm;
        f.txtTitle.setText(QStringLiteral("Dawn Patrol"));
        f.txtSummary.setText(QStringLiteral("Escort the bombers home."));
        f.txtObjective.setText(QStringLiteral("Protect the airfield."));
        f.txtType.setText(QStringLiteral("Plotar"));
        f.txtTip.setText(QStringLiteral("Stay Alive"));
        f.txtDate.setText(QStringLiteral("06/28/1940"));
        f.txtTime.setText(QStringLiteral("09:05"));
        f.txtPctReqd.setText(QStringLiteral("75"));
        f.cmbClouds.setListIndex(1);
        f.cmbVisibility.setListIndex(0);
        f.cmbWinds.setListIndex(2);
        f.cmbSelectMap.setListIndex(2);

        const int g = AddGroup(QStringLiteral("Red Section"), 0, 3, 4, 4, QStringLiteral("5000"));
        AddPilot(g, QStringLiteral("Red 1"), 12, 2, 1, 0, 0, true);
        AddPilot(g, QStringLiteral("*Red 2*"), 12, 4, 2, 0, 1);
        SetPath(0, {{QStringLiteral("N51 30.25"), QStringLiteral("W00 07.65"), 4000, 400, 1, 1, 1,
                     QStringLiteral("Climb out"), QStringLiteral("Form up over the field")},
                    {QStringLiteral("N51 35.00"), QStringLiteral("W00 20.00"), 5000, 350, 1, 1, 0,
                     QStringLiteral("Patrol line"), QString()}});
        PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 30.2500"), QStringLiteral("W00 07.6500"));
    }

    QByteArray Saved() const { return ReadFile(app.vars.gMissionPath); }

    QString startFolder = QDir::currentPath();
    FixtureCatalogue catalogue;
    QTemporaryDir folder;
};

// The example mission's file, checked by hand against the file format; the reader's tests open
// the same file.
inline QByteArray ExampleFile()
{
    return ReadFile(SourceFile(QStringLiteral("tests/data/missions/example.mis")));
}

// Text with LF line ends as the CR LF bytes of a file.
inline QByteArray CrLf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// The files in a folder, sorted.
inline QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace plotar::test
