#include "editor/waypointspage.h"

#include "editor/runwaychoices.h"
#include "maps/briefingmaps.h"
#include "maps/pathdrawing.h"
#include "maps/waypointlist.h"
#include "state/pathstring.h"
#include "state/sound.h"
#include "state/status.h"

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {

constexpr int kDefaultStartRunway = 16;
constexpr int kDefaultEndRunway = 8;
constexpr double kPickDistance = kMarkerRadius;
const char* const kMinuteFormat = "##00.00";

// A default position of the airfield lists, kept within the list when it is shorter.
int DefaultPosition(const ComboBox& box, int position)
{
    // With 5 entries a wanted position of 16 becomes 4, the last index; an empty list gives -1,
    // which selects nothing.
    return box.count() == 0 ? -1 : std::min(position, box.count() - 1);
}

void ChooseStored(ComboBox& box, int position)
{
    box.setListIndex(position >= 0 && position < box.count() ? position : -1);
}

}  // namespace

WaypointsPage::WaypointsPage(App& app) : app_(app) {}

Connections WaypointsPage::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.optColor.onClick([this](int i) { optColor_Click(i); });
    for (int i = 0; i < f.optColor.size(); ++i)
        c += f.optColor.button(i).onMouseDown([this](const MouseEventArgs&) { optColor_MouseDown(); });
    for (int i = 0; i < f.chkOverlay.size(); ++i) {
        c += f.chkOverlay[i].onClick([this, i] { chkOverlay_Click(i); });
        c += f.chkOverlay[i].onMouseDown([this](const MouseEventArgs&) { chkOverlay_MouseDown(); });
    }
    for (int i = 0; i < f.chkWPOptions.size(); ++i) {
        c += f.chkWPOptions[i].onClick([this, i] { chkWPOptions_Click(i); });
        c += f.chkWPOptions[i].onMouseDown([this](const MouseEventArgs&) { chkWPOptions_MouseDown(); });
    }
    c += f.btnClrPoint.onMouseDown([this](const MouseEventArgs&) { btnClrPoint_MouseDown(); });
    c += f.btnClrPoint.onClick([this] { btnClrPoint_Click(); });
    c += f.mapWayPoints.onMouseDown([this](const MouseEventArgs& e) { mapWayPoints_MouseDown(e); });
    c += f.mapWayPoints.onMouseMove([this](const MouseEventArgs& e) { mapWayPoints_MouseMove(e); });
    c += f.mapWayPoints.onMouseUp([this](const MouseEventArgs& e) { mapWayPoints_MouseUp(e); });
    c += f.lstPoints.onClick([this] { lstPoints_Click(); });
    c += f.lstPoints.onMouseDown([this](const MouseEventArgs& e) { lstPoints_MouseDown(e); });
    c += f.lstPoints.onMouseMove([this](const MouseEventArgs& e) { lstPoints_MouseMove(e); });
    c += f.lstPoints.onMouseUp([this](const MouseEventArgs& e) { lstPoints_MouseUp(e); });
    c += f.lstPointsExtended.onMouseDown([this](const MouseEventArgs& e) { lstPointsExtended_MouseDown(e); });
    c += f.txtPoint.onChange([this] { txtPoint_Change(); });
    c += f.txtAlt.onChange([this] { txtAlt_Change(); });
    c += f.txtSpeed.onChange([this] { txtSpeed_Change(); });
    c += f.btnWPNames.onClick([this] { btnWPNames_Click(); });
    c += f.btnWPTips.onClick([this] { btnWPTips_Click(); });
    c += f.cmbSelectMap.onClick([this] { cmbSelectMap_Click(); });
    return c;
}

void WaypointsPage::optColor_Click(int Index)
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    if (Index < 0 || Index >= kPathButtons)
        return;
    // Closed while gCurPath still names the path whose rows the range list holds.
    if (f.lstPointsExtended.shown())
        CloseExtendedPointList(app_);
    // DragSlot is a slot of the path being left; with dragging still on, the next mouse move would
    // shift the same slot of the new path.
    v.gDragging = false;
    v.gCurPath = std::uint8_t(Index);
    ShowPathRunways(app_, Index);
    f.mapWayPoints.setForeColour(PathColour(app_, Index));
    const QString id = QString::number(PathId(Index));
    f.fraPathColor.setCaption(QStringLiteral("Flight Path: ") + id);
    f.fraWaypoints.setCaption(QStringLiteral("Waypoints for Path: ") + id);
    // showPath only appends rows, and adds none for an empty path, so the old rows must go first.
    f.lstPoints.clear();
    EnableOverlayChecks(app_);
    showPath(Index);
    DrawPaths(app_, f.mapWayPoints);
}

