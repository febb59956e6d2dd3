/*
 * Puts the mission window's controls into their starting state and hands them out as flat lists
 * for code that walks them. The header's member initialisers have already created the single
 * controls when the constructor body runs, so the body fills boxes, builds the numbered arrays and
 * sets what starts disabled, hidden or chosen. Two local helpers do the repeated work of filling
 * boxes and naming array elements. The list functions return pointers into this object: it keeps
 * ownership and must outlive them.
 */
#include "controls/missioncontrols.h"

namespace plotar {

namespace {

// Appends one entry per text, with its position as the data when no list is given. A given list
// must be at least as long as the texts, because it is indexed without a check.
void fill(ComboBox& box, const QStringList& texts, const std::vector<std::int32_t>& data = {})
{
    for (int i = 0; i < texts.size(); ++i)
        box.addItem(texts[i], data.empty() ? i : data[std::size_t(i)]);
}

// Builds elements named by position, so count 4 with "Frame7" gives "Frame7(0)" to "Frame7(3)".
// The extra arguments are passed on as lvalues and not forwarded, since a move into the first
// element would leave nothing for the next ones.
template <class T, class... Args>
void makeArray(ControlArray<T>& array, const QString& name, int count, Args&&... args)
{
    for (int i = 0; i < count; ++i)
        array.add(std::make_unique<T>(QStringLiteral("%1(%2)").arg(name).arg(i), args...));
}

}  // namespace

const QStringList& MissionControls::mapNames()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // callers that keep it.
    static const QStringList names{QStringLiteral("Map1Bob"), QStringLiteral("Map2Bob"), QStringLiteral("Map3Bob"),
                                   QStringLiteral("Map4Bob"), QStringLiteral("Map1BfE"), QStringLiteral("Map2BfE"),
                                   QStringLiteral("Map3BfE"), QStringLiteral("Map4BfE")};
    return names;
}

