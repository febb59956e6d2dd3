#pragma once
// Services that arrange the editing window and the frame around the mission tables: page
// switching, the Summary labels, the enabling of control groups, the layout-edit mode, the
// requests to the name dialog and what the unit-offsets window shows.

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
// Whether the layout editor is open: SetLayoutEditMode marks it in the Ground Units map's tag.
bool LayoutEditing(const App& app);
// The frame's File, View and Tools items that the layout editor and the catalogue and summary
// windows switch off, worked out from what is open now; every change of those calls it.
void ApplyMenuRules(App& app);
void SetOffsetHeadings(App& app, double heading, int first, int second);
void OpenGroupNameDialog(App& app, bool mode);
void OpenPilotNameDialog(App& app, bool mode);
void RefreshGUOffsets(App& app);

// A record source: a statement and the values bound to its placeholders, in order.
struct RecordSource {
    QString sql;
    QVariantList bindings;
};
// The unit-offsets window's record source for the layout open in the editor, in the unit
// option's view.
RecordSource GUOffsetsRecordSource(const App& app);

}  // namespace plotar
