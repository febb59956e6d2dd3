// The pilot half of the Formations page: edits of several selected pilots, the player flag,
// points marks, names following the aircraft, the automatic directive, the filters and deleting.

#include "formationsfixture.h"

using namespace plotar;
using namespace plotar::test;

namespace {

class PilotsTest : public FormationsFixture {
protected:
    void SetUp() override
    {
        FormationsFixture::SetUp();
        addGroup(QStringLiteral("Red"), kFormation2, {"P0", "P1", "P2", "P3"});
        addGroup(QStringLiteral("Blue"), kFingerFour, {"Q0", "Q1"});
        for (int p = 0; p < 4; ++p) {
            pilot(0, p).PilotSkill = 1;
            pilot(0, p).PilotACType = 1;
        }
        chooseGroup(0);
    }
    void selectPilots(const std::vector<int>& rows, int caret) { f().lstPilotName.userSetSelection(rows, caret); }
};

TEST_F(PilotsTest, EditsApplyToEverySelectedPilot)
{
    selectPilots({1, 2, 3}, 3);
    f().cmbSkill.userSelect(2);
    f().cmbLevel.userSelect(1);
    f().cmbDamage.userSelect(2);
    f().cmbMovingType.userSelect(aircraftRow(101));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(pilot(0, p).PilotSkill, 2);
        EXPECT_EQ(pilot(0, p).PilotLevel, 1);
        EXPECT_EQ(pilot(0, p).PilotDamage, 2);
        EXPECT_EQ(pilot(0, p).PilotACType, 101);
    }
    EXPECT_EQ(pilot(0, 0).PilotSkill, 1);
    EXPECT_EQ(pilot(0, 0).PilotACType, 1);
    EXPECT_EQ(pilot(1, 0).PilotACType, kUnset);
}

TEST_F(PilotsTest, ShowingAPilotShowsItsValuesAndAnUnsetOneTakesTheBox)
{
    pilot(0, 2).PilotSkill = 4;
    pilot(0, 2).PilotACType = 106;
    pilot(0, 2).PilotPoints = 1;
    f().cmbLevel.userSelect(2);  // pilot 0's level, shown in the box
    f().lstPilotName.userSelect(2);
    EXPECT_EQ(app().vars.gCurPilot, 2);
    EXPECT_EQ(f().cmbSkill.listIndex(), 4);
    EXPECT_EQ(f().cmbMovingType.selectedText(), QStringLiteral("Ju87b"));
    EXPECT_EQ(f().chkPoints.value(), 1);
    EXPECT_EQ(f().lblBombs.caption(), QStringLiteral("1543"));
    // Its level was unset: it takes the level the box shows.
    EXPECT_EQ(pilot(0, 2).PilotLevel, 2);
    // Showing stored nothing else: the points box was set with the events off.
    EXPECT_EQ(pilot(0, 2).PilotName, QStringLiteral("P2"));
}

TEST_F(PilotsTest, TheAircraftGoesToThePilotsOnlyByTheUsersChoice)
{
    selectPilots({0, 1}, 1);
    // Filling the box from code selects the pilot's aircraft again; no pilot changes.
    FillAircraftCombo(app(), 1, 3);
    f().cmbMovingType.setListIndex(0);
    EXPECT_EQ(pilot(0, 0).PilotACType, 1);
    EXPECT_EQ(pilot(0, 1).PilotACType, 1);
    f().cmbMovingType.userSelect(aircraftRow(106));
    EXPECT_EQ(pilot(0, 0).PilotACType, 106);
    EXPECT_EQ(pilot(0, 1).PilotACType, 106);
}

