// The group half of the Formations page: choosing a group, the pattern and its pilot limit, the
// group's settings, deleting groups and the right-button path preview.

#include "formationsfixture.h"

using namespace plotar;
using namespace plotar::test;

namespace {

using GroupsTest = FormationsFixture;

// The settings are written straight into slot 1 before the group is chosen, so each control can
// only get its value from the table. A second choice, of a group without a path, then shows that
// nothing of the first one lingers on the page.
TEST_F(GroupsTest, ChoosingAGroupShowsItsSettingsAndPilotsAndStoresNothing)
{
    addGroup(QStringLiteral("Red"), kFingerFour, {QStringLiteral("Leader")});
    addGroup(QStringLiteral("Blue"), kFormation2, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
             QStringLiteral("5003"));
    group(1).GrpSuspended = 1;
    group(1).GrpDirective = 3;
    group(1).GrpTOLandFlag = 2;
    group(1).GrpPilotIsAC = 1;
    // A copy by value, taken before the choice, so a handler that writes back while the controls
    // are being filled shows up as a difference.
    const GroupRecord before = group(1);

    chooseGroup(1);

    EXPECT_EQ(app().vars.gCurGroup, 1);
    EXPECT_EQ(f().cmbFormPattern.listIndex(), kFormation2);
    EXPECT_EQ(f().chkSuspend.value(), 1);
    EXPECT_EQ(f().cmbDirective.listIndex(), 3);
    EXPECT_EQ(f().cmbTakeoffFlag.listIndex(), 2);
    EXPECT_EQ(f().chkPilotIsAC.value(), 1);
    // The limit follows the pattern: six pilots for this one, four for the pattern of group 0
    // further down.
    EXPECT_EQ(app().vars.gMaxPilots, 6);
    EXPECT_EQ(page.groups.prevPatternIndex(), kFormation2);
    EXPECT_EQ(f().lblGroupID.caption(), QStringLiteral("6001"));
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(f().lstPilotName.selectedRows(), std::vector<int>{0});
    EXPECT_EQ(t.status->last().text, QStringLiteral("Assigned Path :5003"));
    EXPECT_TRUE(f().cmbFormPattern.enabled());
    EXPECT_TRUE(f().lstPilotName.enabled());
    EXPECT_TRUE(f().cmbSkill.enabled());
    // Showing the group's values ran their handlers with the events off: the table is as it was,
    // and the names did not follow an aircraft.
    EXPECT_EQ(group(1).GrpDirective, before.GrpDirective);
    EXPECT_EQ(group(1).GrpTOLandFlag, before.GrpTOLandFlag);
    // GrpPilotIsAC is 1 for this group, so this also shows that filling the check box does not
    // rename the pilots.
    EXPECT_EQ(pilot(1, 0).PilotName, QStringLiteral("A"));

    // Group 0 was added without a path string and its flag was left alone, so the status line, the
    // check box and the limit must all move away from the values group 1 put there.
    chooseGroup(0);
    EXPECT_EQ(t.status->last().text, QStringLiteral("Path Undefined..."));
    EXPECT_FALSE(f().chkPilotIsAC.value());
    EXPECT_EQ(app().vars.gMaxPilots, 4);
}

// A selected pattern's limit is compared with the number of pilots in the group. Six pilots do not
// fit a limit of 4, so the old pattern comes back and the box asks for 6 - 4 = 2 deletions. Three
// pilots in a pattern for three pass without any message, while two in a pattern for 25 pass with
// a line naming the new limit.
TEST_F(GroupsTest, APatternChangeIsCheckedAgainstThePilots)
{
    const QStringList six{"1", "2", "3", "4", "5", "6"};
    struct Case {
        const char* what;
        QStringList pilots;
        int from, to;
        // Equal to from when the pattern is refused or missing from the catalogue, and to to when
        // it is accepted.
        int expectPattern;
        int expectLimit;
        const char* message;  // the warning box, or nullptr
        const char* status;   // the red status line, or nullptr
    } cases[] = {
        {"fewer allowed than the group has", six, kFormation2, kFingerFour, kFormation2, 6,
         "WARNING: Only 4 Pilots may be assigned to [Finger Four] Pattern.\nThe Formation Pattern Setting will be "
         "reset to [English Formation 2]. Delete 2 Pilots and try again.",
         nullptr},
        {"more allowed", {"1", "2"}, kFingerFour, kCompact, kCompact, 25, nullptr,
         "Formation Pattern [B-17 Compact Formation] can contain a maximum of [25] Pilots."},
        {"exactly as many", {"1", "2", "3"}, kFingerFour, kEnglishVic, kEnglishVic, 3, nullptr, nullptr},
        {"a pattern the catalogue lacks", {"1"}, kFingerFour, kBomberV, kFingerFour, 4, nullptr,
         "Formation Pattern [German Bomber V] is not in the catalogue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new mission for each case makes the added group slot 0 again. The gate is raised
        // afterwards because a selection made while gEventsOn is false stores nothing.
        NewMission(app());
        app().gates.gEventsOn = true;
        addGroup(QStringLiteral("G"), c.from, c.pilots);
        chooseGroup(0);
        // Choosing a group writes a status line of its own. The recorders are therefore emptied
        // and the timer stopped after the choice, so that what is checked below comes from the
        // pattern selection alone.
        t.messages->asked.clear();
        t.status->lines.clear();
        f().tmrStatus.setEnabled(false);

        f().cmbFormPattern.userSelect(c.to);

        EXPECT_EQ(f().cmbFormPattern.listIndex(), c.expectPattern);
        EXPECT_EQ(group(0).GrpPattern, c.expectPattern);
        EXPECT_EQ(app().vars.gMaxPilots, c.expectLimit);
        // The remembered pattern may move only with an accepted choice, because a later refusal
        // falls back to it.
        EXPECT_EQ(page.groups.prevPatternIndex(), c.expectPattern);
        if (c.message) {
            ASSERT_EQ(t.messages->asked.size(), 1u);
            EXPECT_EQ(t.messages->asked[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("*** Maximum Exceeded ***"));
            EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(t.messages->asked.empty());
        }
        if (c.status) {
            EXPECT_EQ(t.status->last().text, QString::fromUtf8(c.status));
            EXPECT_EQ(t.status->last().colour, kRed);
        } else {
            EXPECT_TRUE(t.status->lines.empty());
        }
        // Only the second case has a limit of 25, so only there must the timer run. The missing
        // pattern also paints a red line but leaves the timer off.
        EXPECT_EQ(f().tmrStatus.enabled(), c.expectLimit == 25);
        // The pilots stay, whatever the pattern.
        EXPECT_EQ(f().lstPilotName.count(), c.pilots.size());
    }
    // The warning repaint comes back in the normal colour two seconds later.
    EXPECT_EQ(f().StatusMsg, QStringLiteral("Formation Pattern [B-17 Compact Formation] can contain a maximum of [25] Pilots."));
}

TEST_F(GroupsTest, ARefusedPatternReturnsToTheGroupsLastAcceptedOne)
{
    addGroup(QStringLiteral("Six"), kFormation2, {"1", "2", "3", "4", "5", "6"});
    addGroup(QStringLiteral("Two"), kCompact, {"1", "2"});
    chooseGroup(1);
    // Makes the latest accepted pattern belong to group 1, so a fallback shared between the groups
    // would name the wrong one after the switch to group 0.
    f().cmbFormPattern.userSelect(kFingerFour);  // accepted for two pilots
    chooseGroup(0);
    t.messages->asked.clear();
    // This pattern holds three pilots and the group has six, hence the three deletions asked for
    // in the message.
    f().cmbFormPattern.userSelect(kEnglishVic);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    // The group's own pattern is named, not the one chosen last for another group.
    EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral("reset to [English Formation 2]. Delete 3 Pilots and try again.")));
    EXPECT_EQ(group(0).GrpPattern, kFormation2);
    EXPECT_EQ(group(1).GrpPattern, kFingerFour);
    EXPECT_EQ(app().vars.gMaxPilots, 6);
}

TEST_F(GroupsTest, AStoredPatternThePageDoesNotOfferShowsNoRowAndAWarning)
{
    addGroup(QStringLiteral("From a file"), 40, {"1"});
    chooseGroup(0);
    EXPECT_EQ(f().cmbFormPattern.listIndex(), -1);
    // Merely showing a group must not overwrite a pattern number that has no row in the list; only
    // a selection by the user replaces it.
    EXPECT_EQ(group(0).GrpPattern, 40);
    EXPECT_EQ(app().vars.gMaxPilots, 12);
    EXPECT_EQ(t.status->last().colour, kRed);
    EXPECT_TRUE(t.status->last().text.contains(QStringLiteral("(40)")));
    // Choosing a pattern the page offers mends it.
    f().cmbFormPattern.userSelect(kFingerFour);
    EXPECT_EQ(group(0).GrpPattern, kFingerFour);
}

// Group 0 is never touched, so its directive 1 and flag 3 are the values a new group starts with,
// and a handler that wrote to the wrong slot would change them.
TEST_F(GroupsTest, SettingsAreStoredForTheChosenGroupOnlyAndOnlyWithEventsOn)
{
    addGroup(QStringLiteral("Red"), kFingerFour, {});
    addGroup(QStringLiteral("Blue"), kFingerFour, {});
    chooseGroup(1);
    f().chkSuspend.userToggle();
    f().cmbDirective.userSelect(4);
    f().cmbTakeoffFlag.userSelect(1);
    EXPECT_EQ(group(1).GrpSuspended, 1);
    EXPECT_EQ(group(1).GrpDirective, 4);
    EXPECT_EQ(group(1).GrpTOLandFlag, 1);
    EXPECT_EQ(group(0).GrpDirective, 1);
    EXPECT_EQ(group(0).GrpTOLandFlag, 3);

    // With the gate down the control still takes the selection, but the table must keep the 4
    // stored before.
    app().gates.gEventsOn = false;
    f().cmbDirective.userSelect(2);
    EXPECT_EQ(group(1).GrpDirective, 4);

    // Without groups nothing is stored, not even for slot 0.
    app().gates.gEventsOn = true;
    // The gate is raised again after the reset, so that the lack of a group, and not the gate, is
    // what stops the store.
    NewMission(app());
    app().gates.gEventsOn = true;
    f().cmbDirective.userSelect(3);
    f().cmbTakeoffFlag.userSelect(0);
    EXPECT_EQ(group(0).GrpDirective, 1);
    EXPECT_EQ(group(0).GrpTOLandFlag, 3);
}

// Five groups, the player in group 2; paths 0 to 4 last assigned to groups 0 to 4.
struct DeleteCase {
    const char* id;
    int deleted;
    QStringList names;
    // Expected PathGroup of paths 0 to 4 afterwards. The path of the deleted group falls back to 0
    // and higher group numbers drop by one: deleting group 2 turns 0, 1, 2, 3, 4 into 0, 1, 0, 2,
    // 3.
    std::vector<int> pathGroups;
    int playerGroup;  // -1 when the player went with its group
    // The row selected afterwards: the same index, which now holds the next group, or the new last
    // row when the last group was deleted.
    int chosen;
};

// Joins the page fixture with a parameter, so one test body runs for every position of the deleted
// group relative to the player's.
class GroupDeletion : public FormationsFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(GroupDeletion, ShiftsEveryGroupFieldThePilotsThePathsAndThePlayer)
{
    const DeleteCase& c = GetParam();
    const QStringList names{"G0", "G1", "G2", "G3", "G4"};
    for (int g = 0; g < 5; ++g) {
        addGroup(names[g], g % 3, {names[g] + QStringLiteral("a"), names[g] + QStringLiteral("b")},
                 QString::number(5000 + g));
        // Every value is derived from the slot number, so after the shift each field tells which
        // group it came from. A field left out of the move would keep its old number.
        group(g).GrpDirective = std::uint8_t(g);
        group(g).GrpPilotIsAC = std::uint8_t(g % 2);
        group(g).GrpTakeoffRwy = std::uint8_t(10 + g);
        app().mission.PathRec[std::size_t(g)].PathGroup = std::uint8_t(g);
    }
    // The player is recorded twice, as a flag on the pilot and as group and pilot numbers in vars.
    // Both must move together when groups shift.
    pilot(2, 1).PilotIsPlayer = 1;
    app().vars.gPlayerSet = true;
    app().vars.gPlayerGroup = 2;
    app().vars.gPlayerPilot = 1;
    chooseGroup(c.deleted);

