#include "maps/pathdrawing.h"

#include "maps/briefingmaps.h"
#include "state/geodesy.h"
#include "state/services.h"

#include <algorithm>
#include <array>
#include <optional>

namespace plotar {

namespace {

inline constexpr int kDrawnPaths = 16;  // path 16 has no button on the page and is never drawn

// Puts the caller's drawing colours back, so a drawing leaves nothing behind for the next one.
class KeepDrawingState {
public:
    explicit KeepDrawingState(PictureBox& p)
        : p_(p), fore_(p.foreColour()), fill_(p.fillColour()), style_(p.fillStyle())
    {
    }
    ~KeepDrawingState()
    {
        p_.setForeColour(fore_);
        p_.setFillColour(fill_);
        p_.setFillStyle(style_);
    }
    KeepDrawingState(const KeepDrawingState&) = delete;
    KeepDrawingState& operator=(const KeepDrawingState&) = delete;

private:
    PictureBox& p_;
    OleColour fore_, fill_;
    FillStyle style_;
};

// The slot of a path's end point, kept inside the table.
int EndSlot(const PathRecord& path)
{
    return std::min<int>(path.PathWPCount, kPointSlots - 1);
}

// A slot's position on the picture from its coordinate texts; the stored map position is that
// on mapWayPoints, so it is refreshed only when drawing there. gPtLat and gPtLon hold the point.
QPointF PlotSlot(App& app, const PictureBox& picture, int path, int slot)
{
    WaypointRecord& wp = app.mission.WaypointRec[std::size_t(path)][std::size_t(slot)];
    float x = 0, y = 0;
    PlotLatLon(app, picture, wp.WPLat, wp.WPLon, x, y);
    if (&picture == &app.frm.mapWayPoints) {
        wp.WPMapX = x;
        wp.WPMapY = y;
    }
    return QPointF(x, y);
}

void Marker(PictureBox& picture, QPointF centre, OleColour outline, std::optional<OleColour> fill = std::nullopt)
{
    if (fill) {
        picture.setFillColour(*fill);
        picture.setFillStyle(FillStyle::Solid);
    } else {
        picture.setFillStyle(FillStyle::Transparent);
    }
    picture.circle(centre, kMarkerRadius, outline);
}

void Write(PictureBox& picture, QPointF topLeft, const QString& text, OleColour colour)
{
    if (text.isEmpty())
        return;
    picture.setForeColour(colour);
    picture.setCurrentPos(topLeft);
    picture.print(text);
}

}  // namespace

OleColour PathColour(const App& app, int path)
{
    const auto& buttons = app.frm.optColor;
    if (path < 0 || path >= buttons.size())
        return kCurrentPathColour;
    const OleColour c = buttons.button(path).backColour();
    // A system colour is no colour of the path's own.
    return (c & 0x80000000u) ? kCurrentPathColour : c;
}

namespace {

void DrawPath(App& app, PictureBox& picture, int p, bool current)
{
    const PathRecord& path = app.mission.PathRec[std::size_t(p)];
    const OleColour colour = current ? PathColour(app, p) : kOverlayPathColour;
    const int end = EndSlot(path);
    const ListBox& rows = app.frm.lstPoints;

    std::array<QPointF, kPointSlots> pos;
    // Every drawn path's start point is worked out afresh: a stored one may belong to another map.
    pos[0] = PlotSlot(app, picture, p, 0);
    float prevLat = float(app.maps.gPtLat), prevLon = float(app.maps.gPtLon);
    if (current)
        Marker(picture, pos[0], colour);

    for (int i = 1; i <= end; ++i) {
        pos[std::size_t(i)] = PlotSlot(app, picture, p, i);
        // The list's rows belong to the current path; a fly-by row fills its own point only.
        const bool flyBy = current && i <= rows.count() && rows.itemData(i - 1) == 1;
        Marker(picture, pos[std::size_t(i)], colour, flyBy ? std::optional<OleColour>(kFlyByFill) : std::nullopt);
        if (current) {
            const float lat = float(app.maps.gPtLat), lon = float(app.maps.gPtLon);
            app.maps.gPathTotalDist += GetDistance(app, prevLat, prevLon, lat, lon);
            prevLat = lat;
            prevLon = lon;
        }
        picture.line(pos[std::size_t(i - 1)], pos[std::size_t(i)], colour);
        Write(picture, pos[std::size_t(i)], QLatin1Char(' ') + QString::number(i), colour);
    }
    if (!current)
        return;

    // Runway markers go on top of the points so that neither hides the other's meaning.
    const int group = path.PathGroup;
    const int flag = group < kGroupSlots ? app.mission.GroupRec[std::size_t(group)].GrpTOLandFlag : 0;
    if (flag == 1 || flag == 3) {
        Marker(picture, pos[0], kCurrentPathColour, kTakeoffFill);
        Write(picture, pos[0], app.frm.cmbStartAtRwy.itemText(path.PathStartRwy), kCurrentPathColour);
    }
    if (path.PathEndRwy >= 0 && (flag == 2 || flag == 3)) {
        Marker(picture, pos[std::size_t(end)], kCurrentPathColour, kLandingFill);
        Write(picture, pos[std::size_t(end)], app.frm.cmbEndAtRwy.itemText(path.PathEndRwy), kCurrentPathColour);
    }
}

// Marks waypoint s of the current path on the picture given.
void Highlight(App& app, PictureBox& picture, int s)
{
    const int cur = app.vars.gCurPath;
    if (cur >= kPathSlots)
        return;
    PathRecord& path = app.mission.PathRec[std::size_t(cur)];
    // Only a waypoint: a highlighted point left over from a deletion may lie past them.
    if (s < 1 || s > EndSlot(path) - 1)
        return;
    KeepDrawingState keep(picture);
    DrawingBatch batch(picture);
    const QPointF from = PlotSlot(app, picture, cur, s - 1);
    const QPointF to = PlotSlot(app, picture, cur, s);
    picture.line(from, to, kHighlightColour);
    Marker(picture, to, kHighlightColour);
    path.PathSelPoint = std::int16_t(s);
}

}  // namespace

void DrawPaths(App& app, PictureBox& picture)
{
    if (app.maps.pathDrawingHeld)
        return;
    KeepDrawingState keep(picture);
    DrawingBatch batch(picture);
    app.maps.gPathTotalDist = 0;
    picture.cls();
    const int cur = app.vars.gCurPath;
    for (int p = 0; p < kDrawnPaths; ++p) {
        const bool current = p == cur;
        if (current || (p < app.frm.chkOverlay.size() && app.frm.chkOverlay[p].value() != 0))
            DrawPath(app, picture, p, current);
    }
    if (cur < kDrawnPaths)
        Highlight(app, picture, app.mission.PathRec[std::size_t(cur)].PathSelPoint);
}

void HighlightWaypoint(App& app, int slot)
{
    Highlight(app, app.frm.mapWayPoints, slot);
}

void UnhighlightWaypoint(App& app)
{
    const int cur = app.vars.gCurPath;
    if (cur >= kPathSlots)
        return;
    const PathRecord& path = app.mission.PathRec[std::size_t(cur)];
    const int s = path.PathSelPoint;
    if (s < 1 || s > EndSlot(path) - 1)
        return;
    PictureBox& map = app.frm.mapWayPoints;
    KeepDrawingState keep(map);
    DrawingBatch batch(map);
    const auto& points = app.mission.WaypointRec[std::size_t(cur)];
    const QPointF from(points[std::size_t(s - 1)].WPMapX, points[std::size_t(s - 1)].WPMapY);
    const QPointF to(points[std::size_t(s)].WPMapX, points[std::size_t(s)].WPMapY);
    const OleColour colour = PathColour(app, cur);
    map.line(from, to, colour);
    Marker(map, to, colour);
}

void ClearPathPoints(App& app, int path)
{
    if (path < 0 || path >= kPathSlots)
        return;
    auto& f = app.frm;
    f.mapWayPoints.cls();
    PathRecord& rec = app.mission.PathRec[std::size_t(path)];
    auto& points = app.mission.WaypointRec[std::size_t(path)];
    // The end point becomes the path's only point after the start.
    const WaypointRecord& endPoint = points[std::size_t(EndSlot(rec))];
    const QString lat = endPoint.WPLat, lon = endPoint.WPLon;
    points[1].WPLat = lat;
    points[1].WPLon = lon;
    // The names and tips go with the points: a waypoint added later would take them and the
    // file would keep them. Altitude, speed and options stay as the next point's defaults.
    for (std::size_t s = 1; s < points.size(); ++s) {
        points[s].WPName.clear();
        points[s].WPTip.clear();
    }
    rec.PathWPCount = 1;
    PlotLatLon(app, f.mapWayPoints, points[1].WPLat, points[1].WPLon, points[1].WPMapX, points[1].WPMapY);
    f.txtPoint.setText(QString());
    f.lstPoints.clear();
    rec.PathSelPoint = -1;
    EnableWaypointEdit(app, false);
    DrawPaths(app, f.mapWayPoints);
}

void EnableOverlayChecks(App& app)
{
    auto& boxes = app.frm.chkOverlay;
    for (int i = 0; i < boxes.size() && i < kPathSlots; ++i)
        boxes[i].setEnabled(app.mission.PathRec[std::size_t(i)].PathWPCount != 0);
}

void EnableWaypointEdit(App& app, bool flag)
{
    auto& f = app.frm;
    EnableMapEditMenus(app, flag);
    f.btnClrPoint.setShown(flag);
    for (Control* c : std::initializer_list<Control*>{&f.lstPoints, &f.txtAlt, &f.txtSpeed, &f.txtPoint, &f.btnWPNames,
                                                      &f.btnWPTips})
        c->setEnabled(flag);
    // Emptying the boxes is no edit of the waypoints that may still be selected.
    GateGuard quiet(app.gates.gEventsOn, false);
    if (!flag) {
        f.txtAlt.setText(QStringLiteral("0"));
        f.txtSpeed.setText(QStringLiteral("0"));
        f.txtPoint.setText(QString());
    }
    for (int i = 0; i < f.chkWPOptions.size(); ++i) {
        if (!flag)
            f.chkWPOptions[i].setValue(0);
        f.chkWPOptions[i].setEnabled(flag);
    }
}

}  // namespace plotar
