#include "state/mission.h"
#include "state/status.h"

#include "support/recorders.h"

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::TestApp;

namespace {

// Fills the slots of one group from 0 upwards and leaves slots beyond the list as they were. The
// type number encodes the place of origin, 100 + group * 10 + slot, so group 3 slot 0 gets 130 and
// a record can still be recognised after it has moved. The indexes are not checked here, so the
// group and the list must fit the table.
void addPilots(App& app, int group, std::initializer_list<const char*> names)
{
    int p = 0;
    for (const char* n : names) {
        auto& pilot = app.mission.PilotRec[std::size_t(group)][std::size_t(p)];
        pilot.PilotName = QString::fromLatin1(n);
        pilot.PilotACType = std::int16_t(100 + group * 10 + p);
        pilot.PilotSkill = 2;
        ++p;
    }
}

// Returns a reference into the live record, so a call made after a delete shows what has moved
// into that slot.
const QString& name(const App& app, int g, int p)
{
    return app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotName;
}

}  // namespace

TEST(ResetMissionData, EmptiesEveryTableToANewMission)
{
    TestApp t;
    App& app = t.app;
    for (int s = 0; s < 20; ++s) {
        auto& gu = app.mission.GroundUnitRec[std::size_t(s)];
        gu.GULat = "N50 00.0000";
        gu.GUMapX = 12;
        gu.GURotation = 45;
        gu.GUScored = 2;
    }
    app.mission.WaypointRec[3][2].WPWarp = 1;
    app.mission.WaypointRec[3][0].WPAlt = 777;
    app.mission.GroupRec[5].GrpTOLandFlag = 2;
    app.mission.PilotRec[4][3].PilotName = "Smith";

    ResetMissionData(app);

    for (const auto& gu : app.mission.GroundUnitRec) {
        EXPECT_TRUE(gu.GULat.isEmpty());
        EXPECT_EQ(gu.GUMapX, 0);
        EXPECT_EQ(gu.GURotation, 0);
        EXPECT_EQ(gu.GUScored, 1);
    }
    for (int s = 1; s < kPointSlots; ++s) {
        const auto& w0 = app.mission.WaypointRec[0][std::size_t(s)];
        EXPECT_EQ(w0.WPShowOnMap, 1);
        EXPECT_EQ(w0.WPWarp, 1);
        EXPECT_EQ(w0.WPIsCAP, s == 1 ? 1 : 0);
        const auto& w3 = app.mission.WaypointRec[3][std::size_t(s)];
        EXPECT_EQ(w3.WPShowOnMap + w3.WPWarp + w3.WPIsCAP, 0);
    }
    EXPECT_EQ(app.mission.WaypointRec[0][0].WPAlt, 4000);
    EXPECT_EQ(app.mission.WaypointRec[0][0].WPSpeed, 400);
    EXPECT_EQ(app.mission.WaypointRec[3][0].WPAlt, 777);  // other start points are left alone
    for (int g = 0; g < kGroupSlots; ++g) {
        EXPECT_EQ(app.mission.GroupRec[std::size_t(g)].GrpTOLandFlag, g == 0 ? 3 : 0);
        EXPECT_EQ(app.mission.GroupRec[std::size_t(g)].GrpDirective, 1);
        for (const auto& p : app.mission.PilotRec[std::size_t(g)]) {
            EXPECT_TRUE(p.PilotName.isEmpty());
            EXPECT_EQ(p.PilotSkill, 255);
            EXPECT_EQ(p.PilotLevel, 255);
            EXPECT_EQ(p.PilotDamage, 255);
            EXPECT_EQ(p.PilotACType, 255);
        }
    }
    for (const auto& path : app.mission.PathRec) {
        EXPECT_EQ(path.PathStartRwy, kNoRunway);
        EXPECT_EQ(path.PathEndRwy, kNoRunway);
        EXPECT_EQ(path.PathWPCount, 0);
    }
    EXPECT_EQ(app.vars.gMaxPilots, 12);
    EXPECT_EQ(app.vars.gPlayerGroup, -1);
    EXPECT_EQ(app.vars.gPlayerPilot, -1);
    EXPECT_TRUE(app.gates.gWPEventsOn);
    EXPECT_EQ(app.vars.gActiveMap, &app.frm.mapWayPoints);
    EXPECT_EQ(app.vars.gPointsList, &app.frm.lstPoints);
}