    f().btnDeleteGroup.userClick();

    EXPECT_EQ(Texts(f().lstGroupName), c.names);
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        // Maps a slot to the group that should now be in it. With group 1 deleted, slot 0 keeps
        // group 0 while slots 1, 2 and 3 take groups 2, 3 and 4.
        const int from = g < c.deleted ? g : g + 1;
        EXPECT_EQ(group(g).GrpDirective, from);
        EXPECT_EQ(group(g).GrpPilotIsAC, from % 2);
        EXPECT_EQ(group(g).GrpTakeoffRwy, 10 + from);
        EXPECT_EQ(group(g).GrpPathStr, QString::number(5000 + from));
        EXPECT_EQ(pilot(g, 0).PilotName, names[from] + QStringLiteral("a"));
    }
    // The slot the last group left is empty again.
    EXPECT_TRUE(group(4).GrpPathStr.isEmpty());
    // 1 is the starting directive of an unused slot; a leftover of the old last group would read
    // 4.
    EXPECT_EQ(group(4).GrpDirective, 1);
    EXPECT_TRUE(pilot(4, 0).PilotName.isEmpty());
    std::vector<int> pathGroups;
    for (int p = 0; p < 5; ++p)
        pathGroups.push_back(app().mission.PathRec[std::size_t(p)].PathGroup);
    EXPECT_EQ(pathGroups, c.pathGroups);

