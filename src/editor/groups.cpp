/*
 * Loads the chosen group's mission record into the controls of the Formations page and stores each
 * edit back into that record. The slot number gCurGroup links the handlers: a click in the group
 * list sets it, and ChosenGroup checks it before an edit is stored. While a record is loaded,
 * gEventsOn is held off, so that the handlers do not take a shown value for an edit. The paths
 * being assigned are stored before gCurGroup changes, or they would land in the wrong group.
 * PrevPatternIndex holds the pattern that a refused choice returns to.
 */
#include "editor/groups.h"

#include "editor/editorevents.h"
#include "editor/newrecord.h"
#include "editor/pathpreview.h"
#include "missionfile/missionformat.h"
#include "state/catalogue.h"
#include "state/mission.h"
#include "state/pathstring.h"
#include "state/services.h"
#include "state/sound.h"
#include "state/status.h"

namespace plotar {

namespace {

// PatternUnitTotal reads TotalUnits as column 1, so the order of these two fields matters.
const QString kPatternSQL = QStringLiteral("SELECT frmID,TotalUnits FROM frmNames Where frmID=?");

// A group slot as a reset leaves it.
GroupRecord EmptyGroup()
{
    // Every field but the directive keeps the value GroupRecord gives it.
    GroupRecord g;
    g.GrpDirective = 1;
    return g;
}

// Shows a stored position in a box without running its handler's store; a position the box
// does not hold shows no row.
void showStored(App& app, ComboBox& box, int position)
{
    GateGuard quiet(app.gates.gEventsOn, false);
    box.setListIndex(position >= 0 && position < box.count() ? position : -1);
}

}  // namespace

// The number is checked against the listed rows as well as the slots, because gCurGroup may still
// name a row that is gone. With an empty list any value gives -1, and the edit handlers then store
// nothing.
int ChosenGroup(const App& app)
{
    const int g = app.vars.gCurGroup;
    return g >= 0 && g < kGroupSlots && g < app.frm.lstGroupName.count() ? g : -1;
}

// A missing pattern and a failed read give the same empty result, so callers need no error
// handling of their own.
std::optional<int> PatternUnitTotal(App& app, std::int32_t frmID)
{
    try {
        Snapshot rs(app.db, kPatternSQL, {frmID});
        if (!rs.next())
            return std::nullopt;
        return rs.value(1).toInt();
    } catch (const CatalogueError&) {
        return std::nullopt;
    }
}

int FirstPathOf(const QString& pathString)
{
    const PathItems paths = ReadPathString(pathString);
    return paths.items.empty() ? -1 : paths.items.front().path;
}

// Only references are kept, so all three objects must outlive this one.
GroupHandlers::GroupHandlers(App& app, NewRecord& nameDialog, PathPreview& preview)
    : app_(app), nameDialog_(nameDialog), preview_(preview)
{
}

// The handlers capture this object, so the returned connections must be dropped before it is
// destroyed.
Connections GroupHandlers::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.lstGroupName.onClick([this] { lstGroupName_Click(); });
    c += f.lstGroupName.onDoubleClick([this] { lstGroupName_DblClick(); });
    c += f.lstGroupName.onMouseDown([this](const MouseEventArgs& e) { lstGroupName_MouseDown(e); });
    c += f.lstGroupName.onMouseUp([this](const MouseEventArgs& e) { lstGroupName_MouseUp(e); });
    c += f.btnGroupName.onClick([this] { btnGroupName_Click(); });
    c += f.cmbFormPattern.onClick([this] { cmbFormPattern_Click(); });
    c += f.chkSuspend.onClick([this] { chkSuspend_Click(); });
    c += f.chkSuspend.onMouseDown([this](const MouseEventArgs&) { chkSuspend_MouseDown(); });
    c += f.cmbDirective.onClick([this] { cmbDirective_Click(); });
    c += f.cmbTakeoffFlag.onClick([this] { cmbTakeoffFlag_Click(); });
    c += f.btnDeleteGroup.onMouseDown([this](const MouseEventArgs&) { btnDeleteGroup_MouseDown(); });
    c += f.btnDeleteGroup.onClick([this] { btnDeleteGroup_Click(); });
    return c;
}

