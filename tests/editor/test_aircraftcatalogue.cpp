#include "editor/aircraftcatalogue.h"

#include "cataloguefixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::CatalogueWindowApp;

namespace {

// The ids a record source gives, in its order.
QStringList Ids(CatalogueWindowApp& t, const RecordSource& source)
{
    return t.column(source.sql, source.bindings);
}

}  // namespace

TEST(AircraftRecordSource, FiltersAsATable)
{
    CatalogueWindowApp t;
    struct Case {
        AircraftFilter filter;
        const char* order;   // the order clause the filter gives
        const char* ids;
    };
    const Case cases[] = {
        {{0, 0}, "", "1,2,12,13,20"},
        {{1, 0}, "Order by Allegiance,ShortName", "1,12,20"},
        {{0, 2}, "Order by Family,ShortName", "12,13"},
        {{2, 1}, "Order by Family,Allegiance,ShortName", "2"},
        {{3, 3}, "Order by Family,Allegiance,ShortName", ""},
    };
    for (const Case& c : cases) {
        const RecordSource s = AircraftRecordSource(c.filter);
        SCOPED_TRACE(s.sql.toStdString());
        EXPECT_TRUE(s.sql.startsWith(QStringLiteral(
            "select [AcID],[ShortName],[LongName],[UnitRole],[Family],[AirforceName],[Allegiance],[Gun],[Cannon],"
            "[Rockets],[Bombs] from [qryAllMovingUnits]")));
        EXPECT_TRUE(s.sql.endsWith(QLatin1String(c.order)));
        // The filter's ids are bound, never pasted into the text.
        EXPECT_FALSE(s.sql.contains(QRegularExpression(QStringLiteral("=\\d"))));
        EXPECT_EQ(Ids(t, s).join(QLatin1Char(',')), QLatin1String(c.ids));
    }
}

TEST(AircraftRecordSource, AHeaderClickOrdersWithinTheFilter)
{
    CatalogueWindowApp t;
    const RecordSource fighters = AircraftRecordSource({1, 0});
    const RecordSource base = AircraftSortBase(fighters);
    EXPECT_TRUE(base.sql.endsWith(QStringLiteral("where Family=? ")));
    const RecordSource byName = AircraftOrderedBy(base, kAcColLongName);
    EXPECT_TRUE(byName.sql.endsWith(QStringLiteral("where Family=? Order By LongName")));
    EXPECT_EQ(Ids(t, byName).join(QLatin1Char(',')), QStringLiteral("12,20,1"));

    // Without a filter the whole query is ordered.
    const RecordSource all = AircraftOrderedBy(AircraftSortBase(AircraftRecordSource({})), kAcColShortName);
    EXPECT_TRUE(all.sql.endsWith(QStringLiteral("[qryAllMovingUnits] Order By ShortName")));
    EXPECT_EQ(Ids(t, all).join(QLatin1Char(',')), QStringLiteral("12,2,13,20,1"));
}

TEST(CheckNewAcID, IdentifiersAsATable)
{
    CatalogueWindowApp t;
    struct Case {
        const char* typed;
        int id;              // 0: refused
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"14", 14, "", ""},
        {" 3999 ", 3999, "", ""},
        {"abc", 0, "Aircraft ID not Valid", "Aircraft ID [abc] is not a whole number.\nPlease enter an ID from 1 to 3999"},
        {"12abc", 0, "Aircraft ID not Valid", "Aircraft ID [12abc] is not a whole number.\nPlease enter an ID from 1 to 3999"},
        {"12.6", 0, "Aircraft ID not Valid", "Aircraft ID [12.6] is not a whole number.\nPlease enter an ID from 1 to 3999"},
        {"", 0, "Aircraft ID not Valid", "Aircraft ID [] is not a whole number.\nPlease enter an ID from 1 to 3999"},
        {"-3", 0, "Aircraft ID not Valid", "Aircraft ID [-3] is out of range.\nPlease enter an ID from 1 to 3999"},
        {"0", 0, "Aircraft ID not Valid", "Aircraft ID [0] is out of range.\nPlease enter an ID from 1 to 3999"},
        {"4000", 0, "Aircraft ID not Valid", "Aircraft ID [4000] is out of range.\nPlease enter an ID from 1 to 3999"},
        {"70000", 0, "Aircraft ID not Valid", "Aircraft ID [70000] is out of range.\nPlease enter an ID from 1 to 3999"},
        {"99999999999999999999", 0, "Aircraft ID not Valid",
         "Aircraft ID [99999999999999999999] is out of range.\nPlease enter an ID from 1 to 3999"},
        {"12", 0, "Aircraft ID not Unique", "Aircraft ID [12] is not unique.\nPlease find and enter an ID not in use"},
        {"+12", 0, "Aircraft ID not Unique", "Aircraft ID [12] is not unique.\nPlease find and enter an ID not in use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::int32_t id = -1;
        const auto refusal = CheckNewAcID(t.app, QLatin1String(c.typed), id);
        if (c.id) {
            EXPECT_FALSE(refusal);
            EXPECT_EQ(id, c.id);
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->title, QLatin1String(c.title));
            EXPECT_EQ(refusal->text, QLatin1String(c.text));
            EXPECT_EQ(id, -1);
        }
    }
}