    EXPECT_EQ(app().vars.gPlayerGroup, c.playerGroup);
    EXPECT_EQ(app().vars.gPlayerSet, c.playerGroup >= 0);
    if (c.playerGroup >= 0) {
        // Only the group number shifts; the player's place inside the group stays the same.
        EXPECT_EQ(app().vars.gPlayerPilot, 1);
        EXPECT_EQ(pilot(c.playerGroup, 1).PilotIsPlayer, 1);
    } else {
        EXPECT_EQ(app().vars.gPlayerPilot, -1);
    }
    // The list row and gCurGroup have to agree, and the pilot list must be filled again from the
    // group that moved into the chosen slot.
    EXPECT_EQ(f().lstGroupName.listIndex(), c.chosen);
    EXPECT_EQ(app().vars.gCurGroup, c.chosen);
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{c.names[c.chosen] + "a", c.names[c.chosen] + "b"}));
    EXPECT_TRUE(f().btnGroupName.enabled());
}

// The player sits in group 2, so the cases delete below, at and above it, and at the end of the
// list. Deleting group 1 pulls the player down to 1, deleting group 2 removes the player, and
// deleting group 3 or 4 leaves the number at 2.
INSTANTIATE_TEST_SUITE_P(
    GroupsTest, GroupDeletion,
    ::testing::Values(DeleteCase{"BeforeThePlayersGroup", 1, {"G0", "G2", "G3", "G4"}, {0, 0, 1, 2, 3}, 1, 1},
                      DeleteCase{"ThePlayersGroup", 2, {"G0", "G1", "G3", "G4"}, {0, 1, 0, 2, 3}, -1, 2},
                      DeleteCase{"AfterThePlayersGroup", 3, {"G0", "G1", "G2", "G4"}, {0, 1, 2, 0, 3}, 2, 3},
                      DeleteCase{"TheLastGroup", 4, {"G0", "G1", "G2", "G3"}, {0, 1, 2, 3, 0}, 2, 3}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.id); });

