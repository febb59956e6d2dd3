#include "state/tooltips.h"

#include "support/qstringprint.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

#include <map>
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

// The texts as the option lists them, by control.
const std::map<QString, QString>& ListedTexts()
{
    static const std::map<QString, QString> texts = [] {
        std::map<QString, QString> m{
        {"btnCursor", "Increase/Decrease the size of the cursor cross hairs"},
        {"btnGUClose", "Closes the Unit Layout Frame and return to Map View"},
        {"btnGUReset", "Reset the Ground layout back to default setting."},
        {"btnGroupName", "Add or Modify the description of the group; for example Luftwaffe fighters."},
        {"btnPilotName", "Add or Modify the pilot name(s); for example *BF109*"},
        {"btnRotate2", "Rotate the layout by 2 degree increments around CURSOR center"},
        {"btnRotate90", "Rotate the layout by 90 degrees around ORIGINAL center"},
        {"btnSave", "Assign a new name and save the modified Ground Layout to the database for future use."},
        {"btnSetWaypoints",
         "Click to assign the path(s) as defined in the 'WayPoint Tab' that the selected Group can fly."},
        {"btnXPos", "Move the Ground Layout left/right approximately 10 Meters."},
        {"btnYPos", "Move the Ground Layout up/down approximately 10 Meters."},
        {"btnSpread", "Spreads the X/Y Offsets in/out. Spread distance in meter depends on the chosen layout"},
        {"btnZoom", "Zoom the layout display only and does not effect the X/Y offset values"},
        {"chkDataWindow", "Opens/Closes the data window that displays the X/Y Offsets"},
        {"chkPilotIsAC", "Check this box and all Pilots will have the same name as the AC."},
        {"chkPlayer", "Indicates that the selected pilot is the 'Player'. In otherwords. YOU!!!"},
        {"chkPoints",
         "Determine whether or not an object is 'scored'; that is, if the player gets points for destroying the "
         "object."},
        {"chkSuspend", "Check to suspend Group until the player gets to within a 12-mile radius of the enemy."},
        {"chkWPOptions(0)", "Specify whether or not the waypoint will show up on the mission briefing map."},
        {"chkWPOptions(1)", "Define whether or not the player can warp (by pressing 'X') to the waypoint."},
        {"chkWPOptions(2)", "Determine whether or not the waypoint is a combat air patrol (CAP) waypoint."},
        {"cmbClouds", "Select the cloud level for your mission."},
        {"cmbDamage", "Use to 'pre-damage' objects, adding realism to the mission."},
        {"cmbDirective", "Select what type of enemy object this Group will attack."},
        {"cmbEndAtRwy", "Set ending point for the current Path. Used as a reference point only."},
        {"cmbFormPattern", "Select the formation for the selected Group in the list"},
        {"cmbLevel",
         "Select the MINIMUM 'Enemy Level' setting (See Single Missions Dialog) that this pilot will appear in the "
         "mission."},
        {"cmbMovingType", "This field references the Unit Type field on the Moving Types tab of the Plotar"},
        {"cmbRunways", "Add a waypoint to the path using the selected airfield LAT/LON"},
        {"cmbSkill", "Select the skill of the pilot."},
        {"cmbStartAtRwy", "Set starting point for the current Path. Used as a reference point only."},
        {"cmbTakeoffFlag", "Select the Take Off and Landing Flag for the selected Group in the list."},
        {"cmbVisibility", "Set the visibility level that the player will have throughout the mission."},
        {"cmbWinds",
         "It's recommended that you set this field to 'No Wind'; the other settings can have unpredictable results."},
        {"fraAllegianceType", "Filter the Aircraft ComboBox by Allegiance (and Family options)"},
        {"fraFamilyType", "Filter the Aircraft ComboBox by Family (and Allegiance options)"},
        {"optGndHasPoints(0)",
         "Select this option if none of the units for the selected layouts are to be considered targets"},
        {"optGndHasPoints(1)", "Select this option if only the predefined units for the selected layouts are targets"},
        {"optGndHasPoints(2)", "Select this option if ALL units for the selected layouts are targets"},
        {"lblAC", "When a player starts this mission, this is the plane they'll be flying."},
        {"lblAirfield", "The airport that the player will take off from. "},
        {"lblBombs", "Total Bombs"},
        {"lblCannon", "Total rounds for the Cannon."},
        {"lblGroupID", "The group ID to the formation you're defining."},
        {"lblGun", "Total Rounds of Ammo."},
        {"lblMap", "The selected map is used on the Mission Briefing screen."},
        {"lblRockets", "Total Rockets"},
        {"lblWPStrData", "The group ID to the formation you're defining."},
        {"lstGroupName", "List of Formation/Group Names. Right click the name to view the Group's path."},
        {"lstGUAdded", "Doubleclick a name to edit the Ground Layout/Unit data"},
        {"lstPilotName",
         "The names in this list determines the label that is associated with the aircrafts in the mission."},
        {"txtAlt", "Specify the altitude (MSL) of the selected waypoint."},
        {"txtDate", "Set the date on which you want the mission to take place."},
        {"txtObjective", "The text you enter is displayed on the Mission Briefing screen."},
        {"txtPctReqd",
         "Set the required (minimum) percentage of enemy objects that must be destroyed for the mission to be "
         "partially successful."},
        {"txtSpeed", "Specify the speed of the aircraft between waypoints, in kph."},
        {"txtSummary", "The summary is displayed in the Single Mission dialog box."},
        {"txtTime", "Specify the time at which you want the mission to start."},
        {"txtTip", "Currently this field is not used by Plotar."},
        {"txtTitle", "The title is displayed on the Single Mission dialog box and on the Mission Briefing screen."},
        {"txtType",
         "Include a one-word description of the type of mission you're defining, such as Intercept, Surface Attack, "
         "and so on."},
        };
        for (int i = 0; i < 16; ++i) {
            const QString p = QString::number(5000 + i);
            m[QStringLiteral("chkWP(%1)").arg(i)] = QStringLiteral("Check this box to select path ") + p +
                                                    QStringLiteral(". Right click to view map");
            m[QStringLiteral("txtWPPct(%1)").arg(i)] =
                QStringLiteral("The (random) percentage of the time that you want the waypoint to be used in the "
                               "mission. The total of all waypoints must equal 100%");
            m[QStringLiteral("chkOverlay(%1)").arg(i)] =
                QStringLiteral("Check this to overlay [Path ") + p + QStringLiteral("] with current Path");
            m[QStringLiteral("optColor(%1)").arg(i)] = QStringLiteral("Click to create or edit [Path ") + p + QLatin1Char(']');
        }
        return m;
    }();
    return texts;
}

