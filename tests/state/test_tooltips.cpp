/*
 * Checks which controls get tooltips, what the texts say and how the option switches them. Setting
 * and clearing act on the editing window's controls, while the toggle also flips the variable and
 * the menu check mark and passes the change to the offsets and mission list windows if they are
 * open. The first tests compare the set of control names carrying a text with a fixed list; the
 * later ones use a fixture that starts with the option on and counts the calls made to the other
 * two windows.
 */
#include "state/tooltips.h"

#include "support/recorders.h"

#include <gtest/gtest.h>

#include <set>

namespace plotar {
namespace {

using test::TestApp;

// Every control of the editing window, the option buttons included.
std::vector<Control*> AllControls(App& app)
{
    std::vector<Control*> all = app.frm.allControls();
    // Option buttons are reached through their groups, so they are added one by one after the
    // plain controls.
    for (OptionGroup* g : app.frm.allOptionGroups())
        for (int i = 0; i < g->size(); ++i)
            all.push_back(&g->button(i));
    return all;
}

// Collects names in a set, so two controls sharing a name would count once. The test below
// therefore first checks that option buttons carry their index.
std::set<QString> NamesWithToolTips(App& app)
{
    std::set<QString> names;
    for (Control* c : AllControls(app))
        if (!c->toolTip().isEmpty())
            names.insert(c->name());
    return names;
}

// The controls that carry a tooltip, as the option lists them; none other may get one.
std::set<QString> ExpectedNames()
{
    std::set<QString> names;
    for (const char* n :
         {"btnCursor", "btnGUClose", "btnGUReset", "btnGroupName", "btnPilotName", "btnRotate2", "btnRotate90",
          "btnSave", "btnSetWaypoints", "btnXPos", "btnYPos", "btnSpread", "btnZoom", "chkDataWindow",
          "chkPilotIsAC", "chkPlayer", "chkPoints", "chkSuspend", "chkWPOptions(0)", "chkWPOptions(1)",
          "chkWPOptions(2)", "cmbClouds", "cmbDamage", "cmbDirective", "cmbEndAtRwy", "cmbFormPattern", "cmbLevel",
          "cmbMovingType", "cmbRunways", "cmbSkill", "cmbStartAtRwy", "cmbTakeoffFlag", "cmbVisibility", "cmbWinds",
          "fraAllegianceType", "fraFamilyType", "optGndHasPoints(0)", "optGndHasPoints(1)", "optGndHasPoints(2)",
          "lblAC", "lblAirfield", "lblBombs", "lblCannon", "lblGroupID", "lblGun", "lblMap", "lblRockets",
          "lblWPStrData", "lstGroupName", "lstGUAdded", "lstPilotName", "txtAlt", "txtDate", "txtObjective",
          "txtPctReqd", "txtSpeed", "txtSummary", "txtTime", "txtTip", "txtTitle", "txtType"})
        names.insert(QLatin1String(n));
    // Four families with indexes 0 to 15 add 4 * 16 = 64 names to the 61 above.
    for (int i = 0; i < 16; ++i)
        for (const char* n : {"chkWP", "txtWPPct", "chkOverlay", "optColor"})
            names.insert(QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i));
    return names;
}

TEST(ToolTips, SetGivesExactlyTheListedControlsTheirTextsAndClearTakesThemAllAway)
{
    TestApp t;
    // Option buttons must be told apart by index; a shared name would hide a missing one.
    ASSERT_EQ(t.app.frm.optColor.button(7).name(), QStringLiteral("optColor(7)"));
    ASSERT_EQ(t.app.frm.optGndHasPoints.button(2).name(), QStringLiteral("optGndHasPoints(2)"));

    EXPECT_TRUE(NamesWithToolTips(t.app).empty());
    SetToolTips(t.app);
    // Comparing whole sets catches a control that lost its text as well as one that gained a text
    // it should not have.
    EXPECT_EQ(NamesWithToolTips(t.app), ExpectedNames());
    // Guards the list itself: a name entered twice would vanish in the set and make the total fall
    // short of 125.
    EXPECT_EQ(ExpectedNames().size(), 61u + 64u);

    ClearToolTips(t.app);
    for (Control* c : AllControls(t.app))
        EXPECT_TRUE(c->toolTip().isEmpty()) << c->name().toStdString();

    // Setting again after a clear must give the full set, as happens when the user turns the
    // option back on.
    SetToolTips(t.app);
    EXPECT_EQ(NamesWithToolTips(t.app), ExpectedNames());
}

// The path number in a text is 5000 plus the control's index, so index 7 reads 5007 and index 15
// reads 5015. The percentage boxes share one text, as do the two labels compared below.
TEST(ToolTips, TextsThatDependOnThePathOrAreShared)
{
    TestApp t;
    auto& f = t.app.frm;
    SetToolTips(t.app);
    EXPECT_EQ(f.chkWP[7].toolTip(), QStringLiteral("Check this box to select path 5007. Right click to view map"));
    EXPECT_EQ(f.chkOverlay[7].toolTip(), QStringLiteral("Check this to overlay [Path 5007] with current Path"));
    EXPECT_EQ(f.optColor.button(7).toolTip(), QStringLiteral("Click to create or edit [Path 5007]"));
    EXPECT_EQ(f.optColor.button(15).toolTip(), QStringLiteral("Click to create or edit [Path 5015]"));
    EXPECT_EQ(f.txtWPPct[0].toolTip(), f.txtWPPct[15].toolTip());
    EXPECT_TRUE(f.txtWPPct[0].toolTip().endsWith(QStringLiteral("must equal 100%")));
    EXPECT_EQ(f.lblGroupID.toolTip(), f.lblWPStrData.toolTip());
    EXPECT_EQ(f.lblAirfield.toolTip(), QStringLiteral("The airport that the player will take off from. "));
    EXPECT_EQ(f.chkWPOptions[1].toolTip(),
              QStringLiteral("Define whether or not the player can warp (by pressing 'X') to the waypoint."));
}

// Starts each test with the option on in all three places: the variable, the menu check mark and
// the controls. A toggle flips from that state, so leaving one out would make the first toggle
// start from a mixed state.
class ToolTipSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.app.services.ShowOffsetsToolTips = [this] { ++offsetsShown; };
        t.app.services.ShowMissionListToolTips = [this] { ++missionListShown; };
        // As the frame's load leaves things with the option on.
        t.app.vars.gToolTipsOn = true;
        menu().setChecked(true);
        SetToolTips(t.app);
    }
    MenuItem& menu() { return t.app.menus(QStringLiteral("mnuTooltips")); }
    // Returns "(none)" when the control has no entry, which keeps that case apart from an entry
    // whose text is empty.
    QString tipOf(const QString& control) const
    {
        for (const auto& [name, text] : t.app.windows.missionList.toolTips)
            if (name == control)
                return text;
        return QStringLiteral("(none)");
    }

    TestApp t;
    int offsetsShown = 0;
    int missionListShown = 0;
};