// With a full table the last slot has no successor to copy from, so it has to be emptied rather
// than filled from beyond the end.
TEST_F(GroupsTest, DeletingWithAllSeventeenSlotsInUseEmptiesTheLastSlot)
{
    // The modulo gives group 16 the path 5000 while group 15 has 5015, so slot 15 shows clearly
    // which of the two it holds after the shift.
    for (int g = 0; g < kGroupSlots; ++g)
        addGroup(QStringLiteral("G%1").arg(g), kFingerFour, {QStringLiteral("P%1").arg(g)}, QString::number(5000 + g % 16));
    chooseGroup(0);
    f().btnDeleteGroup.userClick();
    EXPECT_EQ(f().lstGroupName.count(), 16);
    EXPECT_EQ(group(15).GrpPathStr, QStringLiteral("5000"));  // the old group 16
    EXPECT_EQ(pilot(15, 0).PilotName, QStringLiteral("P16"));
    EXPECT_TRUE(group(16).GrpPathStr.isEmpty());
    EXPECT_TRUE(pilot(16, 0).PilotName.isEmpty());

    // Sixteen groups remain, so row 15 is now the last one and the selection has to step back to
    // 14.
    chooseGroup(15);
    f().btnDeleteGroup.userClick();
    EXPECT_EQ(f().lstGroupName.listIndex(), 14);
    EXPECT_EQ(app().vars.gCurGroup, 14);
}

