#include "editor/runwaychoices.h"

#include "maps/briefingmaps.h"
#include "maps/pathdrawing.h"
#include "maps/waypointlist.h"
#include "state/catalogue.h"
#include "state/lookups.h"
#include "state/pathstring.h"
#include "state/status.h"

#include <algorithm>

namespace plotar {

namespace {

constexpr int kEnterKey = 13;
constexpr int kEscapeKey = 27;

bool ValidPath(int p)
{
    return p >= 0 && p < kPathSlots;
}

// The position texts of the runway at position k of the airfield lists; reported on the status
// line when the catalogue cannot give them.
bool RunwayTexts(App& app, const ComboBox& box, int k, QString& lat, QString& lon)
{
    // The call fills these as well, but just the two position texts are passed on.
    std::int16_t type = 0, elevation = 0, runwayId = 0;
    double heading = 0;
    try {
        GetAirfieldRunway(app, lat, lon, std::int16_t(k), type, elevation, heading, runwayId);
        return true;
    } catch (const CatalogueError& e) {
        // An entry without text is named by its position counted from 1, so k = 4 reads "airfield
        // 5".
        ShowStatus(app,
                   QStringLiteral("The runway of %1 could not be read from the catalogue: %2")
                       .arg(box.itemText(k).isEmpty() ? QStringLiteral("airfield %1").arg(k + 1) : box.itemText(k),
                            QString::fromUtf8(e.what())),
                   kRed);
        return false;
    }
}

// Writes the texts and the map coordinates worked out from them together, so what is drawn matches
// what is stored.
void PlacePoint(App& app, int path, int slot, const QString& lat, const QString& lon)
{
    WaypointRecord& wp = app.mission.WaypointRec[std::size_t(path)][std::size_t(slot)];
    wp.WPLat = lat;
    wp.WPLon = lon;
    PlotLatLon(app, app.frm.mapWayPoints, wp.WPLat, wp.WPLon, wp.WPMapX, wp.WPMapY);
}

void RedrawIfCurrent(App& app, int path)
{
    if (app.gates.gUIReady && path == app.vars.gCurPath)
        DrawPaths(app, app.frm.mapWayPoints);
}

// The paths a group's runway choice reaches: those it flies, and those not yet made.
template <class Place>
void ForGroupPaths(App& app, int group, Place&& place)
{
    // The clamp lets path 0 take part even when gLastPath is negative, and keeps the loop inside
    // the table.
    const int last = std::clamp<int>(app.vars.gLastPath, 0, kPathSlots - 1);
    // The count includes the end slot, so a count of 2 means one waypoint and the path still
    // follows the group; from 3 on the group must fly it. A false from place ends the walk, so a
    // failing catalogue is reported once and not again for each path.
    for (int p = 0; p <= last; ++p)
        if (app.mission.PathRec[std::size_t(p)].PathWPCount < 3 || GroupFliesPath(app, group, p))
            if (!place(p))
                return;
}

bool ValidGroup(int g)
{
    return g >= 0 && g < kGroupSlots;
}

}  // namespace

void MakeEndSlot(App& app, int path)
{
    if (!ValidPath(path))
        return;
    PathRecord& rec = app.mission.PathRec[std::size_t(path)];
    // A path with any count already has its end slot, so calling this again changes nothing.
    if (rec.PathWPCount != 0)
        return;
    auto& points = app.mission.WaypointRec[std::size_t(path)];
    // Only the position: slot 1 keeps the flags the reset gave it for the waypoint to come.
    points[1].WPLat = points[0].WPLat;
    points[1].WPLon = points[0].WPLon;
    points[1].WPMapX = points[0].WPMapX;
    points[1].WPMapY = points[0].WPMapY;
    // A count of 1 means an end point in slot 1 and no waypoint yet.
    rec.PathWPCount = 1;
}

bool SetPathStartRunway(App& app, int path, int k)
{
    if (!ValidPath(path) || k < 0)
        return false;
    // The texts are read into locals first, so a failed read returns before anything in the path
    // has changed.
    QString lat, lon;
    if (!RunwayTexts(app, app.frm.cmbStartAtRwy, k, lat, lon))
        return false;
    PlacePoint(app, path, 0, lat, lon);
    app.mission.PathRec[std::size_t(path)].PathStartRwy = std::int16_t(k);
    return true;
}

bool SetPathEndRunway(App& app, int path, int k)
{
    if (!ValidPath(path) || k < 0)
        return false;
    QString lat, lon;
    if (!RunwayTexts(app, app.frm.cmbEndAtRwy, k, lat, lon))
        return false;
    PathRecord& rec = app.mission.PathRec[std::size_t(path)];
    // A path with points has its end slot already; only an empty one needs a slot for it.
    if (rec.PathWPCount == 0)
        rec.PathWPCount = 1;
    // With a count of 4 the waypoints are slots 1 to 3 and the end is slot 4. The limit keeps the
    // index within the path's slots.
    PlacePoint(app, path, std::min<int>(rec.PathWPCount, kPointSlots - 1), lat, lon);
    rec.PathEndRwy = std::int16_t(k);
    return true;
}

namespace {

// A runway box's position for a path (its start or end point) or for a group (its take-off or
// landing runway, carried to its paths).
void RunwayChosen(App& app, RunwayTarget target, const ComboBox& box, bool (*setPath)(App&, int, int),
                  std::int16_t GroupRecord::*groupRunway)
{
    const int k = box.listIndex();
    if (k < 0)
        return;
    if (target.kind == RunwayTarget::Kind::Path) {
        if (setPath(app, target.index, k))
            RedrawIfCurrent(app, target.index);
        return;
    }
    if (!ValidGroup(target.index))
        return;
    app.mission.GroupRec[std::size_t(target.index)].*groupRunway = std::int16_t(k);
    ForGroupPaths(app, target.index, [&](int p) { return setPath(app, p, k); });
}

}  // namespace

void cmbStartAtRwy_Click(App& app, RunwayTarget target)
{
    RunwayChosen(app, target, app.frm.cmbStartAtRwy, &SetPathStartRunway, &GroupRecord::GrpTakeoffRwy);
}

void cmbEndAtRwy_Click(App& app, RunwayTarget target)
{
    RunwayChosen(app, target, app.frm.cmbEndAtRwy, &SetPathEndRunway, &GroupRecord::GrpLandingRwy);
}

RunwayChoices::RunwayChoices(App& app) : app_(app) {}

Connections RunwayChoices::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.cmbStartAtRwy.onChosen([this](int) { scStartCombo_WndMessage(); });
    c += f.cmbEndAtRwy.onChosen([this](int) { scEndCombo_WndMessage(); });
    c += f.cmbRunways.onHighlight([this](int row) { scFlybyCombo_WndMessage(row); });
    c += f.cmbRunways.onChosen([this](int row) { cmbRunways_Click(row); });
    c += f.cmbRunways.onKeyDown([this](const KeyEventArgs& e) { cmbRunways_KeyDown(e.keyCode); });
    c += f.cmbRunways.onKeyUp([this](const KeyEventArgs& e) { cmbRunways_KeyUp(e.keyCode); });
    c += f.cmbRunways.onDropDown([this] { cmbRunways_DropDown(); });
    c += f.cmbRunways.onCloseUp([this] { cmbRunways_CloseUp(); });
    return c;
}

