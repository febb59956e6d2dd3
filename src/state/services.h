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