TEST_F(GroupsTest, DeletingTheOnlyGroupDisablesTheGroupAndPilotControls)
{
    addGroup(QStringLiteral("Alone"), kFingerFour, {QStringLiteral("P")});
    chooseGroup(0);
    // Shown beforehand, so that the deletion has something to hide.
    f().fraWPSelect.show();
    f().btnDeleteGroup.userClick();
    EXPECT_EQ(f().lstGroupName.count(), 0);
    EXPECT_FALSE(f().cmbFormPattern.enabled());
    EXPECT_FALSE(f().btnDeleteGroup.shown());
    EXPECT_FALSE(f().lstPilotName.enabled());
    EXPECT_FALSE(f().cmbSkill.enabled());
    EXPECT_FALSE(f().fraWPSelect.shown());
    // The one control checked here that must stay enabled when no group is left.
    EXPECT_TRUE(f().btnGroupName.enabled());
}

TEST_F(GroupsTest, RightButtonPreviewShowsTheGroupsFirstPathBesideTheListAndPutsEverythingBack)
{
    // Fixed positions for the frame, the list and the map, because the expected place of the
    // preview is computed from them and the map must later return to exactly this spot.
    f().fraGroupInfo.move(90, 450, 9210, 2640);
    f().lstGroupName.move(120, 300, 2250, 2220);
    f().mapWayPoints.move(75, 420, 5010, 4890);
    // Only group 2 gets a path string, and it names two paths, so the test can tell that the first
    // one is shown.
    for (int g = 0; g < 6; ++g)
        addGroup(QStringLiteral("G%1").arg(g), kFingerFour, {}, g == 2 ? QStringLiteral("5003:50,5000:50") : QString());
    // Rows are 190 high and counted from the top visible one. A press at y 210 is on visible row
    // 1, which is group 3 here, and one at y 20 is on group 2.
    f().lstGroupName.setTopIndex(2);
    app().vars.gOverlayOn = true;
    f().optColor.choose(0);

    // A group without a path: nothing, not even the sound.
    f().lstGroupName.userMouseDown({2, 0, 300, 190 * 1 + 20});
    EXPECT_TRUE(shownPaths.empty());
    EXPECT_EQ(plays(2), 0);

    // The first visible row of the scrolled list is group 2.
    f().lstGroupName.userMouseDown({2, 0, 300, 20});
    EXPECT_EQ(f().lstGroupName.listIndex(), 2);
    EXPECT_EQ(app().vars.gCurGroup, 2);
    // 5003 stands for path 3; the second entry, 5000, is not drawn.
    EXPECT_EQ(shownPaths, std::vector<int>{3});
    // Frame, list and pointer offsets add up to 510, which puts the map beside the pointer in the
    // coordinates of the page. Its top is that of the frame.
    EXPECT_EQ(f().mapWayPoints.left(), 90 + 120 + 300);
    EXPECT_EQ(f().mapWayPoints.top(), 450);
    EXPECT_EQ(f().mapWayPoints.width(), 5010);
    EXPECT_TRUE(f().mapWayPoints.shown());
    EXPECT_GT(f().mapWayPoints.zOrder(), 0);
    // The overlay is off only while the preview lasts; the release below has to turn it on again.
    EXPECT_FALSE(app().vars.gOverlayOn);
    EXPECT_EQ(t.status->last().text, QStringLiteral("Assigned Path :5003:50,5000:50"));
    EXPECT_EQ(plays(2), 1);

    // Let go far below the rows: the press is ended all the same.
    f().lstGroupName.userMouseUp({2, 0, 300, 99999});
    EXPECT_EQ(f().mapWayPoints.left(), 75);
    EXPECT_EQ(f().mapWayPoints.top(), 420);
    EXPECT_FALSE(f().mapWayPoints.shown());
    EXPECT_TRUE(app().vars.gOverlayOn);
    // The path shown stays current, with its button on.
    EXPECT_EQ(app().vars.gCurPath, 3);
    // The colour button was on 0 before the press, so 3 shows that this choice, unlike the map's
    // position, is not undone.
    EXPECT_EQ(f().optColor.chosen(), 3);
    EXPECT_EQ(plays(1), 1);

    // A second release restores nothing twice.
    f().lstGroupName.userMouseUp({2, 0, 300, 20});
    // The first release must end the preview state, otherwise this one would play the sound again.
    EXPECT_EQ(plays(1), 1);
}