void WaypointsPage::showPath(int path)
{
    auto& f = app_.frm;
    PathRecord& rec = app_.mission.PathRec[std::size_t(path)];
    // The count includes the start slot, so a path has a waypoint only from a count of 2 on.
    if (rec.PathWPCount < 2) {
        emptyPathRunways(path);
        return;
    }
    const auto& points = app_.mission.WaypointRec[std::size_t(path)];
    // A count of 5 lists slots 1 to 4 and leaves slot 5, the end point, out. The cap keeps that
    // end slot inside the array.
    const int last = std::min<int>(rec.PathWPCount, kPointSlots - 1) - 1;
    for (int slot = 1; slot <= last; ++slot)
        f.lstPoints.addItem(WaypointRowText(slot, points[std::size_t(slot)].WPLat, points[std::size_t(slot)].WPLon));
    f.lstPoints.setListIndex(f.lstPoints.count() - 1);
    // Stored as a slot, not a row: with 4 rows the selected row is 3 and the slot is 4.
    rec.PathSelPoint = std::int16_t(f.lstPoints.count());
    EnableWaypointEdit(app_, true);
    // Only shown: the path's runways are in its points already. A box never shows another
    // path's runway.
    ChooseStored(f.cmbStartAtRwy, rec.PathStartRwy);
    ChooseStored(f.cmbEndAtRwy, rec.PathEndRwy);
}

void WaypointsPage::emptyPathRunways(int path)
{
    auto& f = app_.frm;
    PathRecord& rec = app_.mission.PathRec[std::size_t(path)];
    f.cmbStartAtRwy.setListIndex(-1);
    f.cmbEndAtRwy.setListIndex(-1);
    EnableWaypointEdit(app_, false);
    const bool endSet = rec.PathEndRwy >= 0;
    f.cmbEndAtRwy.setListIndex(endSet ? rec.PathEndRwy : DefaultPosition(f.cmbEndAtRwy, kDefaultEndRunway));
    cmbEndAtRwy_Click(app_, RunwayTarget::path(path));
    const bool startSet = rec.PathStartRwy >= 0;
    f.cmbStartAtRwy.setListIndex(startSet ? rec.PathStartRwy : DefaultPosition(f.cmbStartAtRwy, kDefaultStartRunway));
    cmbStartAtRwy_Click(app_, RunwayTarget::path(path));
}

void WaypointsPage::chkOverlay_Click(int Index)
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    if (Index < 0 || Index >= f.chkOverlay.size())
        return;
    PictureBox& map = v.gActiveMap ? *v.gActiveMap : f.mapWayPoints;
    if (f.chkOverlay[Index].value()) {
        v.gOverlayOn = true;
        DrawPaths(app_, map);
    } else {
        // The overlay stays on while another box is ticked.
        v.gOverlayOn =
            std::any_of(f.chkOverlay.begin(), f.chkOverlay.end(), [](const auto& box) { return box->value() != 0; });
        if (map.tag() == QLatin1String("False"))
            map.cls();
        else
            DrawPaths(app_, map);
    }
    if (app_.services.DrawGUMarkers)
        app_.services.DrawGUMarkers();
}

