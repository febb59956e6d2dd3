#pragma once
// The group view of the Waypoints page: a group that has paths is chosen in cmbGroups and its
// paths are stepped through with the arrows, each becoming the page's current path in turn.

#include "state/app.h"

#include <vector>

namespace plotar {

class PathPreview;

class GroupView {
public:
    GroupView(App& app, PathPreview& paths);
    GroupView(const GroupView&) = delete;
    GroupView& operator=(const GroupView&) = delete;

    [[nodiscard]] Connections wire();

    // Switches between the airfield frame and the group view.
    void btnGrpView_Click();
    void cmbGroups_Click();
    void updwnGroupView_UpClick();
    void updwnGroupView_DownClick();
    // Shows the path at GroupViewPos: it becomes the current path with its button on, and the
    // page shows it even when that button was on already.
    void MoveWaypointStr();

    const std::vector<int>& groupViewPaths() const { return GroupViewPaths; }
    int groupViewPos() const { return GroupViewPos; }

private:
    App& app_;
    PathPreview& paths_;
    // The paths (0 to 15) of the group chosen in the view, in the order of its path string.
    std::vector<int> GroupViewPaths;
    int GroupViewPos = 0;
};

}  // namespace plotar