TEST_F(PilotsTest, ThePlayerFlagNamesOnePilotOfTheMission)
{
    // Ticked on pilot 1 of Red.
    f().lstPilotName.userSelect(1);
    f().chkPlayer.userToggle();
    EXPECT_TRUE(app().vars.gPlayerSet);
    EXPECT_EQ(app().vars.gPlayerGroup, 0);
    EXPECT_EQ(app().vars.gPlayerPilot, 1);
    EXPECT_EQ(pilot(0, 1).PilotIsPlayer, 1);

    // Another pilot, here or in another group, cannot take it.
    f().lstPilotName.userSelect(2);
    EXPECT_FALSE(f().chkPlayer.enabled());
    EXPECT_EQ(f().chkPlayer.value(), 0);
    chooseGroup(1);
    EXPECT_FALSE(f().chkPlayer.enabled());
    EXPECT_EQ(app().vars.gPlayerPilot, 1);

    // The player's own pilot can give it up.
    chooseGroup(0);
    f().lstPilotName.userSelect(1);
    EXPECT_TRUE(f().chkPlayer.enabled());
    EXPECT_EQ(f().chkPlayer.value(), 1);
    f().chkPlayer.userToggle();
    EXPECT_FALSE(app().vars.gPlayerSet);
    EXPECT_EQ(app().vars.gPlayerGroup, -1);
    EXPECT_EQ(app().vars.gPlayerPilot, -1);
    EXPECT_EQ(pilot(0, 1).PilotIsPlayer, 0);

    // Then any pilot can.
    chooseGroup(1);
    EXPECT_TRUE(f().chkPlayer.enabled());
    f().lstPilotName.userSelect(1);
    f().chkPlayer.userToggle();
    EXPECT_EQ(app().vars.gPlayerGroup, 1);
    EXPECT_EQ(app().vars.gPlayerPilot, 1);
}

TEST_F(PilotsTest, TickingPlayerWithAnEmptyListChangesNothing)
{
    addGroup(QStringLiteral("Empty"), kFingerFour, {});
    chooseGroup(2);
    ASSERT_EQ(f().lstPilotName.count(), 0);
    f().chkPlayer.userToggle();
    EXPECT_EQ(f().chkPlayer.value(), 0);
    EXPECT_FALSE(app().vars.gPlayerSet);
    EXPECT_EQ(app().vars.gPlayerGroup, -1);
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(pilot(g, p).PilotIsPlayer, 0);
}

TEST_F(PilotsTest, AShiftRangeSelectionDisablesPlayer)
{
    selectPilots({0, 1, 2}, 2);
    EXPECT_TRUE(f().chkPlayer.enabled());
    f().lstPilotName.userMouseUp({1, 1, 100, 400});
    EXPECT_FALSE(f().chkPlayer.enabled());
}

TEST(PointsMark, PutsOnAndTakesOffTheStarsWithoutEmptyingAName)
{
    struct Case {
        const char* name;
        bool scores;
        const char* expect;
    } cases[] = {
        {"Tom", true, "*Tom*"},  {"*Tom*", true, "*Tom*"},  {"*Tom", true, "*Tom*"}, {"Tom*", true, "*Tom*"},
        {"*Tom*", false, "Tom"}, {"Tom", false, "Tom"},     {"*Tom", false, "Tom"},  {"**Tom**", false, "*Tom*"},
        {"*", true, "*"},        {"*", false, "*"},         {"**", false, "**"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsMarked(QString::fromUtf8(c.name), c.scores), QString::fromUtf8(c.expect))
            << c.name << (c.scores ? " on" : " off");
}

TEST_F(PilotsTest, PointsMarkTheSelectedPilotsAndStoreTheirPoints)
{
    f().lstPilotName.setItemText(2, QStringLiteral("*P2*"));
    pilot(0, 2).PilotName = QStringLiteral("*P2*");
    selectPilots({1, 2}, 2);
    f().chkPoints.userToggle();
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"P0", "*P1*", "*P2*", "P3"}));
    EXPECT_EQ(pilot(0, 1).PilotName, QStringLiteral("*P1*"));
    EXPECT_EQ(pilot(0, 1).PilotPoints, 1);
    EXPECT_EQ(pilot(0, 2).PilotPoints, 1);
    EXPECT_EQ(pilot(0, 0).PilotPoints, 0);
    f().chkPoints.userToggle();
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"P0", "P1", "P2", "P3"}));
    EXPECT_EQ(pilot(0, 2).PilotName, QStringLiteral("P2"));
    EXPECT_EQ(pilot(0, 2).PilotPoints, 0);
}