TEST(ResetMissionData, SetsTheChoiceBoxesThroughTheirHandlers)
{
    TestApp t;
    App& app = t.app;
    auto& f = app.frm;
    // The boxes start away from their reset values, so the reset has a real change to make in each
    // of them. The runway box needs an item first, to have a row 0 to select.
    f.cmbDirective.setListIndex(3);
    f.cmbRunways.addItem("Biggin Hill");
    f.cmbRunways.setListIndex(0);
    f.chkPilotIsAC.setValue(1);
    f.lstPointsExtended.show();
    // The handlers are attached after the boxes have been set up, so the list holds only what the
    // reset itself triggers.
    QStringList ran;
    auto wired102 = f.cmbDirective.onClick([&] { ran << "cmbDirective"; });
    auto wired103 = f.chkPilotIsAC.onClick([&] { ran << "chkPilotIsAC"; });
    auto wired104 = f.cmbRunways.onClick([&] { ran << "cmbRunways"; });

    ResetMissionData(app);

    EXPECT_EQ(f.cmbSelectMap.listIndex(), 0);
    EXPECT_EQ(f.cmbGUMap.listIndex(), 0);
    EXPECT_EQ(f.optColor.chosen(), 0);
    EXPECT_EQ(f.cmbDirective.listIndex(), 1);
    EXPECT_EQ(f.cmbRunways.listIndex(), -1);
    EXPECT_EQ(f.chkPilotIsAC.value(), 0);
    EXPECT_FALSE(f.lstPointsExtended.shown());
    // The order is part of the check: the directive handler runs first, then the runway handler,
    // then the pilot one, once each.
    EXPECT_EQ(ran, QStringList({"cmbDirective", "cmbRunways", "chkPilotIsAC"}));
    // Group 0's flag is set after the boxes, so no handler can overwrite it.
    EXPECT_EQ(app.mission.GroupRec[0].GrpTOLandFlag, 3);
}

TEST(NewMission, ClearsListsAndAlwaysRunsTheFirstPathChoice)
{
    TestApp t;
    App& app = t.app;
    auto& f = app.frm;
    // The first option is already chosen before the call, which is the case where choosing it
    // again would be no change.
    f.optColor.choose(0);
    f.lstGroupName.addItem("Red");
    f.lstPilotName.addItem("Smith");
    f.lstGUAdded.addItem("01. Farm", 3);
    f.lstPoints.addItem("01. N50 00.00 W001 00.00");
    app.vars.gPlayerSet = true;
    app.vars.gLastPath = 4;
    app.vars.gGUSlotCount = 3;
    std::vector<int> chosen;
    auto wired134 = f.optColor.onClick([&](int i) { chosen.push_back(i); });

    NewMission(app);

    // The choice goes to 15 and then back to 0. This detour makes the handler run for option 0
    // even though 0 was selected at the start.
    EXPECT_EQ(chosen, (std::vector<int>{15, 0}));
    // Counts cannot be negative, so a sum of 0 means that all four lists are empty.
    EXPECT_EQ(f.lstGroupName.count() + f.lstPilotName.count() + f.lstGUAdded.count() + f.lstPoints.count(), 0);
    EXPECT_FALSE(app.vars.gPlayerSet);
    EXPECT_EQ(app.vars.gLastPath, 0);
    EXPECT_EQ(app.vars.gGUSlotCount, 0);
    EXPECT_FALSE(f.btnSetWaypoints.enabled());
    EXPECT_TRUE(f.btnGroupName.enabled());
    EXPECT_FALSE(f.cmbFormPattern.enabled());
    EXPECT_FALSE(f.btnDeleteGroup.shown());
    EXPECT_FALSE(f.cmbSkill.enabled());
    EXPECT_FALSE(f.lstPilotName.enabled());
    EXPECT_EQ(f.lblAC.caption(), "*Undefined*");
    EXPECT_EQ(f.lblAirfield.caption(), "*Undefined*");
}

