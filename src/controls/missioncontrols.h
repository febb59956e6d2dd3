/*
 * Keeps the whole window's controls by value in one struct, so that they live and end together
 * with it. Member initialisers give each single control its name, caption and fixed options; the
 * constructor then adds box entries, array elements and starting states. Code reaches a control
 * directly by its member, or walks them through the list functions, whose pointers refer to this
 * very object. Captions that stay the same are kept apart as plain text rows that refer to their
 * control by name.
 */
#pragma once
// Every control of the mission editing window, named as the mission code names them, in the state
// the window has when it is created.

#include "controls/controls.h"

namespace plotar {

// A fixed caption label beside a control; no code changes it.
struct FixedLabel {
    // The label's own name; it has no member in MissionControls, so the constructor's table is
    // where it is defined.
    QString name;
    QString caption;
    // Must equal the name given to the control, including the index for an array element, as in
    // "chkWPOptions(2)".
    QString forControl;
};

// Each path's colour, shown as its path button's background and used to draw the path while it is
// the current one. Dark and saturated, so they read on the light briefing maps; none is the
// overlays' yellow, the highlight's red, the landing marker's blue or the fly-by's white.
inline constexpr std::array<OleColour, 16> kPathColours{
    Rgb(0, 0, 0),      Rgb(0, 0, 128),   Rgb(0, 128, 0),    Rgb(128, 0, 128), Rgb(0, 128, 128),  Rgb(139, 69, 19),
    Rgb(255, 140, 0),  Rgb(0, 120, 215), Rgb(128, 0, 0),    Rgb(96, 96, 96),  Rgb(220, 0, 220),  Rgb(128, 128, 0),
    Rgb(75, 0, 130),   Rgb(200, 20, 80), Rgb(50, 190, 50),  Rgb(0, 170, 200),
};

// Initialisers run in the order of declaration and before the constructor body, so the body can
// rely on every single control being there, while the control arrays are still empty until it
// fills them.
struct MissionControls {
    MissionControls();

    QString caption = QStringLiteral("Plotar");
    static constexpr double kWidth = 9384;
    static constexpr double kHeight = 6648;

    // The order of the captions fixes the page indexes: 0 is Summary, 1 Formations, 2 Ground Units
    // and 3 Waypoints.
    TabControl SSTab1{QStringLiteral("SSTab1"),
                      {QStringLiteral("Summary"), QStringLiteral("Formations"), QStringLiteral("Ground Units"),
                       QStringLiteral("Waypoints")}};

    // Summary page, all on picSummaryTab.
    PictureBox picSummaryTab{QStringLiteral("picSummaryTab")};
    TextBox txtTitle{QStringLiteral("txtTitle")};
    TextBox txtSummary{QStringLiteral("txtSummary"), true};
    TextBox txtObjective{QStringLiteral("txtObjective"), true};
    TextBox txtType{QStringLiteral("txtType")};
    TextBox txtTip{QStringLiteral("txtTip")};
    TextBox txtDate{QStringLiteral("txtDate")};
    TextBox txtTime{QStringLiteral("txtTime")};
    TextBox txtPctReqd{QStringLiteral("txtPctReqd")};
    // The entries carry their positions as data, so "Heavy Clouds" is 3; reordering them in the
    // constructor would change what a number means.
    ComboBox cmbClouds{QStringLiteral("cmbClouds")};
    ComboBox cmbVisibility{QStringLiteral("cmbVisibility")};
    ComboBox cmbWinds{QStringLiteral("cmbWinds")};
    // This label and the two below start empty and show values; the words beside them, such as
    // "Airfield:", come from fixedLabels.
    Label lblAirfield{QStringLiteral("lblAirfield"), QString()};
    Label lblAC{QStringLiteral("lblAC"), QString()};
    Label lblMap{QStringLiteral("lblMap"), QString()};

