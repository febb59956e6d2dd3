// The group and pilot name dialog's logic: the limits, the generic names, Add and Replace, the
// request changing under an open dialog, and what a close selects.

#include "formationsfixture.h"

using namespace plotar;
using namespace plotar::test;

namespace {

// Drives the group and pilot name dialog through simulated clicks and edits, then compares the
// page's lists, the pilot table and the shared app().vars with what should follow. A test first
// builds groups and chooses one, because the dialog works on the current group. It then opens the
// dialog by a button or a double click on a list, and adds, replaces or cancels. Closing changes
// the selected row and the state of the opening buttons, so tests that open the dialog again
// choose their row anew where it matters.
class NameDialogTest : public FormationsFixture {
protected:
    NewRecord& d() { return page.names; }
    // Goes in as a user edit, so the dialog judges the new text and sets Add and Replace before
    // the next line of the test reads them.
    void typeName(const QString& name) { d().txtNewRecord.userEdit(name); }
    void add() { d().btnAddRecord.userClick(); }
    // The names run from G0 to G(n-1) and do not resemble the generic ones, so the number in an
    // offered name such as Group16 can only come from the count of groups.
    void groups(int n)
    {
        for (int g = 0; g < n; ++g)
            addGroup(QStringLiteral("G%1").arg(g), kFingerFour, {});
    }
};

// A list without a condition gets WHERE, one with a condition gets AND. The third case has a
// lower-case where: it must be recognised, or a second WHERE would make the statement invalid, and
// it is left as written.
TEST(NameDialogStatement, AddsTheNameFilterToTheAircraftBoxStatement)
{
    struct Case {
        const char* list;
        const char* expect;
    } cases[] = {
        {"SELECT ShortName,ACId FROM Aircraft", "SELECT ShortName,ACId FROM Aircraft WHERE Add2Combo=True ORDER BY ShortName;"},
        {"SELECT ShortName,ACId FROM Aircraft WHERE Allegiance=2",
         "SELECT ShortName,ACId FROM Aircraft WHERE Allegiance=2 AND Add2Combo=True ORDER BY ShortName;"},
        {"SELECT ShortName,ACId FROM Aircraft where Family=1",
         "SELECT ShortName,ACId FROM Aircraft where Family=1 AND Add2Combo=True ORDER BY ShortName;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewRecord::PilotAircraftSQL(QString::fromUtf8(c.list)), QString::fromUtf8(c.expect));
}

TEST_F(NameDialogTest, GroupsStopAtSixteenAndARefusedAddChangesNothing)
{
    // One below the limit of 16, so the first Add succeeds and the second is refused.
    groups(15);
    chooseGroup(0);
    // Set beforehand so that the accepted Add can be seen to clear it. It is set again before the
    // refused Add, which must leave it alone.
    app().vars.gPilotsAssigned = true;
    f().btnGroupName.userClick();
    ASSERT_TRUE(app().vars.gNameDlgOpen);
    EXPECT_EQ(app().vars.gNameDlgPrompt, QStringLiteral("Enter Group Name"));
    EXPECT_FALSE(d().cmbPilotName.shown());
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Group16"));
    // All seven characters of Group16 are selected, so typing replaces the offered name.
    EXPECT_EQ(d().txtNewRecord.selLength(), 7);
    EXPECT_TRUE(d().btnAddRecord.enabled());
    EXPECT_FALSE(f().btnGroupName.enabled());
    EXPECT_FALSE(f().btnPilotName.enabled());

    add();
    EXPECT_EQ(f().lstGroupName.count(), 16);
    EXPECT_EQ(f().lstGroupName.itemText(15), QStringLiteral("Group16"));
    EXPECT_EQ(app().vars.gCurGroup, 15);
    EXPECT_FALSE(app().vars.gPilotsAssigned);
    // The next name is offered even though the list is now full; the limit is applied when Add is
    // clicked.
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Group17"));
    EXPECT_EQ(plays(2), 1);

    app().vars.gPilotsAssigned = true;
    add();
    EXPECT_EQ(f().lstGroupName.count(), 16);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Maximum Number of Allowed Groups has been Reached."));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Maximum Reached"));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(app().vars.gNameDlgOpen);
    // The dialog is closed, yet the button stays off because 16 groups leave no room for another.
    // With room left, a close turns it on again.
    EXPECT_FALSE(f().btnGroupName.enabled());
    EXPECT_TRUE(app().vars.gPilotsAssigned);
    // The close selects the first group this opening added.
    EXPECT_EQ(f().lstGroupName.listIndex(), 15);
}

// The count starts above the limit, so a test for exactly 16 would let this Add through.
TEST_F(NameDialogTest, AMissionWithSeventeenGroupsRefusesAddAtOnce)
{
    groups(17);
    chooseGroup(3);
    f().btnGroupName.userClick();
    add();
    EXPECT_EQ(f().lstGroupName.count(), 17);
    EXPECT_EQ(t.messages->asked.size(), 1u);
    EXPECT_FALSE(app().vars.gNameDlgOpen);
}

TEST_F(NameDialogTest, PilotsStopAtThePatternsUnitsAndAtTwenty)
{
    struct Case {
        int pattern;
        int pilots;
        const char* message;
    } cases[] = {
        {kFingerFour, 4, "Maximum Number of Allowed Pilots has been Reached for [Finger Four] Pattern."},
        {kCompact, 20, "Maximum Number of Allowed Pilots has been Reached for [B-17 Compact Formation] Pattern."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Each case starts from an empty mission, so its group is row 0 and its pilots begin at
        // slot 0.
        NewMission(app());
        app().gates.gEventsOn = true;
        // Without this the second case would also count the first one's message.
        t.messages->asked.clear();
        QStringList names;
        for (int p = 0; p < c.pilots; ++p)
            names << QStringLiteral("P%1").arg(p);
        addGroup(QStringLiteral("G"), c.pattern, names);
        chooseGroup(0);
        app().vars.gPilotsAssigned = false;
        f().btnPilotName.userClick();
        EXPECT_EQ(d().limit(), c.pilots);
        add();
        EXPECT_EQ(f().lstPilotName.count(), c.pilots);
        // This is the slot just past the last pilot. An empty name there ends the group's pilots,
        // so a refused Add must not have written to it.
        EXPECT_TRUE(pilot(0, c.pilots).PilotName.isEmpty());
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].text, QString::fromUtf8(c.message));
        EXPECT_FALSE(app().vars.gPilotsAssigned);
        EXPECT_FALSE(app().vars.gNameDlgOpen);
    }
}