TEST(ToolTips, EveryControlGetsItsListedTextWordForWord)
{
    TestApp t;
    SetToolTips(t.app);
    std::map<QString, QString> given;
    for (Control* c : AllControls(t.app))
        if (!c->toolTip().isEmpty())
            given[c->name()] = c->toolTip();
    for (const auto& [name, text] : ListedTexts()) {
        const auto it = given.find(name);
        if (it == given.end())
            ADD_FAILURE() << name.toStdString() << " has no tooltip";
        else
            EXPECT_EQ(it->second, text) << name.toStdString();
    }
    EXPECT_EQ(given.size(), ListedTexts().size());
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
    const std::pair<const char*, const char*> listed[] = {
        {"cmdLoad", "Load the selected mission"},
        {"btnDelete", "Delete the selected mission"},
        {"cmdClose", "Close this window"},
        {"optAllegiance(0)", "Display all missions titles"},
        {"optAllegiance(1)", "Display only RAF Allegiance mission titles"},
        {"optAllegiance(2)", "Display only Luftwaffe Allegiance mission titles"},
        {"optAllegiance(3)", "Display only USAAF Allegiance mission titles"},
        {"grdDataGrid", "Double click a title to load that mission"},
    };
    for (const auto& [name, text] : listed)
        EXPECT_EQ(tipOf(QLatin1String(name)), QLatin1String(text)) << name;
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
