// The group path string: built from the path-assignment frame, shown there, read for the paths it
// names, and the paths offered to a group.

#include "state/pathstring.h"

#include "support/recorders.h"

#include <gtest/gtest.h>

namespace plotar {
namespace {

using test::TestApp;

// One ticked row of the frame: the row index from 0 to 15 and the text typed in its percentage
// box.
struct Tick {
    int path;
    const char* percent;
};

// Clears all sixteen rows before setting the given ones, so the frame holds exactly these ticks.
// Ticks may come in any order, because each goes to the row it names.
void Frame(App& app, std::initializer_list<Tick> ticks)
{
    auto& f = app.frm;
    for (int i = 0; i < 16; ++i) {
        f.chkWP[i].setValue(0);
        f.txtWPPct[i].setText(QString());
    }
    for (const Tick& t : ticks) {
        f.chkWP[t.path].setValue(1);
        f.txtWPPct[t.path].setText(QLatin1String(t.percent));
    }
}

TEST(BuildPathString, GivesItemsInPathOrderAndTheRestOfTheHundred)
{
    struct Case {
        std::initializer_list<Tick> ticks;
        const char* text;
        int left;
    };
    // An item is 5000 plus the row, followed by a colon and the percentage. A single path is
    // written without a percentage when its box holds 100 or is empty, but only the first case
    // uses up the hundred. For 33.5 and 66.5 the rest goes 66.5, rounded to 66, then -0.5, rounded
    // to 0; for 20.5 alone it is 79.5, rounded to 80.
    const Case cases[] = {
        {{{3, "100"}}, "5003", 0},
        {{{3, ""}}, "5003", 100},
        {{{2, "50"}}, "5002:50", 50},
        {{{0, "60"}, {1, "40"}}, "5000:60,5001:40", 0},
        {{{1, "40"}, {0, "60"}}, "5000:60,5001:40", 0},
        // An empty box among others is 0: the next item still has its separator.
        {{{0, ""}, {1, "100"}}, "5000:0,5001:100", 0},
        {{{4, "40.5"}, {9, "59.5"}}, "5004:40.5,5009:59.5", 0},
        // Written as the number it is, never as typed.
        {{{5, "040"}, {6, "60."}}, "5005:40,5006:60", 0},
        {{{7, "100.0"}}, "5007", 0},
        // The rest is rounded half to even at each step, as the original's whole-number total.
        {{{0, "33.5"}, {1, "66.5"}}, "5000:33.5,5001:66.5", 0},
        {{{0, "20.5"}}, "5000:20.5", 80},
        {{}, "", 100},
    };
    for (const Case& c : cases) {
        TestApp t;
        Frame(t.app, c.ticks);
        // The old content makes sure that an empty result is really written and not just left
        // over.
        QString text = QStringLiteral("old");
        EXPECT_TRUE(BuildPathString(t.app, text)) << c.text;
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_EQ(t.app.vars.gPctLeft, c.left) << c.text;
        EXPECT_EQ(t.status->last().text, QStringLiteral("Formation Path: ") + QLatin1String(c.text));
        EXPECT_EQ(t.status->last().colour, kButtonText);
    }
}

TEST(BuildPathString, RefusesAPercentageThatIsNoNumber)
{
    // A comma or a colon inside a percentage would be taken for a separator when the string is
    // read back. The other texts are no plain unsigned decimals, and the exponent form is refused
    // too, although ReadNumber accepts it.
    for (const char* typed : {"50, 5", "33,3", "50:", "1e2", "-5", ".", "1.2.3", "abc"}) {
        TestApp t;
        // 42 matches no result of these ticks, so finding it afterwards proves that a refusal
        // leaves the variable alone, as it does the caller's text.
        t.app.vars.gPctLeft = 42;
        Frame(t.app, {{0, "50"}, {2, typed}});
        QString text = QStringLiteral("5000:100");
        EXPECT_FALSE(BuildPathString(t.app, text)) << typed;
        EXPECT_EQ(text, QStringLiteral("5000:100")) << typed;
        EXPECT_EQ(t.app.vars.gPctLeft, 42);
        EXPECT_EQ(t.status->last().colour, kRed) << typed;
        // The message names the row at fault, here row 2 as 5002, although row 0 is filled in
        // correctly.
        EXPECT_TRUE(t.status->last().text.contains(QStringLiteral("5002"))) << t.status->last().text.toStdString();
    }
}

TEST(ParsePathString, TicksThePathsAndShowsTheirPercentages)
{
    struct Case {
        const char* text;
        std::initializer_list<Tick> shown;
    };
    // An item without a percentage stands for 100, while one with a colon and nothing behind it
    // reads as 0. In "5000:5001:100" the text up to the second colon is the percentage, so 5001 is
    // not taken for a path.
    const Case cases[] = {
        {"5003", {{3, "100"}}},
        {"5000:60,5002:40", {{0, "60"}, {2, "40"}}},
        {"5000:33.50,5015:66.5", {{0, "33.5"}, {15, "66.5"}}},
        {"", {}},
        // What no row can show is left out, never used as a row.
        {"5016:50", {}},
        {"6000:50,5001:50", {{1, "50"}}},
        {"4999:10,5001:90", {{1, "90"}}},
        {"5000:60, 5001:40", {{0, "60"}, {1, "40"}}},
        {"5000:5001:100", {{0, "5001"}}},
        {"5000:", {{0, "0"}}},
    };
    for (const Case& c : cases) {
        TestApp t;
        // Rows 5 and 7 are filled first, since parsing must clear rows that the new string does
        // not name.
        Frame(t.app, {{5, "12"}, {7, "88"}});
        t.app.gates.gWPEventsOn = true;
        // The handlers count a click only while the gate is open. A count of 0 thus shows that
        // parsing closes the gate before it changes the boxes, and the check after it shows that
        // the gate is opened again.
        int clicks = 0;
        Connections wiring;
        for (int i = 0; i < 16; ++i)
            wiring += t.app.frm.chkWP[i].onClick([&] { clicks += t.app.gates.gWPEventsOn ? 1 : 0; });
        ParsePathString(t.app, QLatin1String(c.text));
        EXPECT_EQ(clicks, 0) << c.text;
        EXPECT_TRUE(t.app.gates.gWPEventsOn);
        // The ticked rows are gathered in row order and compared as a whole, so a row too many
        // fails just as a missing one does.
        std::vector<std::pair<int, QString>> shown, expected;
        for (int i = 0; i < 16; ++i) {
            if (t.app.frm.chkWP[i].value())
                shown.emplace_back(i, t.app.frm.txtWPPct[i].text());
            else
                EXPECT_TRUE(t.app.frm.txtWPPct[i].text().isEmpty()) << c.text << " row " << i;
        }
        for (const Tick& tick : c.shown)
            expected.emplace_back(tick.path, QLatin1String(tick.percent));
        EXPECT_EQ(shown, expected) << c.text;
    }
}

TEST(PathString, EveryStringTheFrameBuildsReadsBackToTheSameString)
{
    // The sets include the first and last rows, a path with 0 percent, and percentages that do not
    // add up to 100.
    const std::vector<std::vector<Tick>> frames{
        {{0, "100"}}, {{15, "100"}}, {{3, "25"}, {4, "25"}, {12, "50"}}, {{1, "0"}, {2, "99.5"}}, {{6, "12.25"}}};
    for (const auto& ticks : frames) {
        TestApp t;
        auto& f = t.app.frm;
        for (int i = 0; i < 16; ++i)
            f.chkWP[i].setValue(0);
        for (const Tick& tick : ticks) {
            f.chkWP[tick.path].setValue(1);
            f.txtWPPct[tick.path].setText(QLatin1String(tick.percent));
        }
        QString built;
        ASSERT_TRUE(BuildPathString(t.app, built));
        ParsePathString(t.app, built);
        QString again;
        ASSERT_TRUE(BuildPathString(t.app, again));
        // The second string is compared with the first, not with the typed texts, because building
        // may rewrite a percentage in its plain form.
        EXPECT_EQ(again, built);
        PathSet expected;
        for (const Tick& tick : ticks)
            expected.set(std::size_t(tick.path));
        // Reading the string directly must give the same paths as the ticks. A path with 0 percent
        // still counts as flown.
        EXPECT_EQ(PathsOf(built), expected) << built.toStdString();
    }
}

TEST(PathsOf, ComparesWholeIdsAndSkipsIdsWithoutARow)
{
    EXPECT_EQ(PathsOf(QStringLiteral("5003")), PathSet().set(3));
    EXPECT_EQ(PathsOf(QStringLiteral("5000:60,5012:40")), PathSet().set(0).set(12));
    // "5001" inside a percentage or a longer id is no path 1.
    EXPECT_EQ(PathsOf(QStringLiteral("5000:5001")), PathSet().set(0));
    // The id is compared in full: 50011 begins with 5001 but lies far outside the sixteen rows.
    EXPECT_EQ(PathsOf(QStringLiteral("50011:100")), PathSet());
    EXPECT_EQ(PathsOf(QStringLiteral("5016")), PathSet());
    EXPECT_EQ(PathsOf(QString()), PathSet());
    const PathItems items = ReadPathString(QStringLiteral("5016:50,5002:50,x:1"));
    // Both the id without a row and the item that is no number are counted as skipped, and the
    // good item between them is kept.
    EXPECT_EQ(items.skipped, 2);
    ASSERT_EQ(items.items.size(), 1u);
    EXPECT_EQ(items.items[0].path, 2);
    EXPECT_EQ(items.items[0].percent, QStringLiteral("50"));

    TestApp t;
    t.app.mission.GroupRec[4].GrpPathStr = QStringLiteral("5001:50,5007:50");
    EXPECT_TRUE(GroupFliesPath(t.app, 4, 7));
    EXPECT_FALSE(GroupFliesPath(t.app, 4, 0));
    // A group or path index out of range is answered with false, so callers may ask without
    // checking first.
    EXPECT_FALSE(GroupFliesPath(t.app, 17, 7));
    EXPECT_FALSE(GroupFliesPath(t.app, 4, 16));
}

TEST(IsPercentText, AcceptsDigitsWithAtMostOnePoint)
{
    for (const char* good : {"0", "60", "33.5", "5.", ".5", "100"})
        EXPECT_TRUE(IsPercentText(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", ".", "1.2.", "50, 5", " 5", "+5", "5%", "1e2"})
        EXPECT_FALSE(IsPercentText(QString::fromLatin1(bad))) << bad;
    // The leading and trailing zeros go, because the text is rebuilt from the number's value.
    EXPECT_EQ(PercentText(u"040.50"), QStringLiteral("40.5"));
}

// Sets up the shared start for the selector tests: three named groups, paths 0 to 3 with enough
// waypoints and path 4 with too few. The first group flies path 0 and the second paths 1 and 2,
// leaving path 3 free for any group.
struct SelectorApp : TestApp {
    SelectorApp()
    {
        for (const char* name : {"Red", "Blue", "Green"})
            app.frm.lstGroupName.addItem(QLatin1String(name));
        for (int p = 0; p < 4; ++p)
            app.mission.PathRec[std::size_t(p)].PathWPCount = 4;
        app.mission.PathRec[4].PathWPCount = 2;  // one waypoint only
        app.mission.GroupRec[0].GrpPathStr = QStringLiteral("5000");
        app.mission.GroupRec[1].GrpPathStr = QStringLiteral("5001:50,5002:50");
        // A group past the list's rows is no group of the mission.
        app.mission.GroupRec[5].GrpPathStr = QStringLiteral("5003");
        // The button starts enabled so that a test can see the selector switch it off.
        app.frm.btnSetWaypoints.setEnabled(true);
    }
};

TEST(ShowPathSelector, OffersPathsWithWaypointsThatNoOtherGroupFlies)
{
    SelectorApp t;
    t.app.vars.gCurGroup = 1;
    ShowPathSelector(t.app);
    std::vector<int> offered;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(t.app.frm.chkWP[i].enabled(), t.app.frm.txtWPPct[i].enabled());
        EXPECT_EQ(t.app.frm.txtWPPct[i].backColour(), t.app.frm.chkWP[i].enabled() ? kWindowBackground : kButtonFace);
        if (t.app.frm.chkWP[i].enabled())
            offered.push_back(i);
    }
    // Path 0 is taken by the first group, while 1 and 2 remain because the current group flies
    // them itself. Path 3 is named only by record 5, which has no row in the list, so it counts as
    // free. Path 4 and those after it lack waypoints.
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(t.app.vars.gPathAvail);
    EXPECT_TRUE(t.app.frm.fraWPSelect.shown());
    EXPECT_FALSE(t.app.frm.btnSetWaypoints.enabled());
    EXPECT_EQ(t.app.vars.gPctLeft, 100);
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST(ShowPathSelector, SaysSoWhenNothingIsLeft)
{
    SelectorApp t;
    // Lowering the count removes path 3, the only free one. Group 2 flies nothing itself and the
    // other groups hold paths 0 to 2, so no row is left to offer.
    t.app.mission.PathRec[3].PathWPCount = 1;
    t.app.vars.gCurGroup = 2;
    ShowPathSelector(t.app);
    EXPECT_FALSE(t.app.vars.gPathAvail);
    EXPECT_FALSE(t.app.frm.fraWPSelect.shown());
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text,
              QStringLiteral("There are no (more) paths available to assign.\nYou have to define Waypoints first."));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Unassigned Paths Not Available"));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
}

TEST(ShowPathRunways, EnablesTheBoxesByTheRuleOfTheGroupFlyingThePath)
{
    SelectorApp t;
    auto& f = t.app.frm;
    // With flag 2 the start box is disabled and the end box stays usable. The rule applies only
    // because the group recorded for the path also names that path in its string.
    t.app.mission.GroupRec[1].GrpTOLandFlag = 2;
    t.app.mission.PathRec[2].PathGroup = 1;
    ShowPathRunways(t.app, 2);
    EXPECT_FALSE(f.cmbStartAtRwy.enabled());
    EXPECT_TRUE(f.cmbEndAtRwy.enabled());
    // Last assigned to group 1, which no longer flies it: both boxes.
    t.app.mission.PathRec[3].PathGroup = 1;
    ShowPathRunways(t.app, 3);
    EXPECT_TRUE(f.cmbStartAtRwy.enabled());
    EXPECT_TRUE(f.cmbEndAtRwy.enabled());
}

TEST(ShowPathAssignment, NamesTheGroupFlyingThePath)
{
    SelectorApp t;
    t.app.mission.PathRec[2].PathGroup = 1;
    ShowPathAssignment(t.app, 2);
    EXPECT_EQ(t.app.vars.gPathMsg, QStringLiteral("Waypoint [5002] is assigned to [Blue] "));
    EXPECT_EQ(t.status->last().text, t.app.vars.gPathMsg);
    // Path 9 appears in no group's string, so it is reported as unassigned. Both messages end in a
    // blank, which the comparison includes.
    ShowPathAssignment(t.app, 9);
    EXPECT_EQ(t.app.vars.gPathMsg, QStringLiteral("Waypoint [5009] is unassigned. "));
}

}  // namespace
}  // namespace plotar
