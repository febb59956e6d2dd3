#include "state/services.h"

#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/numbers.h"
#include "state/settings.h"
#include "state/status.h"

#include <algorithm>

namespace plotar {

namespace {

bool validGroup(int g) { return g >= 0 && g < kGroupSlots; }

// The airfield frame's height with the Start and End boxes, and with the Flyby box below them.
constexpr double kAirfieldsTwoRowsHeight = 1140;
constexpr double kAirfieldsThreeRowsHeight = 1500;

// Its size is the window's to give; before the window is built only its place is known.
void placeAirfields(Frame& frame, double left, double top, double height)
{
    if (frame.width() > 0)
        frame.move(left, top, frame.width(), height);
    else
        frame.move(left, top);
}

// The short name of an aircraft: from the aircraft box, or from the catalogue when the box's
// filters hide it, so the label never keeps the name of an aircraft shown before.
QString aircraftName(App& app, std::int16_t acId)
{
    const int row = FindAircraftIndex(app, acId);
    if (row >= 0)
        return app.frm.cmbMovingType.itemText(row);
    if (app.db.isOpen()) {
        try {
            Snapshot rows(app.db, QStringLiteral("SELECT ShortName FROM Aircraft WHERE AcID=?"), {QVariant(acId)});
            if (rows.next())
                return rows.value(0).toString();
        } catch (const CatalogueError&) {
            // An unreadable catalogue is reported where it is opened; the label only says it
            // does not know.
        }
    }
    return QStringLiteral("*Undefined*");
}

// Chooses a stored position in a box; a position the box does not hold leaves it as it is.
void selectStored(ComboBox& box, int position)
{
    if (position >= 0 && position < box.count())
        box.setListIndex(position);
}

// A unit heading folded once into (0, 360], as a single, in a number format.
QString headingText(double heading, std::string_view format)
{
    float h = float(heading);
    return FormatFixed(NormalizeHeading(h), format);
}

QString headingPair(double a, double b)
{
    return headingText(a, "000") + QStringLiteral(" / ") + headingText(b, "000");
}

MenuItem& menu(App& app, const char* name) { return app.menus(QLatin1String(name)); }

void openNameDialog(App& app, const QString& prompt, ListBox& list, bool mode)
{
    // A request while the dialog is open goes to the open dialog, which takes it over without a
    // close: a close would select an entry and move the list under the user's click.
    app.vars.gNameDlgPrompt = prompt;
    app.vars.gNameDlgList = &list;
    app.vars.gNameDlgMode = mode;
    CallService(app.services.LoadNameDialog);
}

}  // namespace

void ShowTab(App& app, int page)
{
    auto& f = app.frm;
    auto& v = app.vars;
    ShowStatus(app, QString(), kButtonText);
    SetViewMenuCheck(app, v.gCurTab, false);
    EnableMapEditMenus(app, false);

    // Every way off a page leaves the layout editor by its own steps, so the turn shown is kept.
    if (LayoutEditing(app) && app.services.LeaveLayoutEditor)
        app.services.LeaveLayoutEditor(true);
    if (v.gGUOffsetsOpen)
        CallService(app.services.UnloadGUOffsets);
    SetLayoutEditMode(app, false);

    switch (page) {
    case 0:
        UpdateSummaryLabels(app);
        break;
    case 1:
        if (f.lstGroupName.count() > 0)
            f.lstGroupName.setListIndex(0);
        f.optColor.choose(0);
        f.cmbRunways.hide();
        f.lblFlyBy.hide();
        ShowGroupRunways(app);
        UpdateSetWaypointsButton(app, true);
        // Start and End only: the frame ends below End.
        placeAirfields(f.fraAirfields, 5940, 960, kAirfieldsTwoRowsHeight);
        f.fraAirfields.bringToFront();
        // The airfields now lie over the Waypoints page's group view: the view closes, so that
        // its button names what that page shows.
        if (f.fraGrpView.shown()) {
            f.fraGrpView.hide();
            f.btnGrpView.setCaption(QStringLiteral("Groups..."));
        }
        SetViewMenuCheck(app, 1, true);
        if (f.fraWPSelect.shown())
            f.fraWPSelect.bringToFront();
        break;
    case 2:
        v.gActiveMap = &f.mapGroundUnits;
        f.fraPathColor.move(72, 5376);
        CallService(app.services.SetMap, f.mapGroundUnits, f.cmbGUMap.listIndex());
        CallService(app.services.DrawGUMarkers);
        break;
    case 3: {
        f.cmbRunways.show();
        f.lblFlyBy.show();
        placeAirfields(f.fraAirfields, 5292, 384, kAirfieldsThreeRowsHeight);
        for (int i = 0; i < 16 && i < f.optColor.size(); ++i) {
            if (f.optColor.value(i)) {
                CallService(app.services.ShowPathRunways, i);
                break;
            }
        }
        const auto& path = app.mission.PathRec[std::size_t(std::min<int>(v.gCurPath, kPathSlots - 1))];
        selectStored(f.cmbStartAtRwy, path.PathStartRwy);
        selectStored(f.cmbEndAtRwy, path.PathEndRwy);
        if (f.lstPoints.count() > 0)
            EnableMapEditMenus(app, true);
        f.mapWayPoints.show();
        v.gActiveMap = &f.mapWayPoints;
        CallService(app.services.SetMap, f.mapWayPoints, f.cmbSelectMap.listIndex());
        CallService(app.services.DrawPaths);
        break;
    }
    default:
        break;
    }

    v.gCurTab = SaturatingCast<std::uint8_t>(page);
    SetViewMenuCheck(app, page, true);
}

void UpdateSummaryLabels(App& app)
{
    auto& f = app.frm;
    const auto& v = app.vars;
    const bool player = v.gPlayerSet && validGroup(v.gPlayerGroup) && v.gPlayerPilot >= 0 &&
                        v.gPlayerPilot < kPilotSlots;
    if (player) {
        const auto& group = app.mission.GroupRec[std::size_t(v.gPlayerGroup)];
        const int airfield = group.GrpTOLandFlag == 2 ? group.GrpLandingRwy : group.GrpTakeoffRwy;
        f.lblAirfield.setCaption(f.cmbRunways.itemText(airfield));
        const auto acId = app.mission.PilotRec[std::size_t(v.gPlayerGroup)][std::size_t(v.gPlayerPilot)].PilotACType;
        f.lblAC.setCaption(aircraftName(app, acId));
    } else {
        f.lblAirfield.setCaption(QStringLiteral("*Undefined*"));
        f.lblAC.setCaption(QStringLiteral("*Undefined*"));
    }
    f.lblMap.setCaption(f.cmbSelectMap.selectedText());
    for (ComboBox* box : {&f.cmbClouds, &f.cmbVisibility, &f.cmbWinds})
        if (box->listIndex() < 0)
            box->setListIndex(0);
    if (app.gates.gUIReady) {
        f.txtTitle.setSelection(0, int(f.txtTitle.text().size()));
        f.txtTitle.setFocus();
    }
}

void SetViewMenuCheck(App& app, int page, bool checked)
{
    static const char* const items[] = {"mnuSummary", "mnuFormations", "mnuGroundUnits", "mnuWaypoints"};
    if (page >= 0 && page < 4)
        menu(app, items[page]).setChecked(checked);
}

void EnableMapEditMenus(App& app, bool on)
{
    for (const char* name : {"mnuDel", "mnuClrPoints", "mnuClrMap"})
        menu(app, name).setEnabled(on);
}

void EnablePilotList(App& app, bool on)
{
    auto& f = app.frm;
    for (Control* c : std::initializer_list<Control*>{&f.fraPilotInfo, &f.lstPilotName, &f.btnPilotName})
        c->setEnabled(on);
}

void EnableGroupControls(App& app, bool on)
{
    auto& f = app.frm;
    f.btnDeleteGroup.setShown(on);
    for (Control* c : std::initializer_list<Control*>{&f.cmbFormPattern, &f.cmbTakeoffFlag, &f.cmbDirective,
                                                      &f.cmbStartAtRwy, &f.cmbEndAtRwy, &f.lblEndRwy,
                                                      &f.lblStartRwy, &f.chkSuspend})
        c->setEnabled(on);
    UpdateSetWaypointsButton(app, on);
    for (Control* c : std::initializer_list<Control*>{&f.lstGroupName, &f.lblGroupID, &f.lblGrpID, &f.lblPattern,
                                                      &f.lblTOandLand, &f.lblDirective})
        c->setEnabled(on);
}

void EnablePilotDetails(App& app, bool on)
{
    auto& f = app.frm;
    for (Control* c : std::initializer_list<Control*>{&f.cmbSkill, &f.cmbLevel, &f.cmbMovingType, &f.cmbDamage,
                                                      &f.chkPilotIsAC})
        c->setEnabled(on);
    f.btnDeletePilot.setShown(on);
    f.chkPoints.setEnabled(on);
    f.fraAllegianceType.setEnabled(on);
    f.fraFamilyType.setEnabled(on);
    for (int i = 0; i < 4; ++i) {
        f.OptAllegiance.button(i).setEnabled(on);
        f.OptFamily.button(i).setEnabled(on);
    }
    for (Control* c : std::initializer_list<Control*>{&f.lblSkill, &f.lblLevel, &f.lblACType, &f.lblDamage,
                                                      &f.lblGunTitle, &f.lblRocketTitle, &f.lblBombTitle,
                                                      &f.lblCannonTitle, &f.lblGun, &f.lblRockets, &f.lblBombs,
                                                      &f.lblCannon})
        c->setEnabled(on);
    if (!on) {
        // The panel then shows no pilot: nothing of the last one shown stays marked. Showing is
        // no edit, so the boxes' handlers store nothing.
        const GateGuard quiet(app.gates.gEventsOn, false);
        f.chkPoints.setValue(0);
        f.chkPlayer.setValue(0);
        for (int i = 0; i < 4; ++i) {
            f.OptAllegiance.button(i).setBackColour(kButtonFace);
            f.OptFamily.button(i).setBackColour(kButtonFace);
        }
    }
}

void UpdateSetWaypointsButton(App& app, bool on)
{
    // gLastPath only ever rises, so a cleared highest path must not hide the lower paths that
    // still have waypoints.
    const int last = std::clamp<int>(app.vars.gLastPath, 0, kPathSlots - 1);
    bool anyPath = false;
    for (int p = 0; p <= last && !anyPath; ++p)
        anyPath = app.mission.PathRec[std::size_t(p)].PathWPCount > 1;
    const bool possible = app.frm.lstGroupName.count() > 0 && anyPath;
    app.frm.btnSetWaypoints.setEnabled(possible && on);
}

void ClearPlayerFlag(App& app)
{
    app.vars.gPlayerSet = false;
    app.frm.chkPlayer.setValue(0);
}

void ShowGroupRunways(App& app)
{
    auto& f = app.frm;
    if (f.SSTab1.tab() != 1 || !validGroup(app.vars.gCurGroup))
        return;
    const auto& group = app.mission.GroupRec[std::size_t(app.vars.gCurGroup)];
    if (!group.GrpPathStr.isEmpty()) {
        EnableRunwayCombos(app, group.GrpTOLandFlag);
    } else {
        f.cmbStartAtRwy.setEnabled(false);
        f.cmbEndAtRwy.setEnabled(false);
    }
    GateGuard quiet(app.gates.gEventsOn, false);
    const int flag = group.GrpTOLandFlag;
    if (flag == 1 || flag == 3)
        selectStored(f.cmbStartAtRwy, group.GrpTakeoffRwy);
    if (flag == 2 || flag == 3)
        selectStored(f.cmbEndAtRwy, group.GrpLandingRwy);
}

void EnableRunwayCombos(App& app, int flag)
{
    if (flag < 0 || flag > 3)
        return;
    auto& f = app.frm;
    const bool start = flag == 1 || flag == 3;
    const bool end = flag == 2 || flag == 3;
    f.cmbStartAtRwy.setEnabled(start);
    f.lblStartRwy.setEnabled(start);
    f.cmbEndAtRwy.setEnabled(end);
    f.lblEndRwy.setEnabled(end);
}

void SetLayoutEditMode(App& app, bool editing)
{
    auto& f = app.frm;
    if (!editing) {
        f.mapGroundUnits.resize(5016, 4860);
        f.mapGroundUnits.sendToBack();
    }
    for (Control* c : std::initializer_list<Control*>{&f.fraGUPos, &f.XLine, &f.YLine, &f.picAC})
        c->setShown(editing);
    f.mapGroundUnits.setTag(editing ? QStringLiteral("True") : QStringLiteral("False"));
    f.fraPathColor.setShown(!editing);
    f.lstGUAdded.setEnabled(!editing);
    ApplyMenuRules(app);
}

bool LayoutEditing(const App& app)
{
    return app.frm.mapGroundUnits.tag() == QLatin1String("True");
}

void ApplyMenuRules(App& app)
{
    const auto& v = app.vars;
    const bool editing = LayoutEditing(app);
    const bool catalogueWindowOpen = v.gAircraftWinOpen || v.gGrndNamesWinOpen || v.gMissionsWinOpen;
    for (const char* name : {"mnuNew", "mnuOpen", "mnuSave", "mnuSaveAs", "mnuAddAC", "mnuGULayout"})
        menu(app, name).setEnabled(!editing);
    menu(app, "mnuMissDetail").setEnabled(!editing && !v.gMissionsWinOpen);
    menu(app, "mnuMissions").setEnabled(!editing && v.gSummariesLoaded);
    menu(app, "mnuCompact").setEnabled(!editing && !catalogueWindowOpen);
    if (editing) {
        for (int i = 0; i <= 4; ++i)
            app.menus(RecentFileMenuName(i)).setVisible(false);
    } else {
        RefreshRecentMenu(app);
    }
}

void SetOffsetHeadings(App& app, double heading, int first, int second)
{
    auto& view = app.windows.guOffsets;
    view.columnCaptions[first] = headingPair(heading, heading - 180);
    view.columnCaptions[second] = headingPair(heading + 90, heading - 90);
    view.lblUpGU = QStringLiteral("Move Unit ") + headingText(heading, "0") + QStringLiteral(" Degrees.");
    view.lblDownGU = QStringLiteral("Move Unit ") + headingText(heading - 180, "0") + QStringLiteral(" Degrees.");
    CallService(app.services.ShowGUOffsetHeadings);
}

void OpenGroupNameDialog(App& app, bool mode)
{
    app.frm.btnGroupName.setEnabled(false);
    app.frm.btnPilotName.setEnabled(false);
    openNameDialog(app, QStringLiteral("Enter Group Name"), app.frm.lstGroupName, mode);
}

void OpenPilotNameDialog(App& app, bool mode)
{
    openNameDialog(app, QStringLiteral("Enter Pilot Name"), app.frm.lstPilotName, mode);
}

RecordSource GUOffsetsRecordSource(const App& app)
{
    const QString view = app.vars.gMetric ? QStringLiteral("qryGUOffsetsMetric") : QStringLiteral("qryGUOffsetsImp");
    // The unit's key comes last, after the seven fields the window reads by position: the grid
    // writes an edited offset back by it, and it orders units of the same name the same way in
    // the grid and in the layout view, which pair their rows by position.
    return {QStringLiteral("select [ID],[FullName],[XOffset],[YOffset],[Expr1],[Expr2],[IsDefault],[UnitKey] from [") +
                view + QStringLiteral("] where [ID]=? ORDER BY Fullname, [UnitKey]"),
            {QVariant(app.layoutEdit.gEditLayoutID)}};
}

void RefreshGUOffsets(App& app)
{
    RecordSource source = GUOffsetsRecordSource(app);
    app.windows.guOffsets.recordSource = std::move(source.sql);
    app.windows.guOffsets.recordBindings = std::move(source.bindings);
    CallService(app.services.RequeryGUOffsets);
}

}  // namespace plotar