TEST_F(NameDialogTest, TheLimitIsThatOfTheGroupChosenLast)
{
    addGroup(QStringLiteral("A"), kCompact, {});
    addGroup(QStringLiteral("B"), kFingerFour, {"1", "2", "3"});
    chooseGroup(0);
    // Changes the pattern of group A only. Group B keeps Finger Four with its limit of 4, so from
    // three pilots one Add fits and the next is refused.
    f().cmbFormPattern.userSelect(kFormation2);
    chooseGroup(1);
    f().btnPilotName.userClick();
    add();
    EXPECT_EQ(f().lstPilotName.count(), 4);
    add();
    EXPECT_EQ(f().lstPilotName.count(), 4);
    EXPECT_EQ(t.messages->asked.size(), 1u);
}

TEST_F(NameDialogTest, NamesTheListsAccept)
{
    struct Case {
        bool pilots;
        const char* name;
        bool added;
    } cases[] = {
        {true, "", false},            // an empty name would end the group's pilots
        {false, "", true},
        {true, "Tom", true},
        {true, "Tom", true},          // repeated names are allowed
        {false, "Red Section", true},
        {false, "Red Section", true},
    };
    addGroup(QStringLiteral("G"), kCompact, {});
    chooseGroup(0);
    int groups = 1, pilots = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pilots ? "pilot " : "group ") + c.name);
        if (c.pilots)
            f().btnPilotName.userClick();
        else
            f().btnGroupName.userClick();
        typeName(QString::fromUtf8(c.name));
        EXPECT_EQ(d().btnAddRecord.enabled(), c.added);
        // Clicked for the refused name too, so the counts below also show that a disabled Add
        // stores nothing.
        add();
        // The condition counts as 0 or 1: an accepted group raises only this total, an accepted
        // pilot only the next, and the refused empty pilot name neither.
        groups += !c.pilots && c.added;
        pilots += c.pilots && c.added;
        EXPECT_EQ(f().lstGroupName.count(), groups);
        if (c.pilots) {
            EXPECT_EQ(f().lstPilotName.count(), pilots);
            if (c.added) {
                EXPECT_EQ(pilot(0, pilots - 1).PilotName, QString::fromUtf8(c.name));
            }
        }
        d().btnCancel.userClick();
        // Closing after a group was added selects that new group. Without going back to row 0, the
        // following pilot cases would fill the wrong group.
        chooseGroup(0);
    }
}