TEST(SetMissionDefaults, DefaultTexts)
{
    TestApp t;
    App& app = t.app;
    app.vars.gUserName = "Jan";
    SetMissionDefaults(app);
    auto& f = app.frm;
    EXPECT_EQ(f.txtSummary.text(), "This Mission was created with Plotar Version 3.0.1 by: Varnel");
    EXPECT_EQ(f.txtObjective.text(), "2 d bug ME");
    EXPECT_EQ(f.txtTitle.text(), "Jan's Mission");
    EXPECT_EQ(f.txtType.text(), "Plotar");
    EXPECT_EQ(f.txtTip.text(), "Stay Alive");
    EXPECT_EQ(f.txtPctReqd.text(), "50");
    // The date and time come from the test clock. The year shown ends in 40 whatever the clock's
    // year is, by the rule tested in DefaultDateText.
    EXPECT_EQ(f.txtDate.text(), "06/28/2040");
    EXPECT_EQ(f.txtTime.text(), "09:05");

    // An empty user name is not replaced by another word; the title then begins with the
    // apostrophe. Moving the clock shows that the time is read anew at each call.
    app.vars.gUserName.clear();
    t.clock->time = QDateTime(QDate(2026, 1, 1), QTime(17, 45));
    SetMissionDefaults(app);
    EXPECT_EQ(f.txtTitle.text(), "'s Mission");
    EXPECT_EQ(f.txtTime.text(), "17:45");
}

