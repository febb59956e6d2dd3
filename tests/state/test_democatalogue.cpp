// The demo catalogue that the build makes keeps the catalogue's rules over all of its rows.

#include "state/aircrafttitle.h"
#include "state/catalogue.h"
#include "state/gamepath.h"
#include "state/lookups.h"
#include "support/recorders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace plotar;
using plotar::test::TestApp;

namespace {

// Opens the catalogue in the build folder for each test and reads it through rows and scalar. The
// path is the build's own file and no copy is made here, so tests should only read: a write could
// change what later tests find.
class DemoCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString build = qEnvironmentVariable("PLOTAR_BUILD_DIR");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // build folder or an open catalogue.
        ASSERT_FALSE(build.isEmpty()) << "PLOTAR_BUILD_DIR is not set";
        path = QDir(build).filePath(QStringLiteral("demo/Plotar/Plotar Data/CFS Missions.mdb"));
        game = QDir(build).filePath(QStringLiteral("demo/game"));
        ASSERT_EQ(OpenDatabase(t.app, path), CatalogueOpen::Opened) << "build the demo catalogue first: " << path.toStdString();
    }

    // All rows of a statement, each as its columns.
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {})
    {
        // The values fill the question marks of the statement in order. Columns keep the order of
        // the SELECT, which is why the tests address them by number.
        std::vector<QVariantList> out;
        Snapshot rs(t.app.db, sql, values);
        while (rs.next()) {
            QVariantList row;
            for (int c = 0; c < rs.columnCount(); ++c)
                row << rs.value(c);
            out.push_back(row);
        }
        return out;
    }
    // For statements that yield one number. Without a row, at(0) throws and the test fails; a NULL
    // reads as 0.
    qlonglong scalar(const QString& sql, const QVariantList& values = {}) { return rows(sql, values).at(0).at(0).toLongLong(); }

    TestApp t;
    QString path;
    QString game;  // the stand-in game folder the build writes beside the catalogue
};

}  // namespace

TEST_F(DemoCatalogue, OpensWithAnEmptySummaryTable)
{
    EXPECT_EQ(CheckMissionTable(t.app), MissionTableCheck::Empty);
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST_F(DemoCatalogue, AircraftOfEveryAirForceInEveryFamily)
{
    const auto all = rows(QStringLiteral("SELECT AcID, Family, Allegiance, Add2Combo, ShortName, AirforceName, UnitRole "
                                         "FROM qryAllMovingUnits"));
    EXPECT_GE(all.size(), 20u);
    // The set is ordered, so its last element is the highest id, which the check of qryNextAcID at
    // the end relies on.
    std::set<int> ids;
    std::set<std::pair<int, int>> kinds;
    std::set<QString> names;
    int hidden = 0;
    for (const QVariantList& r : all) {
        const int id = r[0].toInt();
        EXPECT_TRUE(ids.insert(id).second) << "AcID " << id << " twice";
        EXPECT_TRUE(id >= 1 && id < 4000) << id;  // type ids from 4000 are ground types
        // Stored as allegiance then family, the reverse of the column order in the SELECT. The
        // loops below look pairs up in the same order.
        kinds.insert({r[2].toInt(), r[1].toInt()});
        // Counts the rows whose Add2Combo is 0; at least one must exist.
        hidden += r[3].toInt() == 0;
        // Lower-cased first, so names that differ only in case count as duplicates. The short name
        // also serves as a folder name that the last test looks up without regard to case.
        EXPECT_TRUE(names.insert(r[4].toString().toLower()).second) << r[4].toString().toStdString();
        EXPECT_FALSE(r[5].toString().isEmpty());
        EXPECT_FALSE(r[6].toString().isEmpty());
    }
    // All nine pairs of allegiance and family need at least one aircraft.
    for (int allegiance = 1; allegiance <= 3; ++allegiance)
        for (int family = 1; family <= 3; ++family)
            EXPECT_TRUE(kinds.count({allegiance, family})) << allegiance << "/" << family;
    EXPECT_GE(hidden, 1);
    // The next free id is one above the highest in use; gaps lower down are not reused.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NextID FROM qryNextAcID")), *ids.rbegin() + 1);
}

TEST_F(DemoCatalogue, AirfieldsRunFromOneInNameOrder)
{
    const auto all = rows(QStringLiteral("SELECT Recnum, RwyID, RwyLat, RwyLon, Name FROM Airfields ORDER BY Name"));
    EXPECT_GE(all.size(), 24u);
    std::set<int> runways;
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i][4].toString().toStdString());
        // The rows arrive sorted by name, so the first name must have Recnum 1, the second 2, and
        // so on without gaps. An airfield added in the middle of the alphabet therefore shifts the
        // numbers after it.
        EXPECT_EQ(all[i][0].toInt(), int(i) + 1);
        EXPECT_TRUE(runways.insert(all[i][1].toInt()).second);
        const double lat = all[i][2].toDouble(), lon = all[i][3].toDouble();
        EXPECT_TRUE(lat > 48.5 && lat < 52.5 && lon > -3 && lon < 3.5) << lat << "," << lon;
    }
    // The lists that the editing window fills follow the same order.
    FillAirfieldList(t.app, t.app.frm.cmbGrndAirfield);
    // Equal counts are required first, because the loop indexes the combo box and the rows with
    // the same position.
    ASSERT_EQ(t.app.frm.cmbGrndAirfield.count(), int(all.size()));
    for (int p = 0; p < int(all.size()); ++p)
        EXPECT_EQ(t.app.frm.cmbGrndAirfield.itemText(p), all[std::size_t(p)][4].toString());
}