// The header gives optColor no initialiser, so its sixteen uncaptioned buttons are made here, one
// for each entry of kPathColours.
MissionControls::MissionControls() : optColor(QStringLiteral("optColor"), QStringList(16, QString()))
{
    // Summary page.
    fill(cmbClouds, {"No Clouds", "Haze", "Light Clouds", "Heavy Clouds"});
    fill(cmbVisibility, {"Unlimited", "20 Miles", "5 Miles", "1 Mile", "0.25 Mile"});
    fill(cmbWinds, {"No Wind", "Light Wind", "Moderate Wind", "Heavy Wind."});

    // Formations page.
    fraPilotInfo.setEnabled(false);
    fraWPSelect.hide();
    lstGroupName.setTag(QStringLiteral("Groups"));
    btnDeleteGroup.hide();
    // The codes have gaps, so a position cannot stand for a pattern: "Single File" at position 8
    // carries 7011, while "Vehicle Convoy" at 9 carries 7050. Texts and codes are paired by order,
    // so insert into both lists at the same place.
    fill(cmbFormPattern,
         {"Finger Four", "English Vic", "English Formation 2", "B-17 Compact Formation", "German Bomber V",
          "Ketten", "Line Abreast", "Line Astern (Vostrel's Formation)", "Single File", "Vehicle Convoy",
          "Tank Battalion", "English ship convoy", "German Train", "English river convoy",
          "German Train for KQ's"},
         {7000, 7002, 7003, 7004, 7005, 7007, 7009, 7010, 7011, 7050, 7051, 7052, 7053, 7054, 7056});
    fill(cmbDirective, {"None", "Enemy Fighters", "Enemy Bombers", "Enemy Vehicles", "Enemy Buildings"});
    fill(cmbTakeoffFlag, {"Stay in the Air", "Takeoff Only", "Land Only", "Takeoff and Land"});
    fill(cmbSkill, {"Rookie", "Rookie +", "Veteran", "Veteran +", "Ace"});
    fill(cmbLevel, {"Rookie", "Veteran", "Ace"});
    fill(cmbDamage, {"None", "Smoke", "Fire"});
    lstPilotName.setTag(QStringLiteral("Pilots"));
    btnDeletePilot.hide();
    // The list type is spelled out because the pointers have different control types, from which a
    // braced list could not deduce a common one.
    for (Control* c : std::initializer_list<Control*>{
             &cmbFormPattern, &chkSuspend, &cmbDirective, &cmbTakeoffFlag, &btnSetWaypoints, &lblPattern,
             &lblDirective, &lblTOandLand, &lblGrpID, &lstPilotName, &btnPilotName, &cmbMovingType, &cmbSkill,
             &cmbLevel, &cmbDamage, &chkPlayer, &chkPoints, &chkPilotIsAC, &fraFamilyType, &fraAllegianceType,
             &lblSkill, &lblLevel, &lblDamage, &lblACType, &lblGunTitle, &lblCannonTitle, &lblRocketTitle,
             &lblBombTitle, &lblGun, &lblCannon, &lblRockets, &lblBombs, &btnPathClear})
        c->setEnabled(false);
    // Button 3 is "List All" in both groups, so neither family nor allegiance narrows the choice
    // at the start.
    OptFamily.choose(3);
    OptAllegiance.choose(3);
    // Every element receives the same arguments, so the boxes start without a caption and the loop
    // below numbers them: chkWP(0) reads 5000 and chkWP(15) reads 5015.
    makeArray(chkWP, QStringLiteral("chkWP"), 16, QString());
    for (int i = 0; i < chkWP.size(); ++i)
        chkWP[i].setCaption(QString::number(5000 + i));
    makeArray(txtWPPct, QStringLiteral("txtWPPct"), 16);
    makeArray(Frame7, QStringLiteral("Frame7"), 4, QString());
    makeArray(Label11, QStringLiteral("Label11"), 4, QString());
    // Even columns are headed "Wp #" and odd ones "%", which gives two pairs across the four
    // labels.
    for (int i = 0; i < Label11.size(); ++i)
        Label11[i].setCaption(i % 2 == 0 ? QStringLiteral("Wp #") : QStringLiteral("%"));

    // Ground Units page.
    fill(cmbGUMap, mapNames(), std::vector<std::int32_t>(8, 0));
    btnDelGUlst.hide();
    btnDelGUcmb.hide();
    for (Control* c : std::initializer_list<Control*>{&lstGUAdded, &txtAddedGU, &txtGULatLon, &chkStationary})
        c->setEnabled(false);
    btnDeleteGrndUnit.hide();
    optGndHasPoints.choose(1);
    // The buttons are disabled one by one after "Defaults" has been chosen as the starting option.
    for (int i = 0; i < optGndHasPoints.size(); ++i)
        optGndHasPoints.button(i).setEnabled(false);
    mapGroundUnits.setBackColour(kWhite);
    mapGroundUnits.resize(5016, 4896);
    for (Control* c : std::initializer_list<Control*>{&fraStationary, &picAC, &XLine, &YLine, &btnX, &btnY, &fraGUPos})
        c->hide();
    picAC.resize(240, 240);
    fraStationary.setCursor(MouseCursor::Custom);  // it may be dragged about the map

    // Waypoints page.
    mapWayPoints.setTag(QStringLiteral("WayPoints"));
    mapWayPoints.setBackColour(kWhite);
    // Button i takes colour i, so the group may not have more buttons than kPathColours has
    // entries; the array access is not checked.
    for (int i = 0; i < optColor.size(); ++i)
        optColor.button(i).setBackColour(kPathColours[std::size_t(i)]);
    makeArray(chkOverlay, QStringLiteral("chkOverlay"), 16, QString());
    makeArray(lblPath, QStringLiteral("lblPath"), 16, QString());
    for (int i = 0; i < lblPath.size(); ++i)
        lblPath[i].setCaption(QString::number(i));
    lstPoints.setEnabled(false);
    // Each map entry carries 0 here and not its position. The eight zeros must keep pace with
    // mapNames(), because fill reads one for each name.
    fill(cmbSelectMap, mapNames(), std::vector<std::int32_t>(8, 0));
    btnClrPoint.hide();
    makeArray(chkWPOptions, QStringLiteral("chkWPOptions"), 3, QString());
    cmbStartAtRwy.setEnabled(false);
    cmbEndAtRwy.setEnabled(false);
    fraGrpView.hide();
    for (Control* c : std::initializer_list<Control*>{&btnGrpView, &btnWPNames, &btnWPTips})
        c->setEnabled(false);

    tmrSetColor.setInterval(100);

    // Each row holds the label's name, its caption and the name of the control it stands beside.
    // The link is plain text, so renaming a control means changing its row too; array elements are
    // written as makeArray names them, such as "chkWPOptions(0)".
    fixedLabels = {
        {"Label12", "Mission Title", "txtTitle"}, {"Label13", "Summary", "txtSummary"},
        {"Label14", "Objective", "txtObjective"}, {"Label15", "Type", "txtType"}, {"Label16", "Tip", "txtTip"},
        {"Label17", "Date:", "txtDate"}, {"Label18", "Time:", "txtTime"}, {"Label19", "Reqd %:", "txtPctReqd"},
        {"Label20", "Clouds:", "cmbClouds"}, {"Label21", "Visibility:", "cmbVisibility"},
        {"Label22", "Wind:", "cmbWinds"}, {"Label23", "Airfield:", "lblAirfield"},
        {"Label24", "Aircraft:", "lblAC"}, {"Label27", "Map:", "lblMap"},
        {"Label4", "Map", "cmbGUMap"}, {"lblLandscape", "Landscape Layout Types", "lstGrnUnits"},
        {"lblAirfields", "Airfields", "cmbGrndAirfield"}, {"lblAirfieldLayouts", "Airfield LayoutTypes", "cmbAirfieldLayout"},
        {"Label3", "Map", "cmbSelectMap"}, {"Label2", "Path ID", "updwnGroupView"},
        {"lblWPMap", "M a p", "chkWPOptions(0)"}, {"lblWPWarp", " A    c     t", "chkWPOptions(1)"},
        {"lblWPCap", "C a p", "chkWPOptions(2)"},
    };
}