    // Formations page.
    Frame fraGroupInfo{QStringLiteral("fraGroupInfo"), QStringLiteral("Group Info.")};
    // Disabled by the constructor, as are many pilot controls in their own right, so enabling the
    // frame does not by itself set their flags.
    Frame fraPilotInfo{QStringLiteral("fraPilotInfo"), QStringLiteral("Pilot Info.")};
    // Starts hidden; the arrays chkWP, txtWPPct, Frame7 and Label11 further down are filled for it
    // by the constructor.
    Frame fraWPSelect{QStringLiteral("fraWPSelect"), QString()};
    // Row g stands for group slot g of the mission's pilot records: GroupsFlyingAircraft() uses
    // one index for both, so sorting or filtering the rows alone would name the wrong groups.
    ListBox lstGroupName{QStringLiteral("lstGroupName")};
    CommandButton btnGroupName{QStringLiteral("btnGroupName"), QStringLiteral("...")};
    // The buttons captioned "X" on all pages start hidden, so code that offers a deletion has to
    // show them first.
    CommandButton btnDeleteGroup{QStringLiteral("btnDeleteGroup"), QStringLiteral("X")};
    // Read the entry's data and not its position, since the pattern codes from 7000 on are not
    // contiguous.
    ComboBox cmbFormPattern{QStringLiteral("cmbFormPattern")};
    CheckBox chkSuspend{QStringLiteral("chkSuspend"), QStringLiteral("Suspend")};
    // Data equals position here, so "None" is 0 and "Enemy Buildings" is 4.
    ComboBox cmbDirective{QStringLiteral("cmbDirective")};
    ComboBox cmbTakeoffFlag{QStringLiteral("cmbTakeoffFlag")};
    CommandButton btnSetWaypoints{QStringLiteral("btnSetWaypoints"), QStringLiteral("Path(s)...")};
    Label lblGroupID{QStringLiteral("lblGroupID"), QString()};
    Label lblWPStrData{QStringLiteral("lblWPStrData"), QString()};
    Label lblPattern{QStringLiteral("lblPattern"), QStringLiteral("Formation Pattern ")};
    Label lblDirective{QStringLiteral("lblDirective"), QStringLiteral("Attack Directive")};
    Label lblTOandLand{QStringLiteral("lblTOandLand"), QStringLiteral("Takeoff and Land Flag")};
    Label lblGrpID{QStringLiteral("lblGrpID"), QStringLiteral("Group ID")};
    ListBox lstPilotName{QStringLiteral("lstPilotName"), true};
    CommandButton btnPilotName{QStringLiteral("btnPilotName"), QStringLiteral("...")};
    CommandButton btnDeletePilot{QStringLiteral("btnDeletePilot"), QStringLiteral("X")};
    // Gets no entries from the constructor; RefillAircraftBox() loads it from the catalogue.
    ComboBox cmbMovingType{QStringLiteral("cmbMovingType")};
    // Skill and level share words but not numbers: "Veteran" is 2 here and 1 in cmbLevel, and
    // "Ace" is 4 here and 2 there. A value read from one box must not be used to select in the
    // other.
    ComboBox cmbSkill{QStringLiteral("cmbSkill")};
    ComboBox cmbLevel{QStringLiteral("cmbLevel")};
    ComboBox cmbDamage{QStringLiteral("cmbDamage")};
    CheckBox chkPlayer{QStringLiteral("chkPlayer"), QStringLiteral("Player:")};
    CheckBox chkPoints{QStringLiteral("chkPoints"), QStringLiteral("Points:")};
    CheckBox chkPilotIsAC{QStringLiteral("chkPilotIsAC"), QStringLiteral("Pilots = A/C Name")};
    Frame fraFamilyType{QStringLiteral("fraFamilyType"), QStringLiteral("Family")};
    // Button 0 is "Fighters" and "List All" comes last, unlike AircraftFilter, where 0 stands for
    // all. An index from this group therefore cannot be used as a filter value unchanged.
    OptionGroup OptFamily{QStringLiteral("OptFamily"),
                          {QStringLiteral("Fighters"), QStringLiteral("Bombers"), QStringLiteral("Other"),
                           QStringLiteral("List All")}};
    Frame fraAllegianceType{QStringLiteral("fraAllegianceType"), QStringLiteral("Allegiance")};
    // "List All" is button 3 as in OptFamily, which is what lets the constructor choose 3 in both.
    OptionGroup OptAllegiance{QStringLiteral("OptAllegiance"),
                              {QStringLiteral("RAF"), QStringLiteral("Luftwaffe"), QStringLiteral("USAAF"),
                               QStringLiteral("List All")}};
    Label lblSkill{QStringLiteral("lblSkill"), QStringLiteral("Skill:")};
    Label lblLevel{QStringLiteral("lblLevel"), QStringLiteral("Level:")};
    Label lblDamage{QStringLiteral("lblDamage"), QStringLiteral("Damage:")};
    Label lblACType{QStringLiteral("lblACType"), QStringLiteral(" Aircraft:")};
    Label lblGunTitle{QStringLiteral("lblGunTitle"), QStringLiteral("Gun:")};
    Label lblCannonTitle{QStringLiteral("lblCannonTitle"), QStringLiteral("Cannon:")};
    Label lblRocketTitle{QStringLiteral("lblRocketTitle"), QStringLiteral("Rockets:")};
    Label lblBombTitle{QStringLiteral("lblBombTitle"), QStringLiteral("Bombs:")};
    // The four load labels start empty next to their titles above, and both the values and the
    // titles start disabled.
    Label lblGun{QStringLiteral("lblGun"), QString()};
    Label lblCannon{QStringLiteral("lblCannon"), QString()};
    Label lblRockets{QStringLiteral("lblRockets"), QString()};
    Label lblBombs{QStringLiteral("lblBombs"), QString()};
    ControlArray<CheckBox> chkWP;      // 0 to 15, captions 5000 to 5015
    // Element i belongs beside chkWP(i); both arrays are made with sixteen elements, so a change
    // of one count needs the same change in the other.
    ControlArray<TextBox> txtWPPct;    // 0 to 15
    ControlArray<Frame> Frame7;        // 0 to 3, column frames of fraWPSelect
    ControlArray<Label> Label11;       // 0 to 3, column headings
    CommandButton btnWPClose{QStringLiteral("btnWPClose"), QStringLiteral("Close")};
    CommandButton btnPathClear{QStringLiteral("btnPathClear"), QStringLiteral("Clear")};