TEST(DefaultDateText, ReplacesTheYearsLastDigitsAndPadsFields)
{
    struct Case {
        QDate date;
        const char* format;
        const char* expected;
    };
    // The last two digits of the year become 40 and the century stays, so 1999 gives 1940 and 2026
    // gives 2040. Numeric formats that end with the year keep their field order and separator,
    // with day and month padded to two digits. The other formats here fall back to month/day/year
    // with slashes.
    const Case cases[] = {
        {QDate(1999, 12, 31), "M/d/yyyy", "12/31/1940"},
        {QDate(1999, 1, 5), "M/d/yyyy", "01/05/1940"},
        {QDate(2000, 1, 5), "M/d/yyyy", "01/05/2040"},
        {QDate(1999, 6, 28), "dd/MM/yyyy", "28/06/1940"},
        {QDate(2026, 6, 2), "M/d/yy", "06/02/2040"},  // a two-digit year format still gives four digits
        {QDate(2026, 6, 28), "dd.MM.yy", "28.06.2040"},
        {QDate(2026, 6, 28), "yyyy-MM-dd", "06/28/2040"},  // the year must come last for the rule
        // Names of months or days are no digits: the C locale's short date, and a long one.
        {QDate(2026, 12, 19), "d MMM yyyy", "12/19/2040"},
        {QDate(2026, 12, 19), "dddd, d. MMMM yyyy", "12/19/2040"},
        {QDate(2026, 12, 19), "d 'de' MMMM 'de' yyyy", "12/19/2040"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultDateText(c.date, QString::fromLatin1(c.format)), QString::fromLatin1(c.expected))
            << c.format << " " << c.date.toString().toStdString();
}

TEST(DeleteGroupData, MovesLaterGroupsDownAndEmptiesTheLast)
{
    TestApp t;
    App& app = t.app;
    ResetMissionData(app);
    for (int g = 0; g < 5; ++g)
        addPilots(app, g, {"a", "b"});
    // The first pilots of groups 3 and 4 get names of their own, because the shared names "a" and
    // "b" could not show which group has moved where.
    app.mission.PilotRec[3][0].PilotName = "g3";
    app.mission.PilotRec[4][0].PilotName = "g4";

    DeleteGroupData(app, 2);

    EXPECT_EQ(name(app, 2, 0), "g3");
    EXPECT_EQ(name(app, 3, 0), "g4");
    // 130 is the type number given to group 3 slot 0, so the whole record has moved down and not
    // the name alone.
    EXPECT_EQ(app.mission.PilotRec[2][0].PilotACType, 130);
    // Group 4 has taken over the empty group 5, so no second copy of "g4" stays behind.
    EXPECT_TRUE(name(app, 4, 0).isEmpty());
    EXPECT_TRUE(name(app, 16, 0).isEmpty());

    // Deleting the last group leaves nothing to move down, so its pilots can only disappear by
    // being emptied. Two names show that this goes beyond the first slot.
    addPilots(app, 16, {"x", "y"});
    DeleteGroupData(app, 16);
    EXPECT_TRUE(name(app, 16, 0).isEmpty());
    EXPECT_TRUE(name(app, 16, 1).isEmpty());
    EXPECT_EQ(app.mission.PilotRec[16][0].PilotSkill, 0);  // emptied to 0, not the reset's 255
}

TEST(DeletePilotData, ClosesTheGapIncludingAFullGroup)
{
    TestApp t;
    App& app = t.app;
    ResetMissionData(app);
    addPilots(app, 1, {"a", "b", "c"});
    DeletePilotData(app, 1, 0);
    EXPECT_EQ(name(app, 1, 0), "b");
    EXPECT_EQ(name(app, 1, 1), "c");
    EXPECT_TRUE(name(app, 1, 2).isEmpty());

    DeletePilotData(app, 1, 1);  // the last pilot
    EXPECT_EQ(name(app, 1, 0), "b");
    EXPECT_TRUE(name(app, 1, 1).isEmpty());

    // Every slot is filled with its own index as its name. After slot 5 is deleted, each later
    // slot p holds the name p + 1: slot 19 shows "20", and slot 20, with nothing above it to copy,
    // must be emptied.
    for (int p = 0; p < kPilotSlots; ++p)
        app.mission.PilotRec[2][std::size_t(p)].PilotName = QString::number(p);
    DeletePilotData(app, 2, 5);
    EXPECT_EQ(name(app, 2, 5), "6");
    EXPECT_EQ(name(app, 2, 19), "20");
    EXPECT_TRUE(name(app, 2, 20).isEmpty());
}

TEST(PlayerIndexes, FollowThePlayersPilotThroughDeletes)
{
    TestApp t;
    App& app = t.app;
    ResetMissionData(app);
    addPilots(app, 0, {"a"});
    addPilots(app, 1, {"b"});
    addPilots(app, 2, {"c", "d", "player"});
    // The player is recorded in several places at once: the pilot's own flag, the two indexes,
    // gPlayerSet and the check box. They are set together here so that the deletes start from a
    // consistent state.
    auto makePlayer = [&](int g, int p) {
        app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotIsPlayer = 1;
        app.vars.gPlayerGroup = std::int16_t(g);
        app.vars.gPlayerPilot = std::int16_t(p);
        app.vars.gPlayerSet = true;
        app.frm.chkPlayer.setValue(1);
    };
    makePlayer(2, 2);

    // The player's group moves from 2 to 1 and the index must follow. Looking up the name through
    // the indexes proves that they still point at the same pilot.
    DeleteGroupData(app, 0);
    EXPECT_EQ(app.vars.gPlayerGroup, 1);
    EXPECT_EQ(name(app, app.vars.gPlayerGroup, app.vars.gPlayerPilot), "player");

    // Group 1 now holds "c", "d" and "player". Removing "c" moves the player from slot 2 to slot
    // 1.
    DeletePilotData(app, 1, 0);
    EXPECT_EQ(app.vars.gPlayerPilot, 1);
    EXPECT_EQ(name(app, app.vars.gPlayerGroup, app.vars.gPlayerPilot), "player");
    EXPECT_TRUE(app.vars.gPlayerSet);

    DeletePilotData(app, 1, 2);  // after the player: nothing moves
    EXPECT_EQ(app.vars.gPlayerPilot, 1);

    // Deleting the player's own pilot or group clears the player.
    DeletePilotData(app, 1, 1);
    EXPECT_FALSE(app.vars.gPlayerSet);
    EXPECT_EQ(app.frm.chkPlayer.value(), 0);
    EXPECT_EQ(app.vars.gPlayerGroup, -1);

    // Group 0 now holds what was group 1 at the start, so slot 0 is an occupied pilot when it
    // becomes the player.
    makePlayer(0, 0);
    DeleteGroupData(app, 0);
    EXPECT_FALSE(app.vars.gPlayerSet);
    EXPECT_EQ(app.frm.chkPlayer.value(), 0);
    EXPECT_EQ(app.vars.gPlayerPilot, -1);
}

TEST(StatusLine, ShowsTextInItsColour)
{
    TestApp t;
    ShowStatus(t.app, "Select a group first", kRed);
    // An empty text is recorded like any other line, so showing it is the way to blank the status
    // line.
    ShowStatus(t.app, QString(), kButtonText);
    ASSERT_EQ(t.status->lines.size(), 2u);
    EXPECT_EQ(t.status->lines[0].colour, 255u);
    EXPECT_EQ(t.status->lines[1].colour, 0x80000012u);
    EXPECT_TRUE(t.status->last().text.isEmpty());
}

TEST(ConfirmExit, AsksOnlyForTheWindowsOwnClose)
{
    TestApp t;
    // The answers are handed out in order, one for each question asked. The result is true when
    // closing must be stopped.
    t.messages->answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_TRUE(ConfirmExit(t.app, 0));   // No keeps the program running
    EXPECT_FALSE(ConfirmExit(t.app, 0));  // Yes lets it close
    for (int mode : {1, 2, 3, 4})
        EXPECT_FALSE(ConfirmExit(t.app, mode));
    // Six calls were made but only two questions asked, so modes 1 to 4 let the program close
    // without a word.
    ASSERT_EQ(t.messages->asked.size(), 2u);
    EXPECT_EQ(t.messages->asked[0].text, "Are you sure you want to exit?");
    EXPECT_EQ(t.messages->asked[0].title, "Exit Plotar");
    EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Question);
}

