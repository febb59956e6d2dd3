#pragma once
// Services that arrange the editing window and the frame around the mission tables: page
// switching, the Summary labels, the enabling of control groups, the layout-edit mode and the
// requests to the name dialog.

#include "state/app.h"

namespace plotar {

void ShowTab(App& app, int page);
void UpdateSummaryLabels(App& app);
void SetViewMenuCheck(App& app, int page, bool checked);
void EnableMapEditMenus(App& app, bool on);
void EnablePilotList(App& app, bool on);
void EnableGroupControls(App& app, bool on);
void EnablePilotDetails(App& app, bool on);
void UpdateSetWaypointsButton(App& app, bool on);
void ClearPlayerFlag(App& app);
void ShowGroupRunways(App& app);
void EnableRunwayCombos(App& app, int takeoffLandFlag);
void SetLayoutEditMode(App& app, bool editing);
void OpenGroupNameDialog(App& app, bool mode);
void OpenPilotNameDialog(App& app, bool mode);

}  // namespace plotar
