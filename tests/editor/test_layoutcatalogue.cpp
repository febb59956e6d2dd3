/*
 * Checks the functions that read and change ground layouts in the catalogue, each against a fresh
 * database from the fixture. A test calls one function and then looks at the tables with its own
 * SQL, at the message boxes or status line, and where it matters at the lists of the editing
 * window. Two rules run through the tests: a layout's stored UnitTotal equals the sum of its
 * units' types after units are deleted or retyped, and a change that fails part way leaves every
 * row as it was. Triggers that raise an error make a chosen statement fail, which is how the
 * second rule is tested. The last two tests cover small index helpers that need no database.
 */
#include "editor/layoutcatalogue.h"

#include "cataloguefixture.h"
#include "maps/groundlayouts.h"

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::CatalogueWindowApp;
using plotar::test::RaisingTrigger;

namespace {

// The readers query the tables directly instead of going through the functions under test, so a
// wrong write cannot be hidden by an equally wrong read.
struct LayoutApp : CatalogueWindowApp {
    using CatalogueWindowApp::CatalogueWindowApp;
    qlonglong unitTotal(int id) { return number(QStringLiteral("SELECT UnitTotal FROM GrndNames WHERE ID=?"), {id}); }
    // Recomputes what UnitTotal should hold. COALESCE turns the NULL that SUM gives for a layout
    // without units into 0.
    qlonglong sum(int id)
    {
        return number(QStringLiteral("SELECT COALESCE(SUM(UnitType),0) FROM GrndTypes WHERE ID=?"), {id});
    }
    // Each unit becomes text such as 31:4001, ordered by key, so one list comparison checks both
    // which units exist and their types.
    QStringList units(int id)
    {
        return column(QStringLiteral("SELECT UnitKey || ':' || UnitType FROM GrndTypes WHERE ID=? ORDER BY UnitKey"), {id});
    }
    // The marker text for a missing row keeps a deleted layout apart from one whose name is empty.
    QString name(int id)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT LayoutName FROM GrndNames WHERE ID=?"), {id});
        return rs.next() ? rs.value(0).toString() : QStringLiteral("(gone)");
    }
    // An ASSERT in a helper returns from the helper only, so the calling test continues even if
    // the marker could not be added.
    void place(const QString& name, std::int32_t datum)
    {
        // The current count is the next free slot. It also spaces the markers 200 apart and gives
        // each its number, counted from 1.
        const int slot = app.frm.lstGUAdded.count();
        ASSERT_TRUE(AddGUMarker(app, GroundSlotRowText(slot, name), float(300 + 200 * slot), 600,
                                std::uint8_t(slot + 1), datum, kLayoutMarkerColour, QStringLiteral("N50 1.5"),
                                QStringLiteral("W1 2.25")));
    }
};

}  // namespace

TEST(LayoutUnitsSource, TheLayoutsUnitsByNameOrByAClickedColumn)
{
    // Unit 30 has the same type as unit 31, so the two tie on the name and only UnitKey decides
    // between them, giving 32, 30, 31.
    LayoutApp t(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, Heading, UnitKey) VALUES (3, 4001, 90, 30);"));
    const RecordSource byName = LayoutUnitsSource(3);
    EXPECT_EQ(byName.sql, QStringLiteral("select [FullName],[ID],[UnitType],[Points],[Heading],[XOffset],[YOffset],"
                                         "[Damage],[DamageID],[UnitKey] from [qryGroundUnitDetails] where [ID]=? "
                                         "Order By [FullName], [UnitKey]"));
    // The layout travels as a bound value and not as part of the SQL text.
    EXPECT_EQ(byName.bindings, QVariantList{3});
    // Units of one name keep the order they were stored in.
    EXPECT_EQ(t.column(QString(byName.sql).replace(QStringLiteral("select [FullName]"), QStringLiteral("select [UnitKey]")),
                       byName.bindings),
              (QStringList{"32", "30", "31"}));
    // A clicked column replaces the name in the order, but UnitKey stays behind it so that equal
    // headings still have a fixed order. The replace below works on a copy and swaps the first
    // selected column, which is the one compared.
    const RecordSource byHeading = LayoutUnitsSource(3, kGuColHeading);
    EXPECT_TRUE(byHeading.sql.endsWith(QStringLiteral("Order By [Heading], [UnitKey]")));
    // The damage name comes with the units whatever the order.
    EXPECT_EQ(t.column(QString(byHeading.sql).replace(QStringLiteral("select [FullName]"), QStringLiteral("select [Damage]")),
                       byHeading.bindings),
              (QStringList{"None", "Fire", "None"}));
}