QString GroupHandlers::showPattern(int group)
{
    auto& f = app_.frm;
    const int pattern = app_.mission.GroupRec[std::size_t(group)].GrpPattern;
    showStored(app_, f.cmbFormPattern, pattern);
    // The stored position is kept even when the box has no such row, so a refused choice puts back
    // what the mission held.
    PrevPatternIndex = std::int16_t(pattern);
    if (f.cmbFormPattern.listIndex() < 0) {
        // A file may bring a pattern the box does not offer; the pilots keep the default limit.
        app_.vars.gMaxPilots = 12;
        return QStringLiteral("This group's formation pattern (%1) is not one Plotar offers; choose a pattern.")
            .arg(pattern);
    }
    // Reached only when the box shows the pattern, which makes the position a valid row for
    // itemData.
    if (const auto total = PatternUnitTotal(app_, f.cmbFormPattern.itemData(pattern))) {
        app_.vars.gMaxPilots = std::int16_t(*total);
        return {};
    }
    app_.vars.gMaxPilots = 12;
    return QStringLiteral("Formation Pattern [") + f.cmbFormPattern.selectedText()
           + QStringLiteral("] is not in the catalogue.");
}

void GroupHandlers::lstGroupName_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int g = f.lstGroupName.listIndex();
    if (g < 0 || g >= kGroupSlots)
        return;
    // The group being left keeps the assignment the open frame shows.
    const int left = ChosenGroup(app_);
    // This must run while gCurGroup still names the old group. Clicking the same group again
    // stores the frame's choices first, and the parse below then reads them back, so they are
    // kept.
    if (f.fraWPSelect.shown() && left >= 0)
        BuildPathString(app_, app_.mission.GroupRec[std::size_t(left)].GrpPathStr);
    v.gCurGroup = std::int16_t(g);
    const GroupRecord& group = app_.mission.GroupRec[std::size_t(g)];
    ParsePathString(app_, group.GrpPathStr);
    if (f.fraWPSelect.shown())
        ShowPathSelector(app_);

    {
        // With the gate off, the suspend, directive and take-off handlers return without storing
        // if setting these values runs them.
        GateGuard quiet(app_.gates.gEventsOn, false);
        f.chkSuspend.setValue(group.GrpSuspended);
        showStored(app_, f.cmbDirective, group.GrpDirective);
        showStored(app_, f.cmbTakeoffFlag, group.GrpTOLandFlag);
    }
    const QString patternWarning = showPattern(g);
    f.lblGroupID.setCaption(QString::number(mis::GroupId(g)));

    f.lstPilotName.clear();
    {
        GateGuard quiet(app_.gates.gEventsOn, false);
        f.chkPilotIsAC.setValue(group.GrpPilotIsAC);
    }
    const auto& pilots = app_.mission.PilotRec[std::size_t(g)];
    // The first empty name ends a group's pilots, so the used slots must stay together at the
    // front.
    for (const PilotRecord& pilot : pilots) {
        if (pilot.PilotName.isEmpty())
            break;
        f.lstPilotName.addItem(pilot.PilotName);
    }
    // The gate is back as it was here, unlike while the boxes above were filled.
    if (f.lstPilotName.count() > 0)
        f.lstPilotName.setListIndex(0);

    if (v.gNameDlgOpen)
        nameDialog_.txtNewRecord.setText(f.lstGroupName.itemText(g));

    ShowGroupPathStatus();
    EnableGroupControls(app_, true);
    EnablePilotList(app_, true);
    EnablePilotDetails(app_, f.lstPilotName.count() > 0);
    ShowGroupRunways(app_);
    // Shown last, so that the path status does not cover it.
    if (!patternWarning.isEmpty())
        ShowStatus(app_, patternWarning, kRed);
}

void GroupHandlers::lstGroupName_DblClick()
{
    OpenGroupNameDialog(app_, true);
}