TEST_F(PilotsTest, NamesFollowTheAircraftWithThePointsMark)
{
    {
        GateGuard showing(app().gates.gEventsOn, false);
        f().chkPoints.setValue(1);  // shown, as for a scoring pilot
    }
    f().chkPilotIsAC.userToggle();
    EXPECT_EQ(group(0).GrpPilotIsAC, 1);
    const QStringList spit(4, QStringLiteral("*Spitfire1*"));
    EXPECT_EQ(Texts(f().lstPilotName), spit);
    EXPECT_EQ(pilot(0, 3).PilotName, QStringLiteral("*Spitfire1*"));
    EXPECT_EQ(f().lstPilotName.listIndex(), 0);
    EXPECT_EQ(plays(1), 1);

    // A later choice of aircraft renames them again, with the mark the box shows then: that of
    // pilot 0, shown again after the renaming.
    f().cmbMovingType.userSelect(aircraftRow(101));
    EXPECT_EQ(pilot(0, 0).PilotName, QStringLiteral("Bf109e"));
    EXPECT_EQ(pilot(0, 3).PilotName, QStringLiteral("Bf109e"));

    // Without an aircraft shown the names stay: an empty name would end the group's pilots.
    f().cmbMovingType.setListIndex(-1);
    page.pilots.RenamePilotsToAircraft();
    EXPECT_EQ(f().lstPilotName.count(), 4);
    EXPECT_EQ(pilot(0, 3).PilotName, QStringLiteral("Bf109e"));
}

TEST_F(PilotsTest, AutoUpdateSetsTheDirectiveOnlyForAUsersChoice)
{
    app().vars.gAutoUpdate = true;
    f().cmbDirective.userSelect(0);
    f().tmrSetColor.setEnabled(false);

    f().cmbMovingType.userSelect(aircraftRow(101));  // a fighter
    EXPECT_EQ(f().cmbDirective.listIndex(), 1);
    EXPECT_EQ(group(0).GrpDirective, 1);
    EXPECT_TRUE(f().tmrSetColor.enabled());

    f().tmrSetColor.setEnabled(false);
    f().cmbMovingType.userSelect(aircraftRow(201));  // another fighter: no change, no blink
    EXPECT_FALSE(f().tmrSetColor.enabled());

    f().cmbMovingType.userSelect(aircraftRow(106));  // a bomber
    EXPECT_EQ(group(0).GrpDirective, 4);
    f().cmbMovingType.userSelect(aircraftRow(300));  // a land unit leaves it alone
    EXPECT_EQ(group(0).GrpDirective, 4);

    // Showing a fighter pilot changes neither the box nor the table.
    pilot(0, 3).PilotACType = 1;
    f().tmrSetColor.setEnabled(false);
    f().lstPilotName.userSelect(3);
    EXPECT_EQ(f().cmbMovingType.selectedText(), QStringLiteral("Spitfire1"));
    EXPECT_EQ(f().cmbDirective.listIndex(), 4);
    EXPECT_EQ(group(0).GrpDirective, 4);
    EXPECT_FALSE(f().tmrSetColor.enabled());

    // Without Auto Update the directive stays.
    app().vars.gAutoUpdate = false;
    f().cmbMovingType.userSelect(aircraftRow(1));
    EXPECT_EQ(group(0).GrpDirective, 4);
}

TEST_F(PilotsTest, ShowingAnAircraftMarksItsFiltersAndWeapons)
{
    f().cmbMovingType.userSelect(aircraftRow(101));
    EXPECT_EQ(f().lblGun.caption(), QStringLiteral("2000"));
    EXPECT_EQ(f().lblCannon.caption(), QStringLiteral("120"));
    EXPECT_EQ(t.status->last().text, QStringLiteral("Luftwaffe Fighter"));
    EXPECT_EQ(t.status->last().colour, kButtonText);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f().OptAllegiance.button(i).backColour(), i == 1 ? kFilterMatch : kButtonFace) << i;
        EXPECT_EQ(f().OptFamily.button(i).backColour(), i == 0 ? kFilterMatch : kButtonFace) << i;
    }
    f().cmbMovingType.userSelect(aircraftRow(300));
    EXPECT_EQ(t.status->last().text, QStringLiteral("RAF Land Unit"));
}

