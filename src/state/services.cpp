#include "state/services.h"

#include "state/status.h"

#include <algorithm>

namespace plotar {

void ShowTab(App& app, int page)
{
    ShowStatus(app, QString(), kButtonText);
    SetViewMenuCheck(app, app.vars.gCurTab, false);
    EnableMapEditMenus(app, false);
    app.vars.gCurTab = std::uint8_t(page);
    SetViewMenuCheck(app, page, true);
}

void UpdateSummaryLabels(App& app)
{
    auto& f = app.frm;
    if (!app.vars.gPlayerSet) {
        f.lblAirfield.setCaption(QStringLiteral("*Undefined*"));
        f.lblAC.setCaption(QStringLiteral("*Undefined*"));
    }
    f.lblMap.setCaption(f.cmbSelectMap.selectedText());
    for (ComboBox* box : {&f.cmbClouds, &f.cmbVisibility, &f.cmbWinds})
        if (box->listIndex() < 0)
            box->setListIndex(0);
}

void SetViewMenuCheck(App& app, int page, bool checked)
{
    static const char* const items[] = {"mnuSummary", "mnuFormations", "mnuGroundUnits", "mnuWaypoints"};
    if (page >= 0 && page < 4)
        app.menus(QLatin1String(items[page])).setChecked(checked);
}

void EnableMapEditMenus(App& app, bool on)
{
    for (const char* name : {"mnuDel", "mnuClrPoints", "mnuClrMap"})
        app.menus(QLatin1String(name)).setEnabled(on);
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
}

void UpdateSetWaypointsButton(App& app, bool on)
{
    const int last = std::clamp<int>(app.vars.gLastPath, 0, kPathSlots - 1);
    const bool possible = app.frm.lstGroupName.count() > 0 && app.mission.PathRec[std::size_t(last)].PathWPCount > 1;
    app.frm.btnSetWaypoints.setEnabled(possible && on);
}

void ClearPlayerFlag(App& app)
{
    app.vars.gPlayerSet = false;
    app.frm.chkPlayer.setValue(0);
}

void ShowGroupRunways(App&) {}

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

void SetLayoutEditMode(App&, bool) {}

void OpenGroupNameDialog(App&, bool) {}

void OpenPilotNameDialog(App&, bool) {}

}  // namespace plotar