// The number is the pilot count plus one: three pilots give Pilot_4, choosing an aircraft changes
// only the part before it to Bf109e_4, and after Add it moves on to Bf109e_5.
TEST_F(NameDialogTest, GenericPilotNamesFollowTheAircraftChosenInTheDialog)
{
    addGroup(QStringLiteral("G"), kCompact, {"A", "B", "C"});
    chooseGroup(0);
    f().btnPilotName.userClick();
    EXPECT_EQ(app().vars.gNameDlgPrompt, QStringLiteral("Enter Pilot Name"));
    EXPECT_TRUE(d().cmbPilotName.shown());
    // Only the units offered for names, by short name.
    EXPECT_EQ(Texts(d().cmbPilotName), (QStringList{"Bf109e", "Blenheim4", "Ju87b", "P47d", "Spitfire1", "Truck"}));
    EXPECT_EQ(d().cmbPilotName.listIndex(), -1);
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Pilot_4"));

    d().cmbPilotName.userSelect(0);
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Bf109e_4"));
    // The dialog's choice is passed on to the page's own aircraft box, from which the added pilot
    // gets its type.
    EXPECT_EQ(f().cmbMovingType.selectedText(), QStringLiteral("Bf109e"));
    EXPECT_EQ(pilot(0, 0).PilotACType, kUnset);  // choosing in the dialog gives no pilot a type

    add();
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"A", "B", "C", "Bf109e_4"}));
    EXPECT_EQ(pilot(0, 3).PilotName, QStringLiteral("Bf109e_4"));
    EXPECT_EQ(pilot(0, 3).PilotACType, 101);
    EXPECT_TRUE(app().vars.gPilotsAssigned);
    EXPECT_EQ(app().vars.gCurPilot, 3);
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Bf109e_5"));
}

TEST_F(NameDialogTest, ThePilotCounterCarriesOverFromOneOpeningToTheNext)
{
    addGroup(QStringLiteral("G"), kCompact, {"A"});
    chooseGroup(0);
    // Opened by a double click before any generic pilot name: Add offers no next name and gives
    // no type.
    f().lstPilotName.userDoubleClick();
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("A"));
    typeName(QStringLiteral("B"));
    add();
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("B"));
    EXPECT_EQ(pilot(0, 1).PilotACType, kUnset);
    d().btnCancel.userClick();

    // An opening by the button starts the counter ...
    f().btnPilotName.userClick();
    d().btnCancel.userClick();
    // ... and from then on the double-click dialog gives new pilots the box's aircraft.
    f().lstPilotName.userSelect(0);
    f().lstPilotName.userDoubleClick();
    typeName(QStringLiteral("C"));
    add();
    EXPECT_EQ(pilot(0, 2).PilotName, QStringLiteral("C"));
    // The item data of the box's row is the aircraft id, the value a pilot stores as its type.
    EXPECT_EQ(pilot(0, 2).PilotACType, f().cmbMovingType.itemData(f().cmbMovingType.listIndex()));
}

TEST_F(NameDialogTest, WithNoAircraftInTheBoxANewPilotsTypeStaysUnset)
{
    addGroup(QStringLiteral("G"), kCompact, {"A"});
    // A new pilot must overwrite this value, not inherit it.
    pilot(0, 1).PilotACType = 7;  // left over in the free slot
    chooseGroup(0);
    f().cmbMovingType.clear();
    f().btnPilotName.userClick();
    add();
    EXPECT_EQ(pilot(0, 1).PilotName, QStringLiteral("Pilot_2"));
    EXPECT_EQ(pilot(0, 1).PilotACType, kUnset);
}