void RunwayChoices::scStartCombo_WndMessage()
{
    userChoice(&cmbStartAtRwy_Click, &RunwayChoices::UpdateGroupTakeoffRwy);
}

void RunwayChoices::scEndCombo_WndMessage()
{
    userChoice(&cmbEndAtRwy_Click, &RunwayChoices::UpdateGroupLandingRwy);
}

void RunwayChoices::userChoice(void (*chosen)(App&, RunwayTarget), void (RunwayChoices::*carry)())
{
    auto& v = app_.vars;
    if (app_.frm.SSTab1.tab() == 1) {
        if (v.gCurGroup < app_.frm.lstGroupName.count())
            chosen(app_, RunwayTarget::group(v.gCurGroup));
        return;
    }
    (this->*carry)();
    chosen(app_, RunwayTarget::path(v.gCurPath));
}

namespace {

// Gives the box's runway to the groups flying the current path under the take-off (or landing)
// rule, and names those it changed.
void CarryToGroups(App& app, const ComboBox& box, bool takeoff)
{
    auto& f = app.frm;
    const int groups = std::min<int>(f.lstGroupName.count(), kGroupSlots);
    const int k = box.listIndex();
    if (f.SSTab1.tab() == 1 || groups == 0 || k < 0)
        return;
    QString text = takeoff ? QStringLiteral("*** Takeoff Runway for ") : QStringLiteral("*** Landing Runway for ");
    bool changed = false;
    for (int g = 0; g < groups; ++g) {
        GroupRecord& group = app.mission.GroupRec[std::size_t(g)];
        const int flag = group.GrpTOLandFlag;
        const bool rule = takeoff ? (flag == 1 || flag == 3) : (flag == 2 || flag == 3);
        std::int16_t& runway = takeoff ? group.GrpTakeoffRwy : group.GrpLandingRwy;
        if (!rule || runway == k || !GroupFliesPath(app, g, app.vars.gCurPath))
            continue;
        runway = std::int16_t(k);
        text += QLatin1Char('[') + f.lstGroupName.itemText(g) + QStringLiteral("] ");
        changed = true;
    }
    if (changed)
        ShowStatus(app, text + QStringLiteral(" will be changed according to the new setting ***"), kRed);
}

}  // namespace

