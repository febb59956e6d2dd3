#pragma once
// The path-assignment frame of the Formations page: which of the paths 5000 to 5015 the chosen
// group may fly, with a percentage each, the runways the group and its paths share, the check of
// the total when the frame closes, and the preview of a path beside its box.

#include "state/app.h"

#include <array>

namespace plotar {

class PathPreview;

// Whether a percentage box may hold a text while it is typed: digits with at most one ".".
bool IsPercentInput(QStringView text);

class PathAssignment {
public:
    PathAssignment(App& app, PathPreview& preview);
    PathAssignment(const PathAssignment&) = delete;
    PathAssignment& operator=(const PathAssignment&) = delete;

    [[nodiscard]] Connections wire();

    void btnSetWaypoints_Click();
    void chkWP_Click(int Index);
    void chkWP_MouseDown(int Index, const MouseEventArgs& e);
    void chkWP_MouseUp(int Index, const MouseEventArgs& e);
    void chkWP_MouseMove(int Index, const MouseEventArgs& e);
    // Keeps a percentage box to a number; a key that would make it anything else is undone.
    void txtWPPct_Change(int Index);
    void fraWPSelect_MouseMove();
    void btnPathClear_Click();
    void btnWPClose_Click();
    void lblPath_MouseMove(int Index);

    // Where a path box's preview puts the map: beside the pointer, to its left for the right
    // half of the boxes, kept inside the window.
    QPointF previewPlace(int Index, const MouseEventArgs& e) const;

private:
    // Gives the group's runways to the paths it flies, or the ticked path's to a group without
    // paths; a runway that is not set (255) is never copied.
    void shareRunways(int group, int path);

    App& app_;
    PathPreview& preview_;
    std::array<QString, 16> acceptedPct_;
};

}  // namespace plotar