TEST_F(NameDialogTest, ARequestForTheOtherListRetargetsTheOpenDialog)
{
    addGroup(QStringLiteral("G"), kCompact, {"A"});
    chooseGroup(0);
    f().btnGroupName.userClick();
    ASSERT_FALSE(d().forPilots());
    // The pilot request comes while the group dialog is open.
    f().lstPilotName.userDoubleClick();
    EXPECT_TRUE(app().vars.gNameDlgOpen);
    EXPECT_TRUE(d().forPilots());
    EXPECT_EQ(app().vars.gNameDlgPrompt, QStringLiteral("Enter Pilot Name"));
    typeName(QStringLiteral("Wingman"));
    add();
    // The group list is unchanged, so Add followed the new target and not the one the dialog was
    // opened for.
    EXPECT_EQ(Texts(f().lstGroupName), QStringList{"G"});
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"A", "Wingman"}));
}

// The open dialog asked for again: the list's selection must not move under it.
TEST_F(NameDialogTest, ARequestForTheSameListKeepsTheEntryTheUserChose)
{
    addGroup(QStringLiteral("Red"), kCompact, {"R1", "R2"});
    addGroup(QStringLiteral("Blue"), kCompact, {"B1", "B2"});
    addGroup(QStringLiteral("Green"), kCompact, {});
    chooseGroup(0);
    f().lstGroupName.userDoubleClick();
    chooseGroup(1);
    f().lstGroupName.userDoubleClick();
    EXPECT_EQ(f().lstGroupName.listIndex(), 1);
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Blue"));
    typeName(QStringLiteral("Navy"));
    d().btnReplace.userClick();
    EXPECT_EQ(Texts(f().lstGroupName), (QStringList{"Red", "Navy", "Green"}));
    d().btnCancel.userClick();

    chooseGroup(1);
    f().lstPilotName.userDoubleClick();
    f().lstPilotName.userSelect(1);
    f().lstPilotName.userDoubleClick();
    EXPECT_EQ(f().lstPilotName.listIndex(), 1);
    typeName(QStringLiteral("Bert"));
    d().btnReplace.userClick();
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"B1", "Bert"}));
    EXPECT_EQ(pilot(1, 1).PilotName, QStringLiteral("Bert"));
    EXPECT_EQ(pilot(1, 0).PilotName, QStringLiteral("B1"));
    // The name button while it is open changes only the request's mode.
    f().btnPilotName.userClick();
    EXPECT_FALSE(app().vars.gNameDlgMode);
    EXPECT_EQ(f().lstPilotName.listIndex(), 1);
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Bert"));
}

TEST_F(NameDialogTest, ARequestForTheOtherListKeepsTheChosenGroup)
{
    addGroup(QStringLiteral("Red"), kCompact, {"R1"});
    addGroup(QStringLiteral("Blue"), kCompact, {"B1", "B2"});
    chooseGroup(1);
    f().btnGroupName.userClick();
    f().lstPilotName.userSelect(1);
    f().lstPilotName.userDoubleClick();
    EXPECT_TRUE(d().forPilots());
    EXPECT_EQ(f().lstGroupName.listIndex(), 1);
    EXPECT_EQ(app().vars.gCurGroup, 1);
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("B2"));
    typeName(QStringLiteral("Wingman"));
    add();
    EXPECT_EQ(Texts(f().lstGroupName), (QStringList{"Red", "Blue"}));
    EXPECT_EQ(pilot(0, 1).PilotName, QString());
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"B1", "B2", "Wingman"}));
    EXPECT_EQ(pilot(1, 2).PilotName, QStringLiteral("Wingman"));

    // And back to the groups: the pilot chosen stays chosen.
    f().lstPilotName.userSelect(0);
    f().lstGroupName.userDoubleClick();
    EXPECT_FALSE(d().forPilots());
    EXPECT_EQ(f().lstGroupName.listIndex(), 1);
    EXPECT_EQ(f().lstPilotName.listIndex(), 0);
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Blue"));
}