TEST(CheckNewAcID, FolderNamesAndLoads)
{
    EXPECT_FALSE(CheckShortName(QStringLiteral("Spitfire 2a")));
    for (const char* bad : {"", "   ", "Spit\r\nfire", "[strings]", "Spit]"})
        EXPECT_TRUE(CheckShortName(QLatin1String(bad))) << bad;
    EXPECT_EQ(CheckShortName(QStringLiteral("A\nB"))->text,
              QStringLiteral("The A/C Filename [A?B] holds a character a mission file cannot keep.\n"
                             "Please enter it without control characters and brackets"));

    struct Case {
        QVariant typed;
        int load;  // -1: refused
    };
    const Case cases[] = {{QStringLiteral("2400"), 2400}, {0.0, 0}, {250.0, 250}, {QStringLiteral("12.5"), -1},
                          {12.5, -1}, {QStringLiteral("-1"), -1}, {QStringLiteral("lots"), -1},
                          {QStringLiteral("3000000000"), -1}};
    for (const Case& c : cases) {
        std::int32_t load = -1;
        const auto refusal = CheckLoad(QStringLiteral("Gun"), c.typed, load);
        EXPECT_EQ(bool(refusal), c.load < 0) << c.typed.toString().toStdString();
        if (c.load >= 0) {
            EXPECT_EQ(load, c.load);
        }
    }
    std::int32_t load = 0;
    EXPECT_EQ(CheckLoad(QStringLiteral("Bombs"), QStringLiteral("x"), load)->text,
              QStringLiteral("Bombs [x] is not a whole number of 0 or more."));
}

TEST(NextAcID, OneAboveTheHighestElseTheLowestGap)
{
    CatalogueWindowApp t;
    EXPECT_EQ(NextAcID(t.app), 21);

    CatalogueWindowApp top(QStringLiteral("INSERT INTO Aircraft (AcID) VALUES (3999);"));
    EXPECT_EQ(NextAcID(top.app), 3);

    CatalogueWindowApp full(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
        "INSERT OR IGNORE INTO Aircraft (AcID) SELECT i FROM n;"));
    EXPECT_EQ(NextAcID(full.app), 0);
}

TEST(NewUnitChoice, TheUnitsOwnChoiceBeatsTheFilter)
{
    EXPECT_EQ(NewUnitChoice(QVariant(), 0), 1);
    EXPECT_EQ(NewUnitChoice(QString(), 2), 2);
    EXPECT_EQ(NewUnitChoice(QVariant(), 3), 3);
    EXPECT_EQ(NewUnitChoice(2, 1), 2);
    EXPECT_EQ(NewUnitChoice(QStringLiteral("3"), 0), 3);
}

TEST(DeleteAircraft, TheQuestionNamesEveryUnitItDeletes)
{
    EXPECT_EQ(AircraftDeleteQuestion({{12, QStringLiteral("Bf109e")}}),
              QStringLiteral("Are you sure you want to delete this aircraft\nBf109e (A/C ID 12)"));
    EXPECT_EQ(AircraftDeleteQuestion({{12, QStringLiteral("Bf109e")}, {2, QString()}}),
              QStringLiteral("Are you sure you want to delete these 2 aircraft\nBf109e (A/C ID 12)\n"
                             "(no file name) (A/C ID 2)"));
    std::vector<AircraftRow> many;
    for (int i = 1; i <= 25; ++i)
        many.push_back({i, QStringLiteral("U%1").arg(i)});
    const QString text = AircraftDeleteQuestion(many);
    EXPECT_TRUE(text.contains(QStringLiteral("U20 (A/C ID 20)\nand 5 more")));
    EXPECT_FALSE(text.contains(QStringLiteral("U21")));
}