TEST_F(DemoCatalogue, MapsFollowTheMapList)
{
    const ComboBox& maps = t.app.frm.cmbSelectMap;
    // The combo box and the Maps table must agree in number and order: the entry at index 0
    // belongs to Recnum 1, the one at index 7 to Recnum 8.
    ASSERT_EQ(maps.count(), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Maps")), 8);
    for (int i = 0; i < maps.count(); ++i) {
        SCOPED_TRACE(maps.itemText(i).toStdString());
        EXPECT_EQ(GetMapRecnum(t.app, maps.itemText(i)), i + 1);
        const auto r = rows(QStringLiteral("SELECT Recnum,Name,Top,Left,Bottom,Right FROM Maps Where Recnum=?"), {i + 1});
        ASSERT_EQ(r.size(), 1u);
        // Latitude falls from the top edge to the bottom one.
        EXPECT_GT(r[0][2].toDouble(), r[0][4].toDouble());
        EXPECT_GT(r[0][3].toDouble(), r[0][5].toDouble());  // west positive: the left edge is the larger
    }
}

TEST_F(DemoCatalogue, LayoutsKeepTheirSignatures)
{
    // UnitTotal is the signature of a layout: the sum of the type numbers of its units. Units of
    // types 4001, 4001 and 4005 would give 12007.
    const auto layouts = rows(QStringLiteral("SELECT ID, UnitTotal, IsDefault, GUType, LayoutName FROM GrndNames"));
    EXPECT_GE(layouts.size(), 10u);
    std::set<std::pair<bool, bool>> kinds;  // airfield, default
    std::set<qlonglong> signatures;
    for (const QVariantList& l : layouts) {
        SCOPED_TRACE(l[4].toString().toStdString());
        const int id = l[0].toInt();
        EXPECT_TRUE(id >= 1 && id < 10000);
        // One row for each unit, so a type used twice is added twice to the sum. An empty FullName
        // means that the unit type has no stationary object.
        const auto units = rows(QStringLiteral("SELECT UnitType, FullName, StationaryName FROM qryGroundUnitDetails "
                                               "WHERE ID=? ORDER BY UnitKey"),
                                {id});
        EXPECT_FALSE(units.empty());
        qlonglong sum = 0;
        for (const QVariantList& u : units) {
            sum += u[0].toLongLong();
            EXPECT_FALSE(u[1].toString().isEmpty()) << "unit type " << u[0].toInt() << " has no stationary object";
            EXPECT_FALSE(u[2].toString().isEmpty());
        }
        EXPECT_EQ(l[1].toLongLong(), sum);
        // A sum does not tell which units made it: 4001 + 4004 and 4002 + 4003 both give 8005.
        // Different layouts can therefore collide, and a new one must be checked against all the
        // others.
        EXPECT_TRUE(signatures.insert(sum).second) << "two layouts share the signature " << sum;
        // A GUType above 1 marks an airfield layout.
        kinds.insert({l[3].toInt() > 1, l[2].toInt() != 0});
    }
    EXPECT_EQ(kinds.size(), 4u);  // landscape and airfield layouts, default ones and others
    EXPECT_EQ(scalar(QStringLiteral("SELECT NextID FROM qryNextGuID")), scalar(QStringLiteral("SELECT MAX(ID) FROM GrndNames")) + 1);
}

TEST_F(DemoCatalogue, StationaryObjectsAndNames)
{
    EXPECT_GE(scalar(QStringLiteral("SELECT Count(*) FROM Stationary")), 30);
    // The counterpart of the aircraft check, which keeps aircraft ids below 4000.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Stationary WHERE UnitType < 4000")), 0);
    ListBox list(QStringLiteral("lstStationary"));
    FillListFromSQL(t.app, list, QStringLiteral("SELECT DISTINCT Fullname,UnitType FROM Stationary ORDER BY Fullname;"));
    // The list is filled with distinct pairs of name and type, so matching the full row count
    // shows that no pair occurs twice.
    EXPECT_EQ(list.count(), scalar(QStringLiteral("SELECT Count(*) FROM Stationary")));

    ComboBox family(QStringLiteral("cmbUnitRole")), allegiance(QStringLiteral("cmbAirforce"));
    // The first column becomes the item text and the second its data. Neither statement sorts, so
    // the loop below also checks the order in which the tables deliver their rows.
    FillListFromSQL(t.app, family, QStringLiteral("SELECT UnitRole,Family FROM tblFamily"));
    FillListFromSQL(t.app, allegiance, QStringLiteral("SELECT AirforceName,Allegiance FROM tblAllegiance"));
    const std::vector<std::pair<QString, std::int32_t>> families = {
        {QStringLiteral("Fighter"), 1}, {QStringLiteral("Bomber"), 2}, {QStringLiteral("Other"), 3}};
    const std::vector<std::pair<QString, std::int32_t>> forces = {
        {QStringLiteral("RAF"), 1}, {QStringLiteral("Luftwaffe"), 2}, {QStringLiteral("USAAF"), 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(family.itemText(i), families[std::size_t(i)].first);
        EXPECT_EQ(family.itemData(i), families[std::size_t(i)].second);
        EXPECT_EQ(allegiance.itemText(i), forces[std::size_t(i)].first);
        EXPECT_EQ(allegiance.itemData(i), forces[std::size_t(i)].second);
    }
    EXPECT_EQ(family.count(), 3);
    EXPECT_EQ(allegiance.count(), 3);
}

TEST_F(DemoCatalogue, EveryOfferedFormationPatternHasItsPositions)
{
    const ComboBox& patterns = t.app.frm.cmbFormPattern;
    // The combo box and frmNames must both hold 15 patterns. Each entry carries its frmID as item
    // data, and the loop follows that id into both tables.
    ASSERT_EQ(patterns.count(), 15);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM frmNames")), 15);
    for (int i = 0; i < patterns.count(); ++i) {
        SCOPED_TRACE(patterns.itemText(i).toStdString());
        const int id = patterns.itemData(i);
        const auto total = rows(QStringLiteral("SELECT frmID,TotalUnits FROM frmNames Where frmID=?"), {id});
        ASSERT_EQ(total.size(), 1u);
        const int units = total[0][1].toInt();
        EXPECT_TRUE(units >= 1 && units <= 20) << units;  // a group has 20 pilot slots
        const auto positions =
            rows(QStringLiteral("SELECT frmPos, frmX,frmY,frmZ FROM frmPatterns Where frmID=? ORDER BY frmPos"), {id});
        // TotalUnits must equal the number of stored positions. This also protects the indexing
        // below.
        ASSERT_EQ(int(positions.size()), units);
        for (int k = 0; k < units; ++k) {
            // Positions count from 0 without gaps, so a pattern of 4 units has positions 0 to 3.
            EXPECT_EQ(positions[std::size_t(k)][0].toInt(), k);
            for (int c = 1; c <= 3; ++c) {
                const double v = positions[std::size_t(k)][c].toDouble();
                EXPECT_EQ(v, std::floor(v));  // written to the mission file as whole numbers
            }
        }
    }
}

TEST_F(DemoCatalogue, EveryAircraftHasItsDescriptionInTheStandInGame)
{
    for (const QVariantList& r : rows(QStringLiteral("SELECT ShortName, LongName FROM Aircraft"))) {
        const QString shortName = r[0].toString();
        SCOPED_TRACE(shortName.toStdString());
        // The short name is the aircraft's folder below the game folder, found whatever its case
        // on disk.
        const QString cfg = FindPathNoCase(game, QStringLiteral("Aircraft/") + shortName + QStringLiteral("/aircraft.cfg"));
        // The title read from aircraft.cfg must match LongName exactly, so a change to either side
        // needs the same change to the other.
        EXPECT_EQ(GetAircraftTitle(t.app, cfg), r[1].toString());
    }
    // Reading the titles must not have raised a message for any aircraft.
    EXPECT_TRUE(t.messages->asked.empty());
}