TEST_F(NameDialogTest, ThePilotDialogRefusesAddOnceItsGroupIsDeleted)
{
    addGroup(QStringLiteral("G"), kCompact, {"A"});
    chooseGroup(0);
    f().btnPilotName.userClick();
    f().btnDeleteGroup.userClick();
    ASSERT_EQ(f().lstGroupName.count(), 0);
    app().vars.gPilotsAssigned = false;
    add();
    EXPECT_EQ(f().lstPilotName.count(), 0);
    // Both the deleted group's slot and the one after it are checked, as no group is left that
    // could own a pilot.
    for (int g = 0; g < 2; ++g)
        EXPECT_TRUE(pilot(g, 0).PilotName.isEmpty());
    EXPECT_FALSE(app().vars.gPilotsAssigned);
    EXPECT_EQ(t.status->last().colour, kRed);
}

TEST_F(NameDialogTest, ReplaceRenamesTheSelectedEntry)
{
    addGroup(QStringLiteral("Red"), kCompact, {"A", "B"});
    addGroup(QStringLiteral("Blue"), kCompact, {});
    chooseGroup(0);
    f().lstGroupName.userDoubleClick();
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Red"));
    // Replace is off while the text equals the selected entry. It goes off again after the rename
    // for the same reason.
    EXPECT_FALSE(d().btnReplace.enabled());
    typeName(QStringLiteral("red"));  // case counts
    EXPECT_TRUE(d().btnReplace.enabled());
    d().btnReplace.userClick();
    EXPECT_EQ(Texts(f().lstGroupName), (QStringList{"red", "Blue"}));
    EXPECT_FALSE(d().btnReplace.enabled());
    EXPECT_EQ(plays(1), 1);
    // No group was added, so the close selects row 0, and the pilots edited next are those of the
    // renamed group.
    d().btnCancel.userClick();

    f().lstPilotName.userSelect(1);
    f().lstPilotName.userDoubleClick();
    typeName(QString());
    // An empty name would cut the pilot list short at this slot, so it is refused here as it is
    // for Add.
    EXPECT_FALSE(d().btnReplace.enabled());
    typeName(QStringLiteral("Bert"));
    d().btnReplace.userClick();
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"A", "Bert"}));
    EXPECT_EQ(pilot(0, 1).PilotName, QStringLiteral("Bert"));
}

// Add would otherwise put the next generic name in the box; a click into the text stops that, so
// Escort stays.
TEST_F(NameDialogTest, ClickingIntoTheNameKeepsTheTypedNameAfterAdd)
{
    addGroup(QStringLiteral("G"), kCompact, {"A"});
    chooseGroup(0);
    // A pilot dialog earlier in the run started the pilot counter.
    f().btnPilotName.userClick();
    d().btnCancel.userClick();
    f().btnGroupName.userClick();
    d().txtNewRecord.userClick();
    typeName(QStringLiteral("Escort"));
    add();
    EXPECT_EQ(Texts(f().lstGroupName), (QStringList{"G", "Escort"}));
    EXPECT_EQ(d().txtNewRecord.text(), QStringLiteral("Escort"));
    // No pilot took a type from the group dialog.
    EXPECT_EQ(pilot(1, 1).PilotACType, kUnset);
}

TEST_F(NameDialogTest, CloseSelectsTheFirstEntryAddedOrTheFirstEntry)
{
    groups(3);
    chooseGroup(1);
    f().btnGroupName.userClick();
    d().btnCancel.userClick();
    // Group 1 was chosen before the opening, but with nothing added the close goes to row 0.
    EXPECT_EQ(f().lstGroupName.listIndex(), 0);
    EXPECT_TRUE(f().btnGroupName.enabled());
    EXPECT_FALSE(app().vars.gNameDlgOpen);

    f().btnGroupName.userClick();
    add();
    add();
    d().btnCancel.userClick();
    EXPECT_EQ(f().lstGroupName.count(), 5);
    // The two new groups are rows 3 and 4, and the first of them is selected.
    EXPECT_EQ(f().lstGroupName.listIndex(), 3);
}

}  // namespace