void WaypointsPage::mapWayPoints_MouseDown(const MouseEventArgs& e)
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int p = v.gCurPath;
    if (e.button == 2 || p >= kPathButtons)
        return;
    const PathRecord& path = app_.mission.PathRec[std::size_t(p)];
    if (f.lstPointsExtended.shown())
        CloseExtendedPointList(app_);
    // The waypoints of a full path can still be picked and dragged; only a new one is refused.
    const auto& points = app_.mission.WaypointRec[std::size_t(p)];
    for (int k = 1; k < path.PathWPCount && k <= f.lstPoints.count(); ++k) {
        const WaypointRecord& wp = points[std::size_t(k)];
        if (std::abs(e.x - wp.WPMapX) < kPickDistance && std::abs(e.y - wp.WPMapY) < kPickDistance) {
            v.gDragging = true;
            DragSlot = k;
            v.gCurWaypoint = std::uint8_t(k - 1);
            f.lstPoints.setListIndex(k - 1);
            PlaySoundFx(app_, v.gSndClick);
            return;
        }
    }
    if (path.PathWPCount >= kPointSlots - 1) {
        app_.ports.messages->tell(QStringLiteral("Maximum Number of Allowed WayPoints has been Reached"),
                                  QStringLiteral("Maximum Reached"), MsgIcon::Exclamation);
        return;
    }
    addWaypoint(e);
}

void WaypointsPage::addWaypoint(const MouseEventArgs& e)
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int p = v.gCurPath;
    // A path without any point first gets its end slot, so the new point is waypoint 1.
    MakeEndSlot(app_, p);
    // The point goes where the click is, whatever the last mouse move said.
    ShowMapPosition(app_, f.mapWayPoints, float(e.x), float(e.y), QLatin1String(kMinuteFormat));
    PlaySoundFx(app_, v.gSndFlak);
    EnableWaypointEdit(app_, true);

    PathRecord& path = app_.mission.PathRec[std::size_t(p)];
    const int endSlot = path.PathWPCount;
    // Selection and row count are read before the row is added, because the choice between
    // appending and inserting depends on the list as the click found it.
    const int previous = f.lstPoints.listIndex();
    const int newRow = f.lstPoints.count();
    f.lstPoints.addItem(WaypointRowText(endSlot, v.gCurLatStr, v.gCurLonStr));
    path.PathWPCount = std::uint8_t(endSlot + 1);
    // Raised when a higher path gets a point, never lowered here.
    v.gLastPath = std::max<std::int16_t>(v.gLastPath, std::int16_t(p));
    // The new point follows the selected waypoint; with none selected it comes first.
    const int after = previous + 1;
    v.gCurWaypoint = std::uint8_t(after);
    // With 4 rows, selecting row 3 gives 4 and appends, while selecting row 1 gives 2 and inserts.
    // In an empty list nothing is selected, so 0 meets 0 and the point is appended. Both calls
    // find the row and the count already enlarged.
    if (after >= newRow) {
        AppendWaypoint(app_, float(e.x), float(e.y));
        f.lstPoints.setListIndex(newRow);
    } else {
        InsertWaypoint(app_, float(e.x), float(e.y));
    }
    DrawPaths(app_, f.mapWayPoints);
}

void WaypointsPage::mapWayPoints_MouseMove(const MouseEventArgs& e)
{
    // Must come before the drag step, which takes the coordinate texts for the waypoint from
    // gCurLatStr and gCurLonStr.
    ShowMapPosition(app_, app_.frm.mapWayPoints, float(e.x), float(e.y), QLatin1String(kMinuteFormat));
    if (app_.vars.gDragging)
        MoveDraggedWaypoint(float(e.x), float(e.y));
}

// Changes the record and the drawing only; the list row keeps its old text until the button is
// released. The slot is checked against the current count before it is written.
void WaypointsPage::MoveDraggedWaypoint(float X, float Y)
{
    const int p = app_.vars.gCurPath;
    if (p >= kPathButtons || DragSlot < 1 || DragSlot >= app_.mission.PathRec[std::size_t(p)].PathWPCount)
        return;
    WaypointRecord& wp = app_.mission.WaypointRec[std::size_t(p)][std::size_t(DragSlot)];
    wp.WPMapX = X;
    wp.WPMapY = Y;
    wp.WPLat = app_.vars.gCurLatStr;
    wp.WPLon = app_.vars.gCurLonStr;
    DrawPaths(app_, app_.frm.mapWayPoints);
}

