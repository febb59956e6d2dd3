#include "maps/waypointlist.h"

#include "maps/pathdrawing.h"
#include "state/numbers.h"

#include <algorithm>
#include <utility>

namespace plotar {

namespace {

// The waypoint slots of the current path, or nothing for a path without them.
std::array<WaypointRecord, kPointSlots>* CurrentPoints(App& app)
{
    // Null for a path number past the table. PlaceNewPoint indexes with gCurPath unchecked, so its
    // callers must have passed this test first.
    const int p = app.vars.gCurPath;
    return p < kPathSlots ? &app.mission.WaypointRec[std::size_t(p)] : nullptr;
}

void MoveRow(ListBox& list, int to, int from)
{
    list.setItemText(to, list.itemText(from));
    list.setItemData(to, list.itemData(from));
}

void PlaceNewPoint(App& app, int slot, float X, float Y)
{
    WaypointRecord& wp = app.mission.WaypointRec[app.vars.gCurPath][std::size_t(slot)];
    wp.WPLat = app.vars.gCurLatStr;
    wp.WPLon = app.vars.gCurLonStr;
    wp.WPMapX = X;
    wp.WPMapY = Y;
    // Reads the slot before this one, so the shifting of the other slots must be finished by now.
    InheritAltitudeAndSpeed(app, app.vars.gCurPath, slot);
}

}  // namespace

QString WaypointRowText(int slot, const QString& lat, const QString& lon)
{
    return FormatFixed(slot, "##00") + QStringLiteral(". ") + lat + QLatin1Char(' ') + lon;
}

QString RowPointText(const QString& rowText)
{
    // Two digits, the dot and the space make up the four characters skipped: "03. N51 30.25 W00
    // 07.65" gives "N51 30.25 W00 07.65".
    return rowText.mid(4);
}

void ShowPointText(App& app, const QString& text)
{
    // The gate is down just for setText and ends up armed, whatever it was on entry.
    app.gates.gPointTextArmed = false;
    app.frm.txtPoint.setText(text);
    app.gates.gPointTextArmed = true;
}

void CopyWaypointRecord(WaypointRecord& to, const WaypointRecord& from)
{
    // Setting the two texts aside and assigning the whole record means that a field added to
    // WaypointRecord later is copied without a change here.
    QString name = std::move(to.WPName), tip = std::move(to.WPTip);
    to = from;
    to.WPName = std::move(name);
    to.WPTip = std::move(tip);
}

void SwapWaypointRecords(WaypointRecord& a, WaypointRecord& b)
{
    WaypointRecord held;
    CopyWaypointRecord(held, a);
    CopyWaypointRecord(a, b);
    CopyWaypointRecord(b, held);
}

void InheritAltitudeAndSpeed(App& app, int path, int slot)
{
    // Slot 0 is refused because it has no slot before it to inherit from.
    if (path < 0 || path >= kPathSlots || slot < 1 || slot >= kPointSlots)
        return;
    auto& points = app.mission.WaypointRec[std::size_t(path)];
    const WaypointRecord& before = points[std::size_t(slot - 1)];
    WaypointRecord& wp = points[std::size_t(slot)];
    // Zero counts as not set, and the two values are chosen separately: after a slot with altitude
    // 0 and speed 350 the new point gets 4000 and 350.
    wp.WPAlt = before.WPAlt != 0 ? before.WPAlt : 4000;
    wp.WPSpeed = before.WPSpeed != 0 ? before.WPSpeed : std::int16_t(400);
}

void DeleteWaypoint(App& app)
{
    auto& f = app.frm;
    if (f.lstPointsExtended.shown())
        CloseExtendedPointList(app);
    auto* points = CurrentPoints(app);
    if (!points)
        return;
    PathRecord& path = app.mission.PathRec[app.vars.gCurPath];
    const int c = path.PathWPCount;
    // Read after the range list is closed, because closing it can move the selection in lstPoints.
    const int s = f.lstPoints.listIndex();
    // The deleted slot must be a waypoint: never the start point, never the end point.
    if (s < 0 || s >= f.lstPoints.count() || s + 1 >= c || c >= kPointSlots)
        return;
    // Runs up to c - 1 so that the end point comes down too. With c = 4 and row 1 selected, slot 3
    // goes to slot 2, the end point goes from slot 4 to slot 3, and the count becomes 3.
    for (int i = s + 1; i <= c - 1; ++i)
        CopyWaypointRecord((*points)[std::size_t(i)], (*points)[std::size_t(i + 1)]);
    path.PathWPCount = std::uint8_t(c - 1);
    f.lstPoints.removeItem(s);
    if (f.lstPoints.count() > 0)
        f.lstPoints.setListIndex(s == 0 ? 0 : s - 1);
    else
        EnableWaypointEdit(app, false);
    f.mapWayPoints.cls();
    DrawPaths(app, f.mapWayPoints);
}

void InsertWaypoint(App& app, float X, float Y)
{
    auto& f = app.frm;
    auto* points = CurrentPoints(app);
    const int c = points ? app.mission.PathRec[app.vars.gCurPath].PathWPCount : 0;
    const int w = app.vars.gCurWaypoint;
    // The new slot w + 1 has to lie below the end slot c, and c itself must exist in the table.
    if (!points || c >= kPointSlots || w + 1 >= c)
        return;
    // Goes from the top down so that no record is overwritten before it is copied. With the count
    // raised to 5 and w = 1, slots 4, 3 and 2 move to 5, 4 and 3, which frees slot 2.
    for (int j = c; j >= w + 2; --j)
        CopyWaypointRecord((*points)[std::size_t(j)], (*points)[std::size_t(j - 1)]);
    PlaceNewPoint(app, w + 1, X, Y);

    ListBox& rows = f.lstPoints;
    // The row appended by the caller gives the room for this shift; row w then shows the new slot
    // w + 1.
    for (int r = rows.count() - 1; r >= w + 1; --r)
        MoveRow(rows, r, r - 1);
    rows.setItemText(w, WaypointRowText(w + 1, app.vars.gCurLatStr, app.vars.gCurLonStr));
    rows.setItemData(w, 0);
    rows.setListIndex(w);
    RenumberWaypointList(app);
}

void AppendWaypoint(App& app, float X, float Y)
{
    auto* points = CurrentPoints(app);
    const int c = points ? app.mission.PathRec[app.vars.gCurPath].PathWPCount : 0;
    // A raised count below 2 leaves no slot between the start and the end point.
    if (!points || c < 2 || c >= kPointSlots)
        return;
    // The end point still sits at c - 1 and makes way: with c = 3 it moves from slot 2 to slot 3
    // and the new point takes slot 2.
    CopyWaypointRecord((*points)[std::size_t(c)], (*points)[std::size_t(c - 1)]);
    // The new point is the last waypoint, whatever the caller's gCurWaypoint says.
    PlaceNewPoint(app, c - 1, X, Y);
}

void SwapWaypoints(App& app)
{
    auto& f = app.frm;
    auto* points = CurrentPoints(app);
    if (!points)
        return;
    const int c = app.mission.PathRec[app.vars.gCurPath].PathWPCount;
    ListBox& rows = f.lstPoints;
    const int r = rows.listIndex();
    // Used here as a row, so its waypoint is slot w + 1; InsertWaypoint reads the same variable as
    // a slot.
    const int w = app.vars.gCurWaypoint;
    if (r < 0 || r >= rows.count() || w >= rows.count() || r + 1 >= c || w + 1 >= c || r == w)
        return;
    SwapWaypointRecords((*points)[std::size_t(r + 1)], (*points)[std::size_t(w + 1)]);
    const QString text = rows.itemText(r);
    const std::int32_t datum = rows.itemData(r);
    MoveRow(rows, r, w);
    rows.setItemText(w, text);
    rows.setItemData(w, datum);
    app.vars.gCurWaypoint = std::uint8_t(r);
    app.vars.gPtDragMode = -1;
    DrawPaths(app, f.mapWayPoints);
}

void RenumberWaypointList(App& app)
{
    ListBox& list = app.frm.lstPoints;
    for (int i = 0; i < list.count(); ++i)
        list.setItemText(i, FormatFixed(i + 1, "##00") + QStringLiteral(". ") + list.itemText(i).mid(4));
}

void CloseExtendedPointList(App& app)
{
    auto& f = app.frm;
    f.lstPointsExtended.hide();
    f.lstPoints.bringToFront();
    // Carries the selection over to lstPoints, where DeleteWaypoint looks for the row to delete.
    const int row = f.lstPointsExtended.listIndex();
    if (row >= 0 && row < f.lstPoints.count())
        f.lstPoints.setListIndex(row);
    const QString text = f.lstPointsExtended.itemText(row);
    // A text shorter than the number part holds no point, and txtPoint is then not written.
    if (text.size() >= 4)
        ShowPointText(app, RowPointText(text));
    app.vars.gPointsList = &f.lstPoints;
    for (Control* c : std::initializer_list<Control*>{&f.btnClrPoint, &f.btnWPNames, &f.btnWPTips})
        c->setEnabled(true);
}

}  // namespace plotar