TEST_F(GroupsTest, ALeftPressOnAGroupClicksAndAPressBelowTheRowsIsSilent)
{
    addGroup(QStringLiteral("G"), kFingerFour, {});
    f().lstGroupName.userMouseDown({1, 0, 100, 50});
    EXPECT_EQ(plays(2), 1);
    // With one group, y 950 is five rows down and past the end. Neither button may select, preview
    // or play anything there, so the count stays at 1.
    f().lstGroupName.userMouseDown({1, 0, 100, 190 * 5});
    f().lstGroupName.userMouseDown({2, 0, 100, 190 * 5});
    EXPECT_EQ(plays(2), 1);
    EXPECT_TRUE(shownPaths.empty());
}

TEST_F(GroupsTest, ChoosingAGroupWhileTheNameDialogIsOpenOffersItsName)
{
    addGroup(QStringLiteral("Red"), kFingerFour, {});
    addGroup(QStringLiteral("Blue"), kFingerFour, {});
    chooseGroup(0);
    f().lstGroupName.userDoubleClick();
    ASSERT_TRUE(app().vars.gNameDlgOpen);
    EXPECT_EQ(page.names.txtNewRecord.text(), QStringLiteral("Red"));
    // The dialog stays open across the choice and its text has to follow the newly chosen group.
    chooseGroup(1);
    EXPECT_EQ(page.names.txtNewRecord.text(), QStringLiteral("Blue"));
}

}  // namespace