TEST(MessageScreen, ShowsAndLetsTheWindowPaint)
{
    TestApp t;
    ShowMessageScreen(t.app, "Loading Mission File...");
    HideMessageScreen(t.app);
    // Pending events are processed between show and hide, so that the text gets painted before the
    // caller starts its long work.
    EXPECT_EQ(t.messageScreen->events, QStringList({"show:Loading Mission File...", "process", "hide"}));
}

TEST(GroundSlots, RowTextAndDatumOfAPlacedLayout)
{
    // Slots count from 0 but the rows shown to the user count from 1, padded to two digits.
    EXPECT_EQ(GroundSlotRowText(0, "Farm"), "01. Farm");
    EXPECT_EQ(GroundSlotRowText(9, "Radar Station"), "10. Radar Station");
    // The datum packs two values as (airfield + 1) * 10000 + ID, here 3 * 10000 + 12. With
    // airfield -1 the first part is 0 and the bare ID remains.
    EXPECT_EQ(GroundSlotDatum(12, 2), 30012);  // ID 12 at the third airfield
    EXPECT_EQ(GroundSlotDatum(12, -1), 12);
}

TEST(GroundSlots, DatumSplitsBackIntoIdAndAirfield)
{
    // The extremes of the id range, at no airfield, the first and a late one.
    for (const std::int32_t id : {1, 12, 9999}) {
        for (const int airfield : {-1, 0, 41}) {
            const std::int32_t datum = GroundSlotDatum(id, airfield);
            SCOPED_TRACE(datum);
            EXPECT_EQ(IsAirfieldDatum(datum), airfield >= 0);
            EXPECT_EQ(LayoutIdOf(datum), id);
            EXPECT_EQ(LayoutAirfieldOf(datum), airfield >= 0 ? std::optional<int>(airfield) : std::nullopt);
        }
    }
}
