#pragma once
// The group half of the Formations page: choosing a group, its formation pattern with the pilot
// limit it sets, suspend, attack directive, take-off and landing rule, deleting a group, and the
// preview of a group's first path while the right mouse button is held on it.

#include "state/app.h"

#include <optional>

namespace plotar {

class NewRecord;
class PathPreview;

// The group chosen in the group list, or -1 while none is.
int ChosenGroup(const App& app);
// The number of units of a formation pattern in the catalogue; nothing when the catalogue has no
// such pattern or cannot be read.
std::optional<int> PatternUnitTotal(App& app, std::int32_t frmID);
// The first path of a group path string (0 to 15), or -1 when it names none.
int FirstPathOf(const QString& pathString);

class GroupHandlers {
public:
    GroupHandlers(App& app, NewRecord& nameDialog, PathPreview& preview);
    GroupHandlers(const GroupHandlers&) = delete;
    GroupHandlers& operator=(const GroupHandlers&) = delete;

    [[nodiscard]] Connections wire();

    void lstGroupName_Click();
    void lstGroupName_DblClick();
    void btnGroupName_Click();
    void lstGroupName_MouseDown(const MouseEventArgs& e);
    void lstGroupName_MouseUp(const MouseEventArgs& e);
    void cmbFormPattern_Click();
    void chkSuspend_Click();
    void cmbDirective_Click();
    void cmbTakeoffFlag_Click();
    void btnDeleteGroup_MouseDown();
    void chkSuspend_MouseDown();
    void btnDeleteGroup_Click();
    void ShowGroupPathStatus();

    std::int16_t prevPatternIndex() const { return PrevPatternIndex; }

private:
    // Shows the group's pattern without running the pattern handler and makes its unit total the
    // pilot limit; for a pattern the box or the catalogue does not know, the warning to show.
    QString showPattern(int group);
    // The group whose row lies under a point this far below the list's top edge, or -1.
    int groupAt(double y) const;

    App& app_;
    NewRecord& nameDialog_;
    PathPreview& preview_;
    std::int16_t PrevPatternIndex = 0;
};

}  // namespace plotar