    // Ground Units page.
    ComboBox cmbGUMap{QStringLiteral("cmbGUMap")};
    Frame Frame2{QStringLiteral("Frame2"), QStringLiteral("Available Units")};
    ListBox lstGrnUnits{QStringLiteral("lstGrnUnits")};
    CommandButton btnDelGUlst{QStringLiteral("btnDelGUlst"), QStringLiteral("X")};
    ComboBox cmbGrndAirfield{QStringLiteral("cmbGrndAirfield")};
    ComboBox cmbAirfieldLayout{QStringLiteral("cmbAirfieldLayout")};
    CommandButton btnDelGUcmb{QStringLiteral("btnDelGUcmb"), QStringLiteral("X")};
    Frame Frame4{QStringLiteral("Frame4"), QStringLiteral("Mission Units")};
    ListBox lstGUAdded{QStringLiteral("lstGUAdded")};
    TextBox txtAddedGU{QStringLiteral("txtAddedGU")};
    TextBox txtGULatLon{QStringLiteral("txtGULatLon")};
    CommandButton btnDeleteGrndUnit{QStringLiteral("btnDeleteGrndUnit"), QStringLiteral("X")};
    Frame Frame1{QStringLiteral("Frame1"), QStringLiteral("Points")};
    // Starts on button 1, "Defaults", with its buttons disabled.
    OptionGroup optGndHasPoints{QStringLiteral("optGndHasPoints"),
                                {QStringLiteral("None"), QStringLiteral("Defaults"), QStringLiteral("All Units")}};
    // The constructor gives this map its white background and a size of 5016 by 4896.
    PictureBox mapGroundUnits{QStringLiteral("mapGroundUnits")};
    Frame fraStationary{QStringLiteral("fraStationary"), QStringLiteral("Stationary Types")};
    ListBox lstStationary{QStringLiteral("lstStationary")};
    // Starts hidden at 240 by 240, which matches the starting value of btnCursor below; change the
    // two together.
    PictureBox picAC{QStringLiteral("picAC")};
    // The two lines start hidden, together with picAC, btnX, btnY and fraGUPos.
    LineShape XLine{QStringLiteral("XLine")};
    LineShape YLine{QStringLiteral("YLine")};
    // The numbers after the name are the lowest value, the highest value and the starting value,
    // here and for the other UpDown controls.
    UpDown btnX{QStringLiteral("btnX"), 0, 10, 0};
    UpDown btnY{QStringLiteral("btnY"), 0, 10, 0};
    Frame fraGUPos{QStringLiteral("fraGUPos"), QString()};
    // The north shift takes the east shift's range: a quarter turn moves one into the other.
    UpDown btnYPos{QStringLiteral("btnYPos"), -272, 272, 0};
    Label lblUpDown{QStringLiteral("lblUpDown"), QStringLiteral("Y Axis")};
    UpDown btnXPos{QStringLiteral("btnXPos"), -272, 272, 0, true};
    Label lblLeftRight{QStringLiteral("lblLeftRight"), QStringLiteral("X Axis")};
    // Starts at its lowest value, so the first change can only be upwards, to at most 80.
    UpDown btnZoom{QStringLiteral("btnZoom"), 10, 80, 10};
    Label Label7{QStringLiteral("Label7"), QStringLiteral("Zoom")};
    UpDown btnCursor{QStringLiteral("btnCursor"), 240, 2600, 240};
    Label Label1{QStringLiteral("Label1"), QStringLiteral("Cursor")};
    // Covers a quarter turn either way from 0; the caption of lblRotate2 states the same starting
    // value and must agree with it.
    UpDown btnRotate2{QStringLiteral("btnRotate2"), -90, 90, 0};
    Label lblRotate2{QStringLiteral("lblRotate2"), QStringLiteral("Rotate 0")};
    // The range is lopsided: from the starting value 0 it goes down by only 7 but up to 100.
    UpDown btnSpread{QStringLiteral("btnSpread"), -7, 100, 0};
    Label lblSpread{QStringLiteral("lblSpread"), QStringLiteral("Spread")};
    CheckBox chkStationary{QStringLiteral("chkStationary"), QStringLiteral("Stationary Objects")};
    CheckBox chkDataWindow{QStringLiteral("chkDataWindow"), QStringLiteral("Offsets Window")};
    CommandButton btnSave{QStringLiteral("btnSave"), QStringLiteral("Save Layout")};
    CommandButton btnGUClose{QStringLiteral("btnGUClose"), QStringLiteral("Close")};
    CommandButton btnRotate90{QStringLiteral("btnRotate90"), QStringLiteral("Rotate 90")};
    CommandButton btnGUReset{QStringLiteral("btnGUReset"), QStringLiteral("Reset All")};