TEST(RenameCatalogueLayout, StoresTheNameOrRefusesAndKeepsTheOld)
{
    LayoutApp t;
    EXPECT_TRUE(RenameCatalogueLayout(t.app, 3, QStringLiteral("Fuel Depot")));
    EXPECT_EQ(t.name(3), QStringLiteral("Fuel Depot"));
    EXPECT_TRUE(t.messages->asked.empty());

    // An empty name, blanks only, and a name with a line break are all refused. The old name here
    // is the one stored by the successful rename above.
    for (const char* bad : {"", "  ", "Fuel\nDepot"}) {
        t.messages->asked.clear();
        EXPECT_FALSE(RenameCatalogueLayout(t.app, 3, QLatin1String(bad))) << bad;
        EXPECT_EQ(t.name(3), QStringLiteral("Fuel Depot"));
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Ground Layout Name not Valid"));
    }

    // A layout gone meanwhile, and a write the catalogue refuses, say so.
    t.messages->asked.clear();
    // An update that matches no row is no SQL error by itself, so the function has to notice it
    // and report failure.
    EXPECT_FALSE(RenameCatalogueLayout(t.app, 77, QStringLiteral("Nowhere")));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Ground Layout Update Error"));

    // A new database, hence the original name Depot in the check that follows.
    LayoutApp locked(RaisingTrigger(QStringLiteral("NoRename"), QStringLiteral("BEFORE UPDATE ON GrndNames")));
    EXPECT_FALSE(RenameCatalogueLayout(locked.app, 3, QStringLiteral("Fuel Depot")));
    EXPECT_EQ(locked.name(3), QStringLiteral("Depot"));
    ASSERT_EQ(locked.messages->asked.size(), 1u);
    EXPECT_TRUE(locked.messages->asked[0].text.startsWith(
        QStringLiteral("Unable to update Ground Layout record\nError Message [refused by the test")));
}

TEST(DeleteCatalogueLayout, TheLayoutGoesWithItsUnitsAndItsPlacements)
{
    LayoutApp t;
    // Two layouts are placed so that deleting one shows whether the other's placement and units
    // survive.
    t.place(QStringLiteral("Depot"), 3);
    t.place(QStringLiteral("airstrip"), 4);
    // The deletion asks first, so the reply has to be waiting before the call.
    t.messages->answers = {MsgAnswer::Yes};
    ASSERT_TRUE(DeleteCatalogueLayout(t.app, 3));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text,
              QStringLiteral("Are you sure you want to delete [Depot]\n"
                             "The open mission places this layout; it is removed from the mission too."));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Delete Ground Layout"));
    EXPECT_EQ(t.name(3), QStringLiteral("(gone)"));
    EXPECT_TRUE(t.units(3).isEmpty());
    EXPECT_EQ(t.units(4), QStringList{QStringLiteral("41:4002")});
    ASSERT_EQ(t.app.frm.lstGUAdded.count(), 1);
    // A placement keeps its layout's ID as item data, which identifies the one left over
    // independently of its name.
    EXPECT_EQ(t.app.frm.lstGUAdded.itemData(0), 4);
    // The editing window's layout lists follow the catalogue.
    EXPECT_EQ(t.app.frm.lstGrnUnits.count(), 0);
    ASSERT_EQ(t.app.frm.cmbAirfieldLayout.count(), 2);
    EXPECT_EQ(t.app.frm.cmbAirfieldLayout.itemText(0), QStringLiteral("airstrip"));

    t.messages->answers = {MsgAnswer::Yes};
    ASSERT_TRUE(DeleteCatalogueLayout(t.app, 4));
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 0);
    // A layout placed nowhere is asked about by its name alone.
    EXPECT_EQ(LayoutDeleteQuestion(QStringLiteral("airstrip"), false),
              QStringLiteral("Are you sure you want to delete [airstrip]"));
}