void RunwayChoices::UpdateGroupTakeoffRwy()
{
    CarryToGroups(app_, app_.frm.cmbStartAtRwy, true);
}

void RunwayChoices::UpdateGroupLandingRwy()
{
    CarryToGroups(app_, app_.frm.cmbEndAtRwy, false);
}

bool RunwayChoices::flybyRefused()
{
    const int p = app_.vars.gCurPath;
    if (!ValidPath(p))
        return true;
    // A new waypoint takes slot PathWPCount and pushes the end one further. With 10 slots, a count
    // of 8 still fits, as waypoint 8 and end 9; a count of 9 is refused.
    if (app_.mission.PathRec[std::size_t(p)].PathWPCount < kPointSlots - 1)
        return false;
    // Browsing calls this for each highlighted row; the flag holds the message back until
    // endBrowse resets it.
    if (!RefusedThisBrowse)
        app_.ports.messages->tell(QStringLiteral("Maximum Number of Allowed WayPoints has been Reached"),
                                  QStringLiteral("Maximum Reached"), MsgIcon::Exclamation);
    RefusedThisBrowse = true;
    return true;
}

void RunwayChoices::scFlybyCombo_WndMessage(int row)
{
    // The row is tested first, so an invalid row brings up no message about a full path.
    if (row < 0 || row >= app_.frm.cmbRunways.count() || flybyRefused())
        return;
    // Kept before drawing, so closing the list clears the choice and redraws the map even if the
    // preview failed.
    PreviewRow = row;
    drawPreview(row);
}

void RunwayChoices::drawPreview(int row)
{
    auto& f = app_.frm;
    QString lat, lon;
    if (!RunwayTexts(app_, f.cmbRunways, row, lat, lon))
        return;
    float x = 0, y = 0;
    PlotLatLon(app_, f.mapWayPoints, lat, lon, x, y);
    const int p = app_.vars.gCurPath;
    PictureBox& map = f.mapWayPoints;
    DrawingBatch batch(map);
    // The paths are redrawn first, so the preview of the row browsed before does not stay on the
    // map.
    DrawPaths(app_, map);
    // Where it would go: after the last waypoint (or the start), before the end point.
    const PathRecord& path = app_.mission.PathRec[std::size_t(p)];
    // With a count of 4 the line starts at waypoint 3; with 0 or 1 there is no waypoint and it
    // starts at slot 0.
    const int before = path.PathWPCount >= 2 ? path.PathWPCount - 1 : 0;
    const WaypointRecord& from = app_.mission.WaypointRec[std::size_t(p)][std::size_t(before)];
    const OleColour colour = PathColour(app_, p);
    // The map's fill settings are shared with other drawing, so they are saved here and put back
    // after the marker.
    const OleColour fill = map.fillColour();
    const FillStyle style = map.fillStyle();
    map.line(QPointF(from.WPMapX, from.WPMapY), QPointF(x, y), colour);
    map.setFillColour(kFlyByFill);
    map.setFillStyle(FillStyle::Solid);
    map.circle(QPointF(x, y), kMarkerRadius, colour);
    map.setFillColour(fill);
    map.setFillStyle(style);
}

