/*
 * Runs the catalogue lookups against a small database built from the rows below, and checks both
 * the returned values and the form controls they fill. Most tests open a fresh catalogue through
 * Opened, call a lookup, then compare with the rows. List positions count from 0 while Recnum
 * counts from 1, so the airfield functions rely on Recnum following the list's name order. A
 * lookup that finds no row throws CatalogueError.
 */
#include "state/catalogue_fixture.h"

#include "state/lookups.h"
#include "support/recorders.h"

using namespace plotar;
using plotar::test::FixtureCatalogue;
using plotar::test::TestApp;

namespace {

// Short names in mixed case: "hurricane1" sorts before "Spitfire1" only when case is ignored.
const QString kRows = QStringLiteral(R"sql(
INSERT INTO Aircraft (AcID, ShortName, Family, Allegiance, Gun, Cannon, Rockets, Bombs) VALUES
    (1, 'Spitfire1', 1, 1, 2400, 0, 0, 0),
    (4, 'hurricane1', 1, 1, 2672, 0, 0, 0),
    (8, 'Blenheim4', 2, 1, 2100, 0, 0, 1000),
    (12, 'Lysander3', 3, 1, 1000, 0, 0, 500),
    (101, 'Bf109e', 1, 2, 2000, 120, 0, 0),
    (106, 'Ju87b', 2, 2, 1000, 0, 0, 1543),
    (201, 'P47d', 1, 3, 3400, 0, 10, 2000),
    (204, 'B17g', 2, 3, 6380, 0, 0, 6000);
-- Recnum in case-blind name order, so the lower-case initial comes first.
INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, TypeID, Elevation, ROT, Name) VALUES
    (1, 1001, 51.502083333333333, -0.1275, 1, 203, 240.5, 'abbey Field'),
    (2, 1002, 51.3306, 0.0325, 2, 598, 210, 'Biggin Hill'),
    (3, 1003, 50.4833, -4.99995, 2, 321, 300, 'St. Eval'),
    (4, 1004, 51.6590, 0.2500, 1, 180, 60, 'Stapleford');
INSERT INTO Maps (Recnum, Name, Top, "Left", Bottom, "Right") VALUES
    (1, 'Map1Bob', 52.4667, 1.6333, 49.9333, -2.4833),
    (2, 'Map2Bob', 51.3667, 2.5167, 48.5333, -2.0667),
    (3, 'O''Brien''s "Field"', 51, 1, 50, -1);
)sql");

// The catalogue file is declared before the application, so it exists when the constructor opens
// it and outlives the application that uses it. The check is an EXPECT because an ASSERT returns
// from its function, which a constructor does not allow.
struct Opened {
    Opened() : cat(kRows) { EXPECT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened); }
    FixtureCatalogue cat;
    TestApp t;
    App& app() { return t.app; }
};

// Keeps the order of the rows, so comparing the result also checks the sorting.
QStringList Texts(const ItemList& list)
{
    QStringList out;
    for (const ListRow& r : list.rows())
        out << r.text;
    return out;
}

}  // namespace

TEST(Lookups, GetAircraftDataSetsTheAircraftAndItsLoads)
{
    Opened o;
    // Every value expected below comes from the row with AcID 101, the Bf109e: family 1,
    // allegiance 2, gun 2000, cannon 120.
    GetAircraftData(o.app(), 101);
    EXPECT_EQ(o.app().vars.gCurRecID, 101);
    EXPECT_EQ(o.app().vars.gACFamily, 1);
    EXPECT_EQ(o.app().vars.gACAllegiance, 2);
    const auto& f = o.app().frm;
    EXPECT_EQ(f.lblGun.caption(), QStringLiteral("2000"));
    EXPECT_EQ(f.lblCannon.caption(), QStringLiteral("120"));
    EXPECT_EQ(f.lblRockets.caption(), QStringLiteral("0"));
    EXPECT_EQ(f.lblBombs.caption(), QStringLiteral("0"));

    // An id without a row fails to the caller and changes nothing.
    try {
        // Written as try and catch because the message text is checked too, which EXPECT_THROW
        // does not do.
        GetAircraftData(o.app(), 999);
        ADD_FAILURE() << "no failure";
    } catch (const CatalogueError& e) {
        EXPECT_STREQ(e.what(), "No current record.");
    }
    EXPECT_EQ(o.app().vars.gCurRecID, 101);
    EXPECT_EQ(f.lblGun.caption(), QStringLiteral("2000"));
    // The failure must not leave the recordset open behind it.
    EXPECT_FALSE(o.app().db.recordsetOpen());
}