void WaypointsPage::mapWayPoints_MouseUp(const MouseEventArgs&)
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    if (!v.gDragging)
        return;
    v.gDragging = false;
    const int p = v.gCurPath;
    const int s = DragSlot;
    // Cleared before the checks below, so dragSlot() reports 0 after the release even when they
    // end the handler early.
    DragSlot = 0;
    if (p >= kPathButtons)
        return;
    PathRecord& path = app_.mission.PathRec[std::size_t(p)];
    auto& points = app_.mission.WaypointRec[std::size_t(p)];
    if (s < 1 || s >= path.PathWPCount)
        return;
    // Where the group neither takes off nor lands, the start and end points are copies of the
    // first and last waypoints, and follow them.
    const int group = path.PathGroup;
    // Flag 0 lets both ends follow, 2 only the start and 1 only the end. The fallback 3, for a
    // group number beyond the table, matches neither test and leaves both ends alone.
    const int flag = group < kGroupSlots ? app_.mission.GroupRec[std::size_t(group)].GrpTOLandFlag : 3;
    // Copies the position alone; the end point keeps its other values, such as altitude and speed.
    const auto copyPosition = [](WaypointRecord& to, const WaypointRecord& from) {
        to.WPLat = from.WPLat;
        to.WPLon = from.WPLon;
        to.WPMapX = from.WPMapX;
        to.WPMapY = from.WPMapY;
    };
    if ((flag == 0 || flag == 2) && s == 1)
        copyPosition(points[0], points[1]);
    // Not an alternative to the test above: with a count of 2 the single waypoint is both first
    // and last, and under flag 0 it is copied to slots 0 and 2.
    if ((flag == 0 || flag == 1) && s == path.PathWPCount - 1)
        copyPosition(points[std::size_t(path.PathWPCount)], points[std::size_t(s)]);
    DrawPaths(app_, f.mapWayPoints);
    // The row shows what the slot holds, also when the pointer never moved.
    const QString row = WaypointRowText(s, points[std::size_t(s)].WPLat, points[std::size_t(s)].WPLon);
    f.lstPoints.setItemText(s - 1, row);
    ShowPointText(app_, RowPointText(row));
}

void WaypointsPage::lstPoints_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int row = f.lstPoints.listIndex();
    const int p = v.gCurPath;
    const int s = row + 1;
    if (row < 0 || p >= kPathButtons || s >= kPointSlots)
        return;
    ShowPointText(app_, RowPointText(f.lstPoints.itemText(row)));
    UnhighlightWaypoint(app_);
    HighlightWaypoint(app_, s);
    auto& points = app_.mission.WaypointRec[std::size_t(p)];
    WaypointRecord& wp = points[std::size_t(s)];
    {
        // Holds the events gate shut to the end of this block, so that filling the boxes is not
        // taken for the user editing the waypoint.
        GateGuard quiet(app_.gates.gEventsOn, false);
        f.chkWPOptions[0].setValue(wp.WPShowOnMap);
        f.chkWPOptions[1].setValue(wp.WPWarp);
        f.chkWPOptions[2].setValue(wp.WPIsCAP);
        // Zero counts as not set, and selecting the waypoint stores the inherited value in its
        // record. If slot 2 is at 5000 and slot 3 at 0, selecting slot 3 makes it 5000. Slot 1
        // inherits from the start point, and two zeros in a row stay zero.
        if (wp.WPAlt == 0)
            wp.WPAlt = points[std::size_t(s - 1)].WPAlt;
        if (wp.WPSpeed == 0)
            wp.WPSpeed = points[std::size_t(s - 1)].WPSpeed;
        f.txtAlt.setText(QString::number(wp.WPAlt));
        f.txtSpeed.setText(QString::number(wp.WPSpeed));
    }
    // A pending path message leads the status text once; it is cleared below, so the next
    // selection shows only the name and tip.
    QString status = v.gPathMsg;
    if (!wp.WPName.isEmpty())
        status += QStringLiteral("  Waypoint Name: ") + wp.WPName + QStringLiteral(". ");
    if (!wp.WPTip.isEmpty())
        status += QStringLiteral("  Waypoint Tip: ") + wp.WPTip;
    ShowStatus(app_, status, kButtonText);
    v.gPathMsg.clear();
    RangeWarning = false;
}