std::vector<Control*> MissionControls::allControls()
{
    // The list is kept by hand: a control added to the header reaches the callers only when it is
    // added here as well. Timers, cmbSort and the option groups are left out.
    std::vector<Control*> out{
        &SSTab1, &picSummaryTab, &txtTitle, &txtSummary, &txtObjective, &txtType, &txtTip, &txtDate, &txtTime,
        &txtPctReqd, &cmbClouds, &cmbVisibility, &cmbWinds, &lblAirfield, &lblAC, &lblMap, &fraGroupInfo,
        &fraPilotInfo, &fraWPSelect, &lstGroupName, &btnGroupName, &btnDeleteGroup, &cmbFormPattern, &chkSuspend,
        &cmbDirective, &cmbTakeoffFlag, &btnSetWaypoints, &lblGroupID, &lblWPStrData, &lblPattern, &lblDirective,
        &lblTOandLand, &lblGrpID, &lstPilotName, &btnPilotName, &btnDeletePilot, &cmbMovingType, &cmbSkill,
        &cmbLevel, &cmbDamage, &chkPlayer, &chkPoints, &chkPilotIsAC, &fraFamilyType, &fraAllegianceType,
        &lblSkill, &lblLevel, &lblDamage, &lblACType, &lblGunTitle, &lblCannonTitle, &lblRocketTitle,
        &lblBombTitle, &lblGun, &lblCannon, &lblRockets, &lblBombs, &btnWPClose, &btnPathClear, &cmbGUMap,
        &Frame2, &lstGrnUnits, &btnDelGUlst, &cmbGrndAirfield, &cmbAirfieldLayout, &btnDelGUcmb, &Frame4,
        &lstGUAdded, &txtAddedGU, &txtGULatLon, &btnDeleteGrndUnit, &Frame1, &mapGroundUnits, &fraStationary,
        &lstStationary, &picAC, &XLine, &YLine, &btnX, &btnY, &fraGUPos, &btnYPos, &lblUpDown, &btnXPos,
        &lblLeftRight, &btnZoom, &Label7, &btnCursor, &Label1, &btnRotate2, &lblRotate2, &btnSpread, &lblSpread,
        &chkStationary, &chkDataWindow, &btnSave, &btnGUClose, &btnRotate90, &btnGUReset, &mapWayPoints,
        &fraPathColor, &fraWaypoints, &lstPoints, &lstPointsExtended, &cmbSelectMap, &btnClrPoint, &txtPoint,
        &txtAlt, &txtSpeed, &lblSpeed, &fraAirfields, &cmbStartAtRwy, &cmbEndAtRwy, &cmbRunways, &lblStartRwy,
        &lblEndRwy, &lblFlyBy, &fraGrpView, &cmbGroups, &updwnGroupView, &lblGrpWP, &btnGrpView, &btnWPNames,
        &btnWPTips};
    // Array elements follow the single controls. These three arrays share one element type and can
    // be walked through one pointer type, while txtWPPct needs a loop of its own.
    for (auto* array : {&chkWP, &chkOverlay, &chkWPOptions})
        for (auto& c : *array)
            out.push_back(c.get());
    for (auto& c : txtWPPct)
        out.push_back(c.get());
    for (auto* array : {&Frame7, &Label11, &lblPath})
        for (auto& c : *array)
            out.push_back(c.get());
    return out;
}

std::vector<OptionGroup*> MissionControls::allOptionGroups()
{
    // The groups are returned separately because allControls() does not contain them; their
    // buttons are reached through button(i).
    return {&OptFamily, &OptAllegiance, &optGndHasPoints, &optColor};
}

}  // namespace plotar