TEST_F(PilotsTest, FiltersRefillTheAircraftBox)
{
    f().OptAllegiance.userChoose(1);
    EXPECT_EQ(app().vars.gACListSQL, QStringLiteral("SELECT ShortName,ACId FROM Aircraft WHERE Allegiance=2"));
    EXPECT_EQ(Texts(f().cmbMovingType), (QStringList{"Bf109e", "Ju87b", "Staffcar"}));
    f().OptFamily.userChoose(1);
    EXPECT_EQ(Texts(f().cmbMovingType), QStringList{"Ju87b"});
    // The chosen pilot's Spitfire is filtered out: no row, a red line, the pilot keeps it.
    EXPECT_EQ(f().cmbMovingType.listIndex(), -1);
    EXPECT_EQ(t.status->last().colour, kRed);
    EXPECT_EQ(pilot(0, 0).PilotACType, 1);
    f().OptAllegiance.userChoose(3);
    EXPECT_EQ(Texts(f().cmbMovingType), (QStringList{"Blenheim4", "Ju87b"}));
    // Back to all: the pilot's aircraft is chosen again, from code.
    f().OptFamily.userChoose(3);
    EXPECT_EQ(f().cmbMovingType.selectedText(), QStringLiteral("Spitfire1"));
    EXPECT_EQ(pilot(0, 1).PilotACType, 1);
    f().OptFamily.button(0).userMouseDown({1, 0, 0, 0});
    EXPECT_EQ(plays(2), 1);
}

TEST_F(PilotsTest, DeletingThePilotSelectsItsNeighbourAndKeepsThePlayer)
{
    f().lstPilotName.userSelect(3);
    f().chkPlayer.userToggle();
    ASSERT_EQ(app().vars.gPlayerPilot, 3);
    f().lstPilotName.userSelect(1);
    f().btnDeletePilot.userClick();
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"P0", "P2", "P3"}));
    EXPECT_EQ(f().lstPilotName.listIndex(), 1);
    EXPECT_EQ(app().vars.gPlayerPilot, 2);
    EXPECT_EQ(pilot(0, 2).PilotIsPlayer, 1);

    // The last of three: the new last one is chosen.
    f().lstPilotName.userSelect(2);
    f().btnDeletePilot.userClick();
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"P0", "P2"}));
    EXPECT_EQ(f().lstPilotName.listIndex(), 1);
    EXPECT_FALSE(app().vars.gPlayerSet);

    chooseGroup(1);
    f().lstPilotName.userSelect(0);
    f().btnDeletePilot.userClick();
    f().btnDeletePilot.userClick();
    EXPECT_EQ(f().lstPilotName.count(), 0);
    EXPECT_FALSE(f().cmbSkill.enabled());
    EXPECT_FALSE(f().btnDeletePilot.shown());
    EXPECT_TRUE(pilot(1, 0).PilotName.isEmpty());
}

TEST_F(PilotsTest, SoundsOnPressesOverPilotsAndBoxes)
{
    f().lstPilotName.userMouseDown({1, 0, 100, 190 * 3 + 10});
    f().lstPilotName.userMouseDown({1, 0, 100, 190 * 4 + 10});  // below the last pilot
    EXPECT_EQ(plays(2), 1);
    f().chkPoints.userMouseDown({1, 0, 0, 0});
    f().chkPlayer.userMouseDown({1, 0, 0, 0});
    f().btnDeletePilot.userMouseDown({1, 0, 0, 0});
    EXPECT_EQ(plays(1), 3);
}

}  // namespace

namespace {

// The pilot panel of a group without pilots shows no pilot: no filter marked, Points and Player
// unticked, and the player of the mission stays the player.
TEST_F(PilotsTest, TheEmptyPilotPanelKeepsNothingOfTheLastPilot)
{
    addGroup(QStringLiteral("Empty"), kFingerFour, {});
    f().lstPilotName.userSelect(1);
    f().chkPlayer.userToggle();
    f().chkPoints.userToggle();
    f().cmbMovingType.userSelect(aircraftRow(101));
    ASSERT_EQ(f().chkPlayer.value(), 1);
    ASSERT_EQ(f().OptAllegiance.button(1).backColour(), kFilterMatch);

    chooseGroup(2);
    ASSERT_EQ(f().lstPilotName.count(), 0);
    EXPECT_EQ(f().chkPlayer.value(), 0);
    EXPECT_EQ(f().chkPoints.value(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f().OptAllegiance.button(i).backColour(), kButtonFace) << i;
        EXPECT_EQ(f().OptFamily.button(i).backColour(), kButtonFace) << i;
    }
    EXPECT_TRUE(app().vars.gPlayerSet);
    EXPECT_EQ(pilot(0, 1).PilotIsPlayer, 1);
    EXPECT_EQ(pilot(0, 1).PilotPoints, 1);
}

}  // namespace