void RunwayChoices::cmbRunways_Click(int row)
{
    if (RwyKeyDown)
        scFlybyCombo_WndMessage(row);
    else
        commitFlyby(row);
}

void RunwayChoices::commitFlyby(int row)
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int p = v.gCurPath;
    if (row < 0 || row >= f.cmbRunways.count() || flybyRefused()) {
        endBrowse();
        return;
    }
    QString lat, lon;
    if (!RunwayTexts(app_, f.cmbRunways, row, lat, lon)) {
        endBrowse();
        return;
    }
    if (f.lstPointsExtended.shown())
        CloseExtendedPointList(app_);
    MakeEndSlot(app_, p);
    PathRecord& path = app_.mission.PathRec[std::size_t(p)];
    auto& points = app_.mission.WaypointRec[std::size_t(p)];
    // The old end slot becomes the fly-by waypoint; the end point moves on with its record.
    const int w = path.PathWPCount;
    CopyWaypointRecord(points[std::size_t(w + 1)], points[std::size_t(w)]);
    path.PathWPCount = std::uint8_t(w + 1);
    // Without a landing runway the path ends on a copy of its last waypoint.
    if (path.PathEndRwy < 0)
        PlacePoint(app_, p, w + 1, lat, lon);
    PlacePoint(app_, p, w, lat, lon);
    InheritAltitudeAndSpeed(app_, p, w);

    EnableWaypointEdit(app_, true);
    f.lstPoints.addItem(WaypointRowText(w, lat, lon), 1);
    v.gLastPath = std::max<std::int16_t>(v.gLastPath, std::int16_t(p));
    endBrowse();
    const int newRow = f.lstPoints.count() - 1;
    v.gCurWaypoint = std::uint8_t(newRow);
    f.lstPoints.setListIndex(newRow);
    DrawPaths(app_, f.mapWayPoints);
    f.cmbRunways.setListIndex(-1);
}

void RunwayChoices::endBrowse()
{
    PreviewRow = -1;
    RefusedThisBrowse = false;
}

void RunwayChoices::cmbRunways_KeyDown(int keyCode)
{
    // Set before the Escape test, because closing up clears the flag again.
    RwyKeyDown = true;
    if (keyCode == kEscapeKey)
        cmbRunways_CloseUp();
}

void RunwayChoices::cmbRunways_KeyUp(int keyCode)
{
    // Enter commits the previewed row directly, without passing through cmbRunways_Chosen. Without
    // a preview it does nothing.
    RwyKeyDown = false;
    if (keyCode == kEnterKey && PreviewRow >= 0)
        commitFlyby(PreviewRow);
}

void RunwayChoices::cmbRunways_DropDown()
{
    // Called for its message: a full path is announced as the list opens, and the flag then
    // silences the rows browsed after it.
    flybyRefused();
}

void RunwayChoices::cmbRunways_CloseUp()
{
    // Must be read before endBrowse resets it.
    const bool previewed = PreviewRow >= 0;
    endBrowse();
    RwyKeyDown = false;
    if (previewed) {
        // The box shows no choice again, and the map loses the preview.
        app_.frm.cmbRunways.setListIndex(-1);
        DrawPaths(app_, app_.frm.mapWayPoints);
    }
}

}  // namespace plotar