// Signed degrees become a letter, whole degrees and minutes: -0.1275 is west, and 0.1275 * 60 =
// 7.65 gives "W00 07.65".
TEST(Lookups, RunwaysByListPositionAndById)
{
    Opened o;
    QString lat, lon;
    std::int16_t type = 0, elevation = 0, id = 0;
    double heading = 0;
    GetAirfieldRunway(o.app(), lat, lon, 0, type, elevation, heading, id);
    // Minutes of exactly 30.125 go to four decimals and then round away from zero to two.
    EXPECT_EQ(lat, QStringLiteral("N51 30.13"));
    EXPECT_EQ(lon, QStringLiteral("W00 07.65"));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(elevation, 203);
    EXPECT_DOUBLE_EQ(heading, 240.5);
    EXPECT_EQ(id, 1001);

    // Position 2 is the row with Recnum 3. Its longitude -4.99995 has 0.99995 * 60 = 59.997
    // minutes, which round to 60.00.
    GetAirfieldRunway(o.app(), lat, lon, 2, type, elevation, heading, id);
    EXPECT_EQ(id, 1003);
    EXPECT_EQ(lon, QStringLiteral("W04 60.00"));  // 59.997 minutes are never carried into the degrees
    // Four airfields fill positions 0 to 3, so 4 is the first one past the end.
    EXPECT_THROW(GetAirfieldRunway(o.app(), lat, lon, 4, type, elevation, heading, id), CatalogueError);

    std::int16_t position = -1;
    // The id leads back to the list position, Recnum 2 less one. The latitude 51.3306 gives 0.3306
    // * 60 = 19.836 minutes, shown as 19.84.
    GetRunwayByID(o.app(), lat, lon, position, 1002);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(lat, QStringLiteral("N51 19.84"));
    EXPECT_EQ(lon, QStringLiteral("E00 01.95"));
    EXPECT_THROW(GetRunwayByID(o.app(), lat, lon, position, 999), CatalogueError);
    EXPECT_FALSE(o.app().db.recordsetOpen());
}

// Filling the list by name and looking up by Recnum must agree. If the list sorted capitals first,
// "abbey Field" would move to the end and each position would name another airfield's runway.
TEST(Lookups, AirfieldListPositionIsRecnumLessOne)
{
    Opened o;
    ComboBox& box = o.app().frm.cmbStartAtRwy;
    FillAirfieldList(o.app(), box);
    EXPECT_EQ(Texts(box), (QStringList{QStringLiteral("abbey Field"), QStringLiteral("Biggin Hill"),
                                       QStringLiteral("St. Eval"), QStringLiteral("Stapleford")}));
    for (int p = 0; p < box.count(); ++p) {
        SCOPED_TRACE(p);
        QString lat, lon;
        std::int16_t type = 0, elevation = 0, id = 0;
        double heading = 0;
        GetAirfieldRunway(o.app(), lat, lon, std::int16_t(p), type, elevation, heading, id);
        // The item datum holds the runway id, which lets a stored id be matched to a row without
        // going through its name.
        EXPECT_EQ(box.itemData(p), id);
        std::int16_t position = -1;
        GetRunwayByID(o.app(), lat, lon, position, id);
        EXPECT_EQ(position, p);
    }
}

// The name is compared without regard to case. Quotation marks of both kinds must reach the query
// as part of the text, as the third map's name shows.
TEST(Lookups, GetMapRecnumFindsTheNameAsAValueOnly)
{
    Opened o;
    struct Case {
        QString name;
        int recnum;  // -1: no such map
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Map2Bob"), 2},
        {QStringLiteral("map2bob"), 2},
        {QStringLiteral("MAP1BOB"), 1},
        {QStringLiteral("O'Brien's \"Field\""), 3},
        {QStringLiteral("Name"), -1},  // a column's name is only a text here
        {QStringLiteral("Recnum"), -1},
        {QStringLiteral("\" OR \"\"=\""), -1},
        {QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // An unknown or empty name throws, so a caller never receives a number for a map that does
        // not exist.
        if (c.recnum < 0)
            EXPECT_THROW(GetMapRecnum(o.app(), c.name), CatalogueError);
        else
            EXPECT_EQ(GetMapRecnum(o.app(), c.name), c.recnum);
    }
}

// The choices are list positions, one below the column's value: allegiance 0 selects Allegiance=1,
// and 3 means no filter. Rows come by family first and then by name ignoring case, which puts
// Lysander3 last in the full list. The statement kept in gACListSQL holds the filter without any
// ordering.
TEST(Lookups, FillAircraftComboByAllegianceAndFamily)
{
    struct Case {
        int allegiance, family;
        QString sql;
        QStringList names;
    };
    const QString base = QStringLiteral("SELECT ShortName,ACId FROM Aircraft");
    const std::vector<Case> cases = {
        {0, 3, base + QStringLiteral(" WHERE Allegiance=1"),
         {QStringLiteral("hurricane1"), QStringLiteral("Spitfire1"), QStringLiteral("Blenheim4"), QStringLiteral("Lysander3")}},
        {3, 0, base + QStringLiteral(" WHERE Family=1"),
         {QStringLiteral("Bf109e"), QStringLiteral("hurricane1"), QStringLiteral("P47d"), QStringLiteral("Spitfire1")}},
        {1, 1, base + QStringLiteral(" WHERE Allegiance=2 And Family=2"), {QStringLiteral("Ju87b")}},
        {2, 2, base + QStringLiteral(" WHERE Allegiance=3 And Family=3"), {}},
        {3, 3, base,
         {QStringLiteral("Bf109e"), QStringLiteral("hurricane1"), QStringLiteral("P47d"), QStringLiteral("Spitfire1"),
          QStringLiteral("B17g"), QStringLiteral("Blenheim4"), QStringLiteral("Ju87b"), QStringLiteral("Lysander3")}},
    };
    // One catalogue serves all the cases, so each call must replace the rows of the one before.
    Opened o;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        FillAircraftCombo(o.app(), c.allegiance, c.family);
        EXPECT_EQ(o.app().vars.gACListSQL, c.sql);
        EXPECT_EQ(Texts(o.app().frm.cmbMovingType), c.names);
    }
    // The item datum is the AcID.
    FillAircraftCombo(o.app(), 1, 3);
    EXPECT_EQ(o.app().frm.cmbMovingType.itemData(0), 101);
    EXPECT_EQ(o.app().frm.cmbMovingType.itemData(1), 106);
}