void GroupHandlers::btnGroupName_Click()
{
    OpenGroupNameDialog(app_, false);
}

// Both the listed rows and the slots limit the result, so it can index GroupRec directly once it
// is not -1.
int GroupHandlers::groupAt(double y) const
{
    const ListBox& list = app_.frm.lstGroupName;
    const int row = list.rowAt(y);
    return row >= 0 && row < list.count() && row < kGroupSlots ? row : -1;
}

void GroupHandlers::lstGroupName_MouseDown(const MouseEventArgs& e)
{
    auto& f = app_.frm;
    const int g = groupAt(e.y);
    if (g < 0)
        return;
    if (e.button == 2) {
        const int path = FirstPathOf(app_.mission.GroupRec[std::size_t(g)].GrpPathStr);
        // A group with no path to preview is neither selected nor answered with a sound.
        if (path < 0)
            return;
        f.lstGroupName.setListIndex(g);
        // The pointer's x is relative to the list, so the left edges of the list and its frame are
        // added: a frame at 20, a list at 10 and a pointer at 5 give 35. The vertical position is
        // the frame's top, whatever row was pressed.
        preview_.begin(path, f.fraGroupInfo.left() + f.lstGroupName.left() + e.x, f.fraGroupInfo.top());
        ShowGroupPathStatus();
    }
    PlaySoundFx(app_, app_.vars.gSndClick);
}

// The button is tested first, so releasing another button does not end the preview. The sound
// plays only when end() reports true.
void GroupHandlers::lstGroupName_MouseUp(const MouseEventArgs& e)
{
    // The release ends the preview that the press began, wherever the pointer is now.
    if (e.button == 2 && preview_.end())
        PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

// A new pattern is accepted only if the catalogue knows it and the pilots already listed fit.
// Otherwise the record and the box return to PrevPatternIndex.
void GroupHandlers::cmbFormPattern_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int g = ChosenGroup(app_);
    const int pattern = f.cmbFormPattern.listIndex();
    if (!app_.gates.gEventsOn || g < 0 || pattern < 0)
        return;
    GroupRecord& group = app_.mission.GroupRec[std::size_t(g)];
    const QString patternText = f.cmbFormPattern.selectedText();

    const auto total = PatternUnitTotal(app_, f.cmbFormPattern.itemData(pattern));
    const int pilots = f.lstPilotName.count();
    // With 10 pilots and a pattern of 8 units the choice is refused and the message asks for 2 to
    // be deleted. The empty total is tested first, since it has no value to compare.
    if (!total || pilots > *total) {
        if (!total) {
            ShowStatus(app_, QStringLiteral("Formation Pattern [") + patternText + QStringLiteral("] is not in the catalogue."),
                       kRed);
        } else {
            // Each arg fills only the literal it is called on, so a percent sign in a pattern name
            // is left alone.
            app_.ports.messages->tell(
                QStringLiteral("WARNING: Only %1 Pilots may be assigned to [").arg(*total) + patternText
                    + QStringLiteral("] Pattern.\nThe Formation Pattern Setting will be reset to [")
                    + f.cmbFormPattern.itemText(PrevPatternIndex)
                    + QStringLiteral("]. Delete %1 Pilots and try again.").arg(pilots - *total),
                QStringLiteral("*** Maximum Exceeded ***"), MsgIcon::Exclamation);
        }
        // The old pattern comes back as it was, its limit unchanged; nothing runs again.
        group.GrpPattern = std::uint8_t(PrevPatternIndex);
        showStored(app_, f.cmbFormPattern, PrevPatternIndex);
        return;
    }

    group.GrpPattern = std::uint8_t(pattern);
    v.gMaxPilots = std::int16_t(*total);
    // Having fewer pilots than units is no error: the pattern is already stored, and the status
    // only tells the limit. With equal numbers nothing is shown.
    if (pilots < *total) {
        f.StatusMsg = QStringLiteral("Formation Pattern [") + patternText
                      + QStringLiteral("] can contain a maximum of [%1] Pilots.").arg(*total);
        ShowStatus(app_, f.StatusMsg, kRed);
        StartStatusRepaint(app_);
    }
    // The fallback moves on only after the choice was accepted.
    PrevPatternIndex = std::int16_t(pattern);
}

