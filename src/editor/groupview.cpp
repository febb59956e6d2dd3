/*
 * Lists the groups that have paths and steps through the paths of the chosen one. Choosing a group
 * fills GroupViewPaths and sets GroupViewPos to 0; the arrows then move that position. Each of
 * these ends in MoveWaypointStr, which makes the path current and hands it to the PathPreview.
 */
#include "editor/groupview.h"

#include "editor/pathpreview.h"
#include "state/pathstring.h"

#include <algorithm>

namespace plotar {

GroupView::GroupView(App& app, PathPreview& paths) : app_(app), paths_(paths) {}

Connections GroupView::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.btnGrpView.onClick([this] { btnGrpView_Click(); });
    c += f.cmbGroups.onClick([this] { cmbGroups_Click(); });
    c += f.updwnGroupView.onUpClick([this] { updwnGroupView_UpClick(); });
    c += f.updwnGroupView.onDownClick([this] { updwnGroupView_DownClick(); });
    return c;
}

// The caption is the switch's only state: "Groups..." means the group view is closed. The list is
// filled anew at each opening, so it follows changes to groups and paths.
void GroupView::btnGrpView_Click()
{
    auto& f = app_.frm;
    if (f.btnGrpView.caption() != QLatin1String("Groups...")) {
        f.btnGrpView.setCaption(QStringLiteral("Groups..."));
        f.fraGrpView.hide();
        return;
    }
    f.cmbGroups.clear();
    const int groups = std::min<int>(f.lstGroupName.count(), kGroupSlots);
    for (int g = 0; g < groups; ++g) {
        // The row carries the group's slot: names may repeat, and groups without paths are left out.
        if (!app_.mission.GroupRec[std::size_t(g)].GrpPathStr.isEmpty())
            f.cmbGroups.addItem(f.lstGroupName.itemText(g), g);
    }
    f.btnGrpView.setCaption(QStringLiteral("Airfields..."));
    f.fraGrpView.show();
    f.fraGrpView.bringToFront();
}

void GroupView::cmbGroups_Click()
{
    auto& f = app_.frm;
    const int row = f.cmbGroups.listIndex();
    if (row < 0)
        return;
    const int g = f.cmbGroups.itemData(row);
    if (g < 0 || g >= kGroupSlots)
        return;
    GroupViewPaths.clear();
    // Entries naming no path with a button (5016, or no number) are skipped.
    for (const PathShare& share : ReadPathString(app_.mission.GroupRec[std::size_t(g)].GrpPathStr).items)
        GroupViewPaths.push_back(share.path);
    // A single path leaves nothing to step to.
    f.updwnGroupView.setShown(GroupViewPaths.size() >= 2);
    GroupViewPos = 0;
    MoveWaypointStr();
}

void GroupView::updwnGroupView_UpClick()
{
    if (GroupViewPaths.empty())
        return;
    // Going up wraps round: with three paths, position 2 is followed by 0. Going down stops at 0.
    GroupViewPos = GroupViewPos + 1 < int(GroupViewPaths.size()) ? GroupViewPos + 1 : 0;
    MoveWaypointStr();
}

void GroupView::updwnGroupView_DownClick()
{
    if (GroupViewPos <= 0)
        return;
    --GroupViewPos;
    MoveWaypointStr();
}

void GroupView::MoveWaypointStr()
{
    // A group whose path string yields no path leaves the current path and the label as they were.
    if (GroupViewPos < 0 || GroupViewPos >= int(GroupViewPaths.size()))
        return;
    const int path = GroupViewPaths[std::size_t(GroupViewPos)];
    app_.vars.gCurPath = std::uint8_t(path);
    app_.frm.lblGrpWP.setCaption(QString::number(PathId(path)));
    paths_.choosePath(path);
}

}  // namespace plotar