// Refusals before any write and failures in the middle of one must look the same afterwards: three
// layouts, four units and one placement.
TEST(DeleteCatalogueLayout, RefusalsAndFailuresChangeNothing)
{
    struct Case {
        const char* what;
        QString extra;
        std::int32_t id;
        MsgAnswer answer;
        // One box means a question answered No or a refusal without a second message; two mean the
        // question was answered Yes and an error followed.
        int messages;
        const char* lastTitle;
    } cases[] = {
        {"No", QString(), 3, MsgAnswer::No, 1, "Delete Ground Layout"},
        {"a default layout", QString(), 1, MsgAnswer::Yes, 1, "Delete Ground Layout"},
        {"no such layout", QString(), 9, MsgAnswer::Yes, 1, "Ground Layout Update Error"},
        {"the units' delete fails", RaisingTrigger("KeepUnits", "BEFORE DELETE ON GrndTypes"), 3, MsgAnswer::Yes, 2,
         "Ground Layout Update Error"},
        {"the layout's delete fails", RaisingTrigger("KeepNames", "BEFORE DELETE ON GrndNames"), 3, MsgAnswer::Yes,
         2, "Ground Layout Update Error"},
    };
    for (const Case& c : cases) {
        LayoutApp t(c.extra);
        // Placed in every case, so that a failed deletion can also be caught removing the marker
        // from the mission.
        t.place(QStringLiteral("Depot"), 3);
        t.messages->answers = {c.answer};
        EXPECT_FALSE(DeleteCatalogueLayout(t.app, c.id)) << c.what;
        EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndNames")), 3) << c.what;
        // The two trigger cases break the deletion at different tables. The counts must be whole
        // in both, so a delete that had already succeeded has to be undone.
        EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndTypes")), 4) << c.what;
        EXPECT_EQ(t.app.frm.lstGUAdded.count(), 1) << c.what;
        ASSERT_EQ(int(t.messages->asked.size()), c.messages) << c.what;
        if (c.lastTitle) {
            EXPECT_EQ(t.messages->asked.back().title, QLatin1String(c.lastTitle)) << c.what;
        }
    }
}

TEST(DeleteLayoutUnits, ExactlyTheKeyedUnitsGoAndTheTotalIsTheSumOfThoseLeft)
{
    // Units 33 and 34 share the type of unit 32, so a deletion that matched by type would take all
    // three.
    LayoutApp t(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, UnitKey) VALUES (3, 4002, 33), (3, 4002, 34);"));
    ASSERT_TRUE(DeleteLayoutUnits(t.app, 3, {32, 34}));
    // Two units of the same type and place: only the keyed one goes.
    EXPECT_EQ(t.units(3), (QStringList{"31:4001", "33:4002"}));
    // The units left are 31 and 33, and 4001 + 4002 = 8003. The INSERT above wrote only GrndTypes,
    // so the total has to come from the remaining rows.
    EXPECT_EQ(t.unitTotal(3), 8003);
    EXPECT_EQ(t.unitTotal(3), t.sum(3));
    // Removing the last units has to store 0, as the sum over no rows is NULL.
    ASSERT_TRUE(DeleteLayoutUnits(t.app, 3, {31, 33}));
    EXPECT_EQ(t.unitTotal(3), 0);

    // Nothing chosen.
    EXPECT_FALSE(DeleteLayoutUnits(t.app, 4, {}));
    // An empty key list is answered with a red status line and a false result before anything is
    // deleted.
    EXPECT_EQ(t.status->last().text, QStringLiteral("No Record has been selected"));
    EXPECT_EQ(t.status->last().colour, kRed);
    EXPECT_EQ(t.units(4).size(), 1);
}

TEST(DeleteLayoutUnits, RefusalsAndFailuresChangeNothing)
{
    struct Case {
        const char* what;
        QString extra;
        std::int32_t layout;
        // Where two keys are given, the first is deletable and the second is not. Key 41 belongs
        // to layout 4 and the trigger holds back key 32, so unit 31 must survive in both cases.
        std::vector<qlonglong> keys;
        const char* title;
    } cases[] = {
        {"a default layout", QString(), 1, {11}, "Delete Ground Units"},
        {"a unit of another layout", QString(), 3, {31, 41}, "Ground Layout Update Error"},
        {"the second delete fails", RaisingTrigger("KeepHangar", "BEFORE DELETE ON GrndTypes WHEN OLD.UnitKey = 32"),
         3, {31, 32}, "Ground Layout Update Error"},
        {"the total's update fails", RaisingTrigger("KeepTotal", "BEFORE UPDATE ON GrndNames"), 3, {31},
         "Ground Layout Update Error"},
    };
    for (const Case& c : cases) {
        LayoutApp t(c.extra);
        EXPECT_FALSE(DeleteLayoutUnits(t.app, c.layout, c.keys)) << c.what;
        EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndTypes")), 4) << c.what;
        // Checked even where the failing statement is the total's own update, which comes with
        // deletions that must then be taken back.
        EXPECT_EQ(t.unitTotal(3), 8003) << c.what;
        EXPECT_EQ(t.unitTotal(1), 4003) << c.what;
        ASSERT_EQ(t.messages->asked.size(), 1u) << c.what;
        EXPECT_EQ(t.messages->asked[0].title, QLatin1String(c.title)) << c.what;
    }
}