void GroupHandlers::chkSuspend_Click()
{
    const int g = ChosenGroup(app_);
    if (app_.gates.gEventsOn && g >= 0)
        app_.mission.GroupRec[std::size_t(g)].GrpSuspended = std::uint8_t(app_.frm.chkSuspend.value());
}

void GroupHandlers::cmbDirective_Click()
{
    const int g = ChosenGroup(app_);
    const int position = app_.frm.cmbDirective.listIndex();
    // The row number itself is the stored value, so the order of the box's rows is part of the
    // data.
    if (app_.gates.gEventsOn && g >= 0 && position >= 0)
        app_.mission.GroupRec[std::size_t(g)].GrpDirective = std::uint8_t(position);
}

void GroupHandlers::cmbTakeoffFlag_Click()
{
    const int g = ChosenGroup(app_);
    const int position = app_.frm.cmbTakeoffFlag.listIndex();
    if (!app_.gates.gEventsOn || g < 0 || position < 0)
        return;
    // The flag is stored before the runways are shown again, so the mission already holds the new
    // value by then.
    app_.mission.GroupRec[std::size_t(g)].GrpTOLandFlag = std::uint8_t(position);
    ShowGroupRunways(app_);
}

void GroupHandlers::btnDeleteGroup_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void GroupHandlers::chkSuspend_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

// Closes the gap in the slots and in the path references together, then removes the row. The
// number of groups is taken first, because the moves below need the count from before the removal.
void GroupHandlers::btnDeleteGroup_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    auto& t = app_.mission;
    const int k = f.lstGroupName.listIndex();
    const int groups = std::min(f.lstGroupName.count(), kGroupSlots);
    if (k < 0 || k >= groups)
        return;
    f.lstPilotName.clear();

    // Paths refer to groups by slot. Deleting slot 2 turns 5 into 4 and leaves 1 alone, while a
    // path of slot 2 itself goes to slot 0.
    for (PathRecord& path : t.PathRec) {
        if (path.PathGroup == k)
            path.PathGroup = 0;
        else if (path.PathGroup > k)
            --path.PathGroup;
    }
    // With five groups and slot 2 deleted, slot 3 moves to 2 and 4 to 3. Going upwards reads each
    // record before it is overwritten.
    for (int g = k; g + 1 < groups; ++g)
        t.GroupRec[std::size_t(g)] = t.GroupRec[std::size_t(g + 1)];
    // The slot the last group leaves ends as a reset leaves it, also when all 17 were in use.
    t.GroupRec[std::size_t(groups - 1)] = EmptyGroup();
    DeleteGroupData(app_, k);
    f.lstGroupName.removeItem(k);

    if (f.lstGroupName.count() == 0) {
        // With no group left, the path frame has no group to assign to.
        f.fraWPSelect.hide();
        EnableGroupControls(app_, false);
        EnablePilotDetails(app_, false);
        EnablePilotList(app_, false);
    } else {
        // The deleted group is no group being left: the group now in its place keeps its paths.
        v.gCurGroup = -1;
        // The next group has moved into row k and is chosen. After deleting the last of four rows,
        // k is 3 and row 2 is taken.
        f.lstGroupName.setListIndex(std::min(k, f.lstGroupName.count() - 1));
    }
    f.btnGroupName.setEnabled(true);
}

// No chosen group and a group without paths give the same text.
void GroupHandlers::ShowGroupPathStatus()
{
    const int g = ChosenGroup(app_);
    const QString path = g >= 0 ? app_.mission.GroupRec[std::size_t(g)].GrpPathStr : QString();
    ShowStatus(app_, path.isEmpty() ? QStringLiteral("Path Undefined...") : QStringLiteral("Assigned Path :") + path,
               kButtonText);
}

}  // namespace plotar