void WaypointsPage::lstPoints_MouseDown(const MouseEventArgs& e)
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    // Has to run before gCurWaypoint is overwritten below, because openRange takes the old value
    // as the fixed end of the range. Otherwise a drag mode of -1 arms reordering, which the move
    // and release handlers look for.
    if (e.shift == 1)
        openRange();
    else
        v.gPtDragMode = -1;
    Reordered = false;
    const int row = f.lstPoints.listIndex();
    if (row >= 0) {
        v.gCurWaypoint = std::uint8_t(row);
        UnhighlightWaypoint(app_);
        HighlightWaypoint(app_, row + 1);
    }
    PlaySoundFx(app_, v.gSndClick);
}

void WaypointsPage::openRange()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    ListBox& range = f.lstPointsExtended;
    v.gPointsList = &range;
    for (Control* c : std::initializer_list<Control*>{&f.btnClrPoint, &f.btnWPNames, &f.btnWPTips})
        c->setEnabled(false);
    range.clear();
    // Each row's datum is copied along with its text.
    for (const ListRow& row : f.lstPoints.rows())
        range.addItem(row.text, row.datum);
    range.show();
    range.bringToFront();
    v.gPtDragMode = 0;
    const int rows = f.lstPoints.count();
    const int selected = f.lstPoints.listIndex();
    // Without a selected row the range list still opens, with nothing marked.
    if (rows == 0 || selected < 0)
        return;
    // The remembered row may lie past the end of a list that is now shorter: 6 becomes 4 when
    // there are 5 rows.
    const int anchor = std::min<int>(v.gCurWaypoint, rows - 1);
    // From the anchor toward the row pressed, which ends as the range list's caret.
    const int step = selected >= anchor ? 1 : -1;
    // Anchor 4 and pressed row 1 select 4, 3, 2, 1. The end test follows the selection, so the
    // pressed row is included and an anchor equal to it selects that one row.
    for (int r = anchor;; r += step) {
        range.setSelected(r, true);
        if (r == selected)
            break;
    }
}

void WaypointsPage::lstPoints_MouseMove(const MouseEventArgs& e)
{
    auto& v = app_.vars;
    // The dragged waypoint travels only when the row under the pointer changes.
    if (e.button == 0 || v.gPtDragMode != -1 || app_.frm.lstPoints.listIndex() == v.gCurWaypoint)
        return;
    SwapWaypoints(app_);
    Reordered = true;
}

void WaypointsPage::lstPoints_MouseUp(const MouseEventArgs&)
{
    auto& v = app_.vars;
    if (v.gPtDragMode != -1)
        return;
    // Catches a release on a row for which no move event was handled.
    if (app_.frm.lstPoints.listIndex() != v.gCurWaypoint) {
        SwapWaypoints(app_);
        Reordered = true;
    }
    v.gPtDragMode = 0;
    // Renumbering comes first, since lstPoints_Click reads the point text back from the row.
    RenumberWaypointList(app_);
    if (std::exchange(Reordered, false))
        lstPoints_Click();  // the boxes show the waypoint that now has the row
}

// The clicked row becomes the anchor for the next range. A press without modifier keys also closes
// the list; with one held it stays open.
void WaypointsPage::lstPointsExtended_MouseDown(const MouseEventArgs& e)
{
    const int caret = app_.frm.lstPointsExtended.listIndex();
    if (caret >= 0)
        app_.vars.gCurWaypoint = std::uint8_t(caret);
    if (e.shift == 0)
        CloseExtendedPointList(app_);
}

void WaypointsPage::btnClrPoint_Click()
{
    DeleteWaypoint(app_);
    // Row texts contain the slot number, so they are renewed once a slot has gone.
    RenumberWaypointList(app_);
}

void WaypointsPage::optColor_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndClick);
}

void WaypointsPage::chkOverlay_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void WaypointsPage::chkWPOptions_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void WaypointsPage::btnClrPoint_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void WaypointsPage::cmbSelectMap_Click()
{
    auto& f = app_.frm;
    if (!app_.gates.gMapReady)
        return;
    SetMap(app_, f.mapWayPoints, f.cmbSelectMap.listIndex());
    // While the window is loading the map is set but not drawn, as gUIReady is opened only after
    // the load and the mission reset.
    if (app_.gates.gUIReady)
        DrawPaths(app_, f.mapWayPoints);
}

}  // namespace plotar