TEST(SetLayoutUnitType, TheTypeAndTheTotalChangeTogether)
{
    LayoutApp t;
    // Unit 32 goes from 4002 to 4004, so the total becomes 4001 + 4004 = 8005.
    ASSERT_TRUE(SetLayoutUnitType(t.app, 3, 32, 4004));
    EXPECT_EQ(t.units(3), (QStringList{"31:4001", "32:4004"}));
    EXPECT_EQ(t.unitTotal(3), 8005);
    // A default layout's units may change type; its total follows too.
    ASSERT_TRUE(SetLayoutUnitType(t.app, 1, 11, 4001));
    EXPECT_EQ(t.unitTotal(1), 4001);

    // The trigger blocks the total but not the unit, so a type stored without its total would show
    // here as 32:4004.
    LayoutApp failing(RaisingTrigger(QStringLiteral("KeepTotal"), QStringLiteral("BEFORE UPDATE ON GrndNames")));
    EXPECT_FALSE(SetLayoutUnitType(failing.app, 3, 32, 4004));
    EXPECT_EQ(failing.units(3), (QStringList{"31:4001", "32:4002"}));
    EXPECT_EQ(failing.unitTotal(3), 8003);
    ASSERT_EQ(failing.messages->asked.size(), 1u);
    EXPECT_TRUE(failing.messages->asked[0].text.startsWith(QStringLiteral("Unable to update Ground Unit record")));

    // The unit must belong to the layout named.
    EXPECT_FALSE(SetLayoutUnitType(t.app, 4, 32, 4003));
    // Unit 32 belongs to layout 3, so naming layout 4 matches nothing and the type keeps its
    // earlier value.
    EXPECT_EQ(t.units(3), (QStringList{"31:4001", "32:4004"}));
}

// The case of the letter does not matter. Without a match the result is the last item that sorts
// before the letter, or 0 if there is none: d falls between Church and Hangar and gives 2, z gives
// the last row. An empty list gives -1.
TEST(FirstLetterIndex, LandsOnTheFirstMatch)
{
    const QStringList seven{"Barn", "Bunker", "Church", "Hangar", "Mill", "Tank", "Tower"};
    struct Case {
        const QStringList* items;
        QChar letter;
        int index;
    };
    // Ammo and anchor differ in case but both begin with the wanted letter, so the first of them
    // must win.
    const QStringList five{"Ammo", "anchor", "Barn", "Bunker", "Church"};
    const QStringList none;
    const Case cases[] = {
        {&seven, u't', 5}, {&seven, u'h', 3}, {&seven, u'z', 6}, {&seven, u'B', 0}, {&seven, u'a', 0},
        {&seven, u'd', 2}, {&five, u'a', 0}, {&five, u'B', 2}, {&five, QChar(), 0}, {&none, u'a', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstLetterIndex(*c.items, c.letter), c.index) << int(c.letter.unicode());
}

TEST(DamageChoiceIndex, AnIdOutsideTheChoicesSelectsNothing)
{
    // A fatal check, because the next line indexes the third choice.
    ASSERT_EQ(DamageChoices().size(), 3u);
    EXPECT_EQ(DamageChoices()[2].name, QStringLiteral("Fire"));
    EXPECT_EQ(DamageChoiceIndex(0), 0);
    EXPECT_EQ(DamageChoiceIndex(2), 2);
    EXPECT_EQ(DamageChoiceIndex(QStringLiteral("1")), 1);
    // An empty or non-numeric value converts to 0 in Qt, which would select the first choice, so a
    // failed conversion has to be told apart from a real 0.
    for (const QVariant& v : {QVariant(3), QVariant(-1), QVariant(), QVariant(QStringLiteral("x"))})
        EXPECT_EQ(DamageChoiceIndex(v), -1);
}
