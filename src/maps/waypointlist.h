#pragma once
// Keeping the current path's waypoint slots and the rows of the waypoint list in step: deleting,
// inserting, appending and swapping waypoints, renumbering the rows, and closing the list of a
// range selection. Row r of lstPoints shows slot r + 1; a row's item datum (1 for a fly-by point)
// travels with its waypoint.

#include "state/app.h"

namespace plotar {

// A waypoint row: the slot number with at least two digits, ". ", the latitude and longitude
// texts ("03. N51 30.25 W00 07.65").
QString WaypointRowText(int slot, const QString& lat, const QString& lon);
// A row's text after its number and ". ".
QString RowPointText(const QString& rowText);
// Puts a point's texts into txtPoint as code does: its change handler stores nothing.
void ShowPointText(App& app, const QString& text);

// A point's record moves as a whole: position texts, map position, altitude, speed and the three
// flags. Its name and tip belong to the slot number and stay.
void CopyWaypointRecord(WaypointRecord& to, const WaypointRecord& from);
void SwapWaypointRecords(WaypointRecord& a, WaypointRecord& b);
// A new point's altitude and speed: those of the slot before it, 4000 and 400 where it has none.
void InheritAltitudeAndSpeed(App& app, int path, int slot);

// Deletes the waypoint of lstPoints' selected row; with no row selected nothing changes. Closes
// the range list first, so that its rows never outlive the waypoints they show.
void DeleteWaypoint(App& app);
// The map click has appended a row, raised PathWPCount and set gCurWaypoint to the slot after
// which the new point goes; the point's texts are gCurLatStr and gCurLonStr.
void InsertWaypoint(App& app, float X, float Y);
// The same when the new point goes after the last waypoint; the list is not touched.
void AppendWaypoint(App& app, float X, float Y);
// Exchanges the waypoint of the selected row with that of row gCurWaypoint, rows included, and
// makes the selected row gCurWaypoint; the last row takes part like any other.
void SwapWaypoints(App& app);
void RenumberWaypointList(App& app);
void CloseExtendedPointList(App& app);

}  // namespace plotar
