/*
 * Chooses the tooltip texts of three windows and sends them out by two routes. The editing
 * window's controls are reached through App, so their texts are set on them directly from a list
 * of pointers and strings. The other two windows get their texts as view data in app.windows,
 * followed by a service call; both steps are skipped while the window's open flag is off.
 * ToggleToolTips drives all of this and its order matters: the editing window is handled from the
 * old menu state, then gToolTipsOn is stored, then the two window functions read it.
 */
#include "state/tooltips.h"

namespace plotar {

// The list is built afresh on each call and holds plain pointers into f, so it must not outlive f.
// Nothing is applied here; the callers decide whether to use the text or only the pointer.
std::vector<std::pair<Control*, QString>> EditorToolTips(MissionControls& f)
{
    // These controls have a text of their own; the numbered path controls follow in the loop
    // below. For chkWPOptions and optGndHasPoints the index decides the meaning, so the texts must
    // stay in step with it: button 0 stands for no targets, 1 for the predefined ones and 2 for
    // all units.
    std::vector<std::pair<Control*, QString>> tips{
        {&f.btnCursor, QStringLiteral("Increase/Decrease the size of the cursor cross hairs")},
        {&f.btnGUClose, QStringLiteral("Closes the Unit Layout Frame and return to Map View")},
        {&f.btnGUReset, QStringLiteral("Reset the Ground layout back to default setting.")},
        {&f.btnGroupName, QStringLiteral("Add or Modify the description of the group; for example Luftwaffe fighters.")},
        {&f.btnPilotName, QStringLiteral("Add or Modify the pilot name(s); for example *BF109*")},
        {&f.btnRotate2, QStringLiteral("Rotate the layout by 2 degree increments around CURSOR center")},
        {&f.btnRotate90, QStringLiteral("Rotate the layout by 90 degrees around ORIGINAL center")},
        {&f.btnSave,
         QStringLiteral("Assign a new name and save the modified Ground Layout to the database for future use.")},
        {&f.btnSetWaypoints, QStringLiteral("Click to assign the path(s) as defined in the 'WayPoint Tab' that the "
                                            "selected Group can fly.")},
        {&f.btnXPos, QStringLiteral("Move the Ground Layout left/right approximately 10 Meters.")},
        {&f.btnYPos, QStringLiteral("Move the Ground Layout up/down approximately 10 Meters.")},
        {&f.btnSpread,
         QStringLiteral("Spreads the X/Y Offsets in/out. Spread distance in meter depends on the chosen layout")},
        {&f.btnZoom, QStringLiteral("Zoom the layout display only and does not effect the X/Y offset values")},
        {&f.chkDataWindow, QStringLiteral("Opens/Closes the data window that displays the X/Y Offsets")},
        {&f.chkPilotIsAC, QStringLiteral("Check this box and all Pilots will have the same name as the AC.")},
        {&f.chkPlayer, QStringLiteral("Indicates that the selected pilot is the 'Player'. In otherwords. YOU!!!")},
        {&f.chkPoints, QStringLiteral("Determine whether or not an object is 'scored'; that is, if the player gets "
                                      "points for destroying the object.")},
        {&f.chkSuspend, QStringLiteral("Check to suspend Group until the player gets to within a 12-mile radius of "
                                       "the enemy.")},
        {&f.chkWPOptions[0],
         QStringLiteral("Specify whether or not the waypoint will show up on the mission briefing map.")},
        {&f.chkWPOptions[1],
         QStringLiteral("Define whether or not the player can warp (by pressing 'X') to the waypoint.")},
        {&f.chkWPOptions[2],
         QStringLiteral("Determine whether or not the waypoint is a combat air patrol (CAP) waypoint.")},
        {&f.cmbClouds, QStringLiteral("Select the cloud level for your mission.")},
        {&f.cmbDamage, QStringLiteral("Use to 'pre-damage' objects, adding realism to the mission.")},
        {&f.cmbDirective, QStringLiteral("Select what type of enemy object this Group will attack.")},
        {&f.cmbEndAtRwy, QStringLiteral("Set ending point for the current Path. Used as a reference point only.")},
        {&f.cmbFormPattern, QStringLiteral("Select the formation for the selected Group in the list")},
        {&f.cmbLevel, QStringLiteral("Select the MINIMUM 'Enemy Level' setting (See Single Missions Dialog) that "
                                     "this pilot will appear in the mission.")},
        {&f.cmbMovingType,
         QStringLiteral("This field references the Unit Type field on the Moving Types tab of the Plotar")},
        {&f.cmbRunways, QStringLiteral("Add a waypoint to the path using the selected airfield LAT/LON")},
        {&f.cmbSkill, QStringLiteral("Select the skill of the pilot.")},
        {&f.cmbStartAtRwy,
         QStringLiteral("Set starting point for the current Path. Used as a reference point only.")},
        {&f.cmbTakeoffFlag,
         QStringLiteral("Select the Take Off and Landing Flag for the selected Group in the list.")},
        {&f.cmbVisibility,
         QStringLiteral("Set the visibility level that the player will have throughout the mission.")},
        {&f.cmbWinds, QStringLiteral("It's recommended that you set this field to 'No Wind'; the other settings can "
                                     "have unpredictable results.")},
        {&f.fraAllegianceType, QStringLiteral("Filter the Aircraft ComboBox by Allegiance (and Family options)")},
        {&f.fraFamilyType, QStringLiteral("Filter the Aircraft ComboBox by Family (and Allegiance options)")},
        {&f.optGndHasPoints.button(0), QStringLiteral("Select this option if none of the units for the selected "
                                                      "layouts are to be considered targets")},
        {&f.optGndHasPoints.button(1),
         QStringLiteral("Select this option if only the predefined units for the selected layouts are targets")},
        {&f.optGndHasPoints.button(2),
         QStringLiteral("Select this option if ALL units for the selected layouts are targets")},
        {&f.lblAC, QStringLiteral("When a player starts this mission, this is the plane they'll be flying.")},
        {&f.lblAirfield, QStringLiteral("The airport that the player will take off from. ")},
        {&f.lblBombs, QStringLiteral("Total Bombs")},
        {&f.lblCannon, QStringLiteral("Total rounds for the Cannon.")},
        {&f.lblGroupID, QStringLiteral("The group ID to the formation you're defining.")},
        {&f.lblGun, QStringLiteral("Total Rounds of Ammo.")},
        {&f.lblMap, QStringLiteral("The selected map is used on the Mission Briefing screen.")},
        {&f.lblRockets, QStringLiteral("Total Rockets")},
        {&f.lblWPStrData, QStringLiteral("The group ID to the formation you're defining.")},
        {&f.lstGroupName,
         QStringLiteral("List of Formation/Group Names. Right click the name to view the Group's path.")},
        {&f.lstGUAdded, QStringLiteral("Doubleclick a name to edit the Ground Layout/Unit data")},
        {&f.lstPilotName, QStringLiteral("The names in this list determines the label that is associated with the "
                                         "aircrafts in the mission.")},
        {&f.txtAlt, QStringLiteral("Specify the altitude (MSL) of the selected waypoint.")},
        {&f.txtDate, QStringLiteral("Set the date on which you want the mission to take place.")},
        {&f.txtObjective, QStringLiteral("The text you enter is displayed on the Mission Briefing screen.")},
        {&f.txtPctReqd, QStringLiteral("Set the required (minimum) percentage of enemy objects that must be "
                                       "destroyed for the mission to be partially successful.")},
        {&f.txtSpeed, QStringLiteral("Specify the speed of the aircraft between waypoints, in kph.")},
        {&f.txtSummary, QStringLiteral("The summary is displayed in the Single Mission dialog box.")},
        {&f.txtTime, QStringLiteral("Specify the time at which you want the mission to start.")},
        {&f.txtTip, QStringLiteral("Currently this field is not used by Plotar.")},
        {&f.txtTitle, QStringLiteral("The title is displayed on the Single Mission dialog box and on the Mission "
                                     "Briefing screen.")},
        {&f.txtType, QStringLiteral("Include a one-word description of the type of mission you're defining, such "
                                    "as Intercept, Surface Attack, and so on.")},
    };
    // One string serves all sixteen percentage boxes; QString shares its data, so the copies put
    // into the list do not duplicate the text.
    const QString percentage = QStringLiteral("The (random) percentage of the time that you want the waypoint to be "
                                              "used in the mission. The total of all waypoints must equal 100%");
    // Each pass adds four entries, 64 in all, so chkWP, txtWPPct, chkOverlay and optColor must
    // each accept the indexes 0 to 15.
    for (int i = 0; i < 16; ++i) {
        // The user sees a path's number, not its index: i = 0 reads as 5000 and i = 15 as 5015.
        const QString p = QString::number(5000 + i);
        // For i = 3 the text is "Check this box to select path 5003. Right click to view map".
        tips.emplace_back(&f.chkWP[i], QStringLiteral("Check this box to select path ") + p
                                           + QStringLiteral(". Right click to view map"));
        tips.emplace_back(&f.txtWPPct[i], percentage);
        tips.emplace_back(&f.chkOverlay[i],
                          QStringLiteral("Check this to overlay [Path ") + p + QStringLiteral("] with current Path"));
        // The option group hands out its buttons by the same index, so button 3 gets "Click to
        // create or edit [Path 5003]".
        tips.emplace_back(&f.optColor.button(i),
                          QStringLiteral("Click to create or edit [Path ") + p + QLatin1Char(']'));
    }
    return tips;
}

// Sets the texts whatever gToolTipsOn says. Neither this function nor ClearToolTips reads or
// changes the option, so the caller has to keep it in step.
void SetToolTips(App& app)
{
    // The loop keeps the returned list alive until it ends, so the references to its pairs stay
    // valid.
    for (auto& [control, text] : EditorToolTips(app.frm))
        control->setToolTip(text);
}

// Builds the same list but uses only the pointers. The texts need no saving, because SetToolTips
// makes them again from scratch.
void ClearToolTips(App& app)
{
    // Where a binder passes the empty text on to its widget, Qt takes it as no tooltip at all.
    for (auto& [control, text] : EditorToolTips(app.frm))
        control->setToolTip(QString());
}

// The texts depend on gToolTipsOn and gLayoutIsDefault as they are at the moment of the call, so a
// later change of either flag needs another call to show.
void SetOffsetsToolTips(App& app)
{
    const auto& v = app.vars;
    // With the window closed nothing is written and the view data keeps its last texts. A toggle
    // made meanwhile takes effect here only when this runs again with gGUOffsetsOpen set.
    if (!v.gGUOffsetsOpen)
        return;
    auto& view = app.windows.guOffsets;
    if (v.gToolTipsOn) {
        // A default layout has to be copied before its offsets can change, while other layouts
        // take new values directly, so the grid's text follows the kind of layout.
        view.dbgGUOffsetsToolTip
            = v.gLayoutIsDefault
                  ? QStringLiteral("Default Offset data cannot be modified. Use [Save Layout] to create copy first.")
                  : QStringLiteral("Offset data can be modified by selecting the column and entering new x/y offsets");
        view.btnOffsetEditToolTip
            = QStringLiteral("Click to move the selected unit in the direction indicated by the column header");
    } else {
        // Switching off has to blank both fields, or the texts of the last call would still be
        // there when the service runs.
        view.dbgGUOffsetsToolTip.clear();
        view.btnOffsetEditToolTip.clear();
    }
    // Stands after both branches, so that switching off is passed on just as switching on is, and
    // only once both fields are final.
    CallService(app.services.ShowOffsetsToolTips);
}

// While the browser is closed its list may still hold the texts of an earlier option state; the
// next call with gMissionsWinOpen set replaces them.
void SetMissionListToolTips(App& app)
{
    const auto& v = app.vars;
    if (!v.gMissionsWinOpen)
        return;
    // This window's controls are named by strings instead of pointers. Both columns are read as
    // Latin-1 below, so they should stay plain ASCII; a UTF-8 character would come out as several
    // wrong ones.
    static const char* const texts[][2] = {
        {"cmdLoad", "Load the selected mission"},
        {"btnDelete", "Delete the selected mission"},
        {"cmdClose", "Close this window"},
        {"optAllegiance(0)", "Display all missions titles"},
        {"optAllegiance(1)", "Display only RAF Allegiance mission titles"},
        {"optAllegiance(2)", "Display only Luftwaffe Allegiance mission titles"},
        {"optAllegiance(3)", "Display only USAAF Allegiance mission titles"},
        {"grdDataGrid", "Double click a title to load that mission"},
    };
    auto& tips = app.windows.missionList.toolTips;
    // Without this, each call would add another eight entries behind the old ones.
    tips.clear();
    // With tooltips off the eight controls are still listed, each with an empty text, so the list
    // names every control to be blanked.
    for (const auto& t : texts)
        tips.emplace_back(QLatin1String(t[0]), v.gToolTipsOn ? QLatin1String(t[1]) : QString());
    CallService(app.services.ShowMissionListToolTips);
}

// Starting from a checked item, the editing window's texts are cleared, the item is unchecked,
// gToolTipsOn becomes false and the other two windows get empty texts if open. From an unchecked
// item everything goes the other way.
void ToggleToolTips(App& app)
{
    MenuItem& item = app.menus(QStringLiteral("mnuTooltips"));
    // This tests the state before the switch: checked means tooltips are on now and must go.
    // Flipping the item first would swap the two branches.
    if (item.checked())
        ClearToolTips(app);
    else
        SetToolTips(app);
    item.setChecked(!item.checked());
    // Copied from the menu item, so that the option and the check mark agree.
    app.vars.gToolTipsOn = item.checked();
    // Both calls read gToolTipsOn, so they must stay below the line that stores it.
    SetOffsetsToolTips(app);
    SetMissionListToolTips(app);
}

}  // namespace plotar