// Each toggle calls both windows once, for clearing as well as for setting, so the counters go to
// 1 and then 2. The offsets text expected at the end is the one for a layout that can be edited,
// so this test relies on gLayoutIsDefault being false from the start.
TEST_F(ToolTipSwitch, OffWithTheOtherWindowsOpenClearsThemAtOnceAndOnRestoresThem)
{
    t.app.vars.gGUOffsetsOpen = true;
    t.app.vars.gMissionsWinOpen = true;
    const auto& offsets = t.app.windows.guOffsets;

    ToggleToolTips(t.app);
    EXPECT_FALSE(t.app.vars.gToolTipsOn);
    EXPECT_FALSE(menu().checked());
    EXPECT_TRUE(NamesWithToolTips(t.app).empty());
    EXPECT_EQ(offsetsShown, 1);
    EXPECT_EQ(missionListShown, 1);
    EXPECT_TRUE(offsets.dbgGUOffsetsToolTip.isEmpty());
    EXPECT_TRUE(offsets.btnOffsetEditToolTip.isEmpty());
    // Switching off keeps the eight entries and empties their texts, so that the window has
    // something to overwrite its old tooltips with.
    ASSERT_EQ(t.app.windows.missionList.toolTips.size(), 8u);
    for (const auto& [name, text] : t.app.windows.missionList.toolTips)
        EXPECT_TRUE(text.isEmpty()) << name.toStdString();

    ToggleToolTips(t.app);
    EXPECT_TRUE(t.app.vars.gToolTipsOn);
    EXPECT_TRUE(menu().checked());
    EXPECT_EQ(NamesWithToolTips(t.app), ExpectedNames());
    EXPECT_EQ(offsetsShown, 2);
    EXPECT_EQ(missionListShown, 2);
    EXPECT_EQ(offsets.dbgGUOffsetsToolTip,
              QStringLiteral("Offset data can be modified by selecting the column and entering new x/y offsets"));
    EXPECT_EQ(offsets.btnOffsetEditToolTip,
              QStringLiteral("Click to move the selected unit in the direction indicated by the column header"));
    EXPECT_EQ(tipOf(QStringLiteral("cmdLoad")), QStringLiteral("Load the selected mission"));
    EXPECT_EQ(tipOf(QStringLiteral("optAllegiance(2)")),
              QStringLiteral("Display only Luftwaffe Allegiance mission titles"));
    EXPECT_EQ(tipOf(QStringLiteral("grdDataGrid")), QStringLiteral("Double click a title to load that mission"));
}

// Goes off and on again with both windows closed: no call is made and no text is stored for them,
// even when the option ends up on.
TEST_F(ToolTipSwitch, ClosedWindowsAreLeftAlone)
{
    ToggleToolTips(t.app);
    ToggleToolTips(t.app);
    EXPECT_EQ(offsetsShown, 0);
    EXPECT_EQ(missionListShown, 0);
    EXPECT_TRUE(t.app.windows.guOffsets.dbgGUOffsetsToolTip.isEmpty());
    EXPECT_TRUE(t.app.windows.missionList.toolTips.empty());
}

// SetOffsetsToolTips picks the text from gLayoutIsDefault at the moment it is called. Changing the
// flag alone leaves the old text standing, so code that changes it must call the function again
// for the tooltip to match.
TEST_F(ToolTipSwitch, OffsetsGridTextIsChosenWhenSetNotWhenTheLayoutChanges)
{
    t.app.vars.gGUOffsetsOpen = true;
    t.app.vars.gLayoutIsDefault = true;
    SetOffsetsToolTips(t.app);
    const QString locked
        = QStringLiteral("Default Offset data cannot be modified. Use [Save Layout] to create copy first.");
    EXPECT_EQ(t.app.windows.guOffsets.dbgGUOffsetsToolTip, locked);
    t.app.vars.gLayoutIsDefault = false;
    EXPECT_EQ(t.app.windows.guOffsets.dbgGUOffsetsToolTip, locked);
    SetOffsetsToolTips(t.app);
    EXPECT_EQ(t.app.windows.guOffsets.dbgGUOffsetsToolTip,
              QStringLiteral("Offset data can be modified by selecting the column and entering new x/y offsets"));
}

}  // namespace
}  // namespace plotar