    // Waypoints page.
    PictureBox mapWayPoints{QStringLiteral("mapWayPoints")};
    Frame fraPathColor{QStringLiteral("fraPathColor"), QStringLiteral("Flight Path")};
    // The constructor's initialiser list creates it, since it needs sixteen empty captions; each
    // button is then told apart by its background colour and by the number in lblPath.
    OptionGroup optColor;              // 0 to 15
    // Index i means the same path here as in optColor, lblPath and kPathColours, so the four must
    // keep the same length and order.
    ControlArray<CheckBox> chkOverlay; // 0 to 15
    ControlArray<Label> lblPath;       // 0 to 15, "0" to "15"
    Frame fraWaypoints{QStringLiteral("fraWaypoints"), QStringLiteral("Waypoints")};
    ListBox lstPoints{QStringLiteral("lstPoints")};
    ListBox lstPointsExtended{QStringLiteral("lstPointsExtended"), true};
    ComboBox cmbSelectMap{QStringLiteral("cmbSelectMap")};
    CommandButton btnClrPoint{QStringLiteral("btnClrPoint"), QStringLiteral("X")};
    TextBox txtPoint{QStringLiteral("txtPoint")};
    TextBox txtAlt{QStringLiteral("txtAlt")};
    TextBox txtSpeed{QStringLiteral("txtSpeed")};
    // The boxes have no captions of their own; the texts beside them are the fixedLabels rows that
    // name elements 0 to 2.
    ControlArray<CheckBox> chkWPOptions;  // 0 map, 1 warp, 2 combat air patrol
    Label lblSpeed{QStringLiteral("lblSpeed"), QStringLiteral("Km.")};
    Frame fraAirfields{QStringLiteral("fraAirfields"), QStringLiteral("Airfields")};
    // Both runway boxes start disabled and without entries.
    ComboBox cmbStartAtRwy{QStringLiteral("cmbStartAtRwy")};
    ComboBox cmbEndAtRwy{QStringLiteral("cmbEndAtRwy")};
    ComboBox cmbRunways{QStringLiteral("cmbRunways")};
    Label lblStartRwy{QStringLiteral("lblStartRwy"), QStringLiteral("Start")};
    Label lblEndRwy{QStringLiteral("lblEndRwy"), QStringLiteral("End")};
    Label lblFlyBy{QStringLiteral("lblFlyBy"), QStringLiteral("Flyby")};
    // Starts hidden, while btnGrpView, btnWPNames and btnWPTips start disabled but not hidden.
    Frame fraGrpView{QStringLiteral("fraGrpView"), QStringLiteral("Group View")};
    ComboBox cmbGroups{QStringLiteral("cmbGroups")};
    // Its caption "Path ID" is a row of fixedLabels and not a member beside it.
    UpDown updwnGroupView{QStringLiteral("updwnGroupView"), 0, 16, 0};
    Label lblGrpWP{QStringLiteral("lblGrpWP"), QString()};
    CommandButton btnGrpView{QStringLiteral("btnGrpView"), QStringLiteral("Groups...")};
    CommandButton btnWPNames{QStringLiteral("btnWPNames"), QStringLiteral("Names...")};
    CommandButton btnWPTips{QStringLiteral("btnWPTips"), QStringLiteral("Tips...")};

    // Off the pages.
    SortedTextList cmbSort;
    // The constructor sets its interval to 100 and makes no call to start it.
    Timer tmrSetColor;
    // The delayed status repaint has a timer of its own, so a blink and a repaint never cancel
    // each other.
    Timer tmrStatus;

    // The status text that tmrStatus shows again in the normal colour.
    QString StatusMsg;

    // Captions beside controls that no code changes.
    std::vector<FixedLabel> fixedLabels;

    // The eight briefing maps, in map-number order.
    static const QStringList& mapNames();
    // Every control with a name, for views and tests that walk them all.
    std::vector<Control*> allControls();
    // The pointers refer to members of this struct and follow a fixed order: family, allegiance,
    // ground points, path colour.
    std::vector<OptionGroup*> allOptionGroups();
};

}  // namespace plotar