TEST(DeleteAircraft, DeletesExactlyTheNamedRowsInOneGo)
{
    CatalogueWindowApp t;
    const std::vector<AircraftRow> rows{{12, QStringLiteral("Bf109e")}, {20, QStringLiteral("P51d")}};

    // No rows: nothing asked, nothing deleted.
    EXPECT_FALSE(DeleteAircraft(t.app, {}));
    EXPECT_TRUE(t.messages->asked.empty());

    t.messages->answers = {MsgAnswer::No};
    EXPECT_FALSE(DeleteAircraft(t.app, rows));
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM Aircraft")), 5);
    EXPECT_FALSE(t.app.vars.gAircraftChanged);

    t.messages->answers = {MsgAnswer::Yes};
    EXPECT_TRUE(DeleteAircraft(t.app, rows));
    ASSERT_EQ(t.messages->asked.size(), 2u);
    EXPECT_EQ(t.messages->asked.back().text, AircraftDeleteQuestion(rows));
    EXPECT_EQ(t.messages->asked.back().title, QStringLiteral("Delete Aircraft"));
    EXPECT_EQ(t.messages->asked.back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.column(QStringLiteral("SELECT AcID FROM Aircraft ORDER BY AcID")).join(QLatin1Char(',')),
              QStringLiteral("1,2,13"));
    EXPECT_TRUE(t.app.vars.gAircraftChanged);
}

TEST(DeleteAircraft, AUnitTheOpenMissionFliesIsRefusedNamingTheGroups)
{
    CatalogueWindowApp t;
    t.addGroup(QStringLiteral("Red Flight"), {1, 12});
    t.addGroup(QStringLiteral("Blue Flight"), {2});
    t.addGroup(QStringLiteral("Yellow Flight"), {12});
    // A pilot slot past the first empty name is no pilot.
    t.app.mission.PilotRec[1][2].PilotACType = 20;
    EXPECT_EQ(GroupsFlyingAircraft(t.app, 12), (QStringList{QStringLiteral("Red Flight"), QStringLiteral("Yellow Flight")}));
    EXPECT_TRUE(GroupsFlyingAircraft(t.app, 20).isEmpty());

    EXPECT_FALSE(DeleteAircraft(t.app, {{20, QStringLiteral("P51d")}, {12, QStringLiteral("Bf109e")}}));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text,
              QStringLiteral("The open mission's groups fly these units, so none is deleted:\n"
                             "Bf109e (A/C ID 12): Red Flight, Yellow Flight"));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM Aircraft")), 5);
    EXPECT_FALSE(t.app.vars.gAircraftChanged);
}

TEST(DeleteAircraft, AFailedDeleteLeavesTheCatalogueAsItWas)
{
    CatalogueWindowApp t(plotar::test::RaisingTrigger(
        QStringLiteral("KeepMustang"), QStringLiteral("BEFORE DELETE ON Aircraft WHEN OLD.AcID = 20")));
    t.messages->answers = {MsgAnswer::Yes};
    EXPECT_FALSE(DeleteAircraft(t.app, {{12, QStringLiteral("Bf109e")}, {20, QStringLiteral("P51d")}}));
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM Aircraft")), 5);
    ASSERT_EQ(t.messages->asked.size(), 2u);
    EXPECT_EQ(t.messages->asked[1].title, QStringLiteral("Aircraft Record Delete Error"));
    EXPECT_TRUE(t.messages->asked[1].text.contains(QStringLiteral("refused by the test")));
    EXPECT_FALSE(t.app.vars.gAircraftChanged);
}

TEST(RefillAircraftBox, EveryUnitByFamilyAndNameWithNoneChosen)
{
    CatalogueWindowApp t;
    ComboBox& box = t.app.frm.cmbMovingType;
    box.addItem(QStringLiteral("stale"), 99);
    box.setListIndex(0);
    RefillAircraftBox(t.app);
    QStringList rows;
    for (const ListRow& r : box.rows())
        rows << QStringLiteral("%1=%2").arg(r.text).arg(r.datum);
    EXPECT_EQ(rows, (QStringList{"Bf109e=12", "P51d=20", "Spitfire1=1", "Blenheim4=2", "He111h=13"}));
    EXPECT_EQ(box.listIndex(), -1);
}