// Refilling the box also selects the aircraft of the current pilot, here group 0 and pilot 1. When
// the filter hides that aircraft nothing is selected, and the warning appears only if the pilot
// list has entries.
TEST(Lookups, FillAircraftComboSelectsThePilotsAircraftOrWarnsWhenFilteredOut)
{
    Opened o;
    App& app = o.app();
    app.vars.gCurGroup = 0;
    app.vars.gCurPilot = 1;
    app.mission.PilotRec[0][1].PilotACType = 101;
    int clicks = 0;
    auto wired192 = app.frm.cmbMovingType.onClick([&] { ++clicks; });

    FillAircraftCombo(app, 1, 3);  // Luftwaffe: Bf109e at position 0
    EXPECT_EQ(app.frm.cmbMovingType.listIndex(), 0);
    // The selection made by code reaches the click handler exactly once, as a user's choice would.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(o.t.status->lines.empty());

    // Filtered out with no pilots listed: nothing selected and no warning.
    FillAircraftCombo(app, 0, 3);
    EXPECT_EQ(app.frm.cmbMovingType.listIndex(), -1);
    EXPECT_TRUE(o.t.status->lines.empty());

    app.frm.lstPilotName.addItem(QStringLiteral("Galland"));
    FillAircraftCombo(app, 0, 3);
    EXPECT_EQ(app.frm.cmbMovingType.listIndex(), -1);
    ASSERT_EQ(o.t.status->lines.size(), 1u);
    EXPECT_EQ(o.t.status->last().text, QStringLiteral("The AC for this pilot has been filtered from the Aircraft ComboBox. "));
    EXPECT_EQ(o.t.status->last().colour, kRed);

    // The box still shows allegiance 1 in sorted order: hurricane1 with AcID 4 is at 0, Spitfire1
    // at 1 and Blenheim4 with AcID 8 at 2.
    EXPECT_EQ(FindAircraftIndex(app, 4), 0);
    EXPECT_EQ(FindAircraftIndex(app, 8), 2);
}

// The stored byte and the box are matched in either direction. 255 means unset and takes the box's
// selection if there is one; any other value is shown in the box. With five rows a choice of 7
// clears the selection, but the stored 7 survives.
TEST(Lookups, SyncComboIndex)
{
    struct Case {
        const char* name;
        int choice;
        int selected;  // the box's selection before
        int wantChoice;
        int wantSelected;
    };
    const std::vector<Case> cases = {
        {"unset takes the box's choice", 255, 2, 2, 2},
        {"a stored choice is shown", 1, 3, 1, 1},
        {"unset with no selection", 255, -1, 255, -1},
        {"a choice past the rows", 7, 2, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBox box(QStringLiteral("cmbSkill"));
        for (const char* s : {"Rookie", "Rookie +", "Veteran", "Veteran +", "Ace"})
            box.addItem(QLatin1String(s));
        box.setListIndex(c.selected);
        std::uint8_t choice = std::uint8_t(c.choice);
        SyncComboIndex(box, choice);
        EXPECT_EQ(choice, c.wantChoice);
        EXPECT_EQ(box.listIndex(), c.wantSelected);
    }
}

// The first round prepares every statement the lookups need. Later rounds change only the values
// looked up, so the number of kept statements must not grow.
TEST(Lookups, EachStatementIsPreparedOnce)
{
    Opened o;
    App& app = o.app();
    auto runAll = [&app](int round) {
        QString lat, lon;
        std::int16_t type = 0, elevation = 0, id = 0, position = 0;
        double heading = 0;
        GetAircraftData(app, round % 2 ? 1 : 101);
        GetAirfieldRunway(app, lat, lon, std::int16_t(round % 4), type, elevation, heading, id);
        // Uses the id that the line before filled in, so the runway exists in every round.
        GetRunwayByID(app, lat, lon, position, id);
        GetMapRecnum(app, round % 2 ? QStringLiteral("Map1Bob") : QStringLiteral("Map2Bob"));
        // The filter stays the same in all rounds, because a different one would give a statement
        // with another text.
        FillAircraftCombo(app, 3, 3);
    };
    runAll(0);
    const std::size_t kept = app.db.keptStatements();
    for (int round = 1; round < 5; ++round)
        runAll(round);
    EXPECT_EQ(app.db.keptStatements(), kept);
}
