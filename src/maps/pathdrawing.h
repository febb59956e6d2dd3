#pragma once
// Drawing the waypoint paths on a map picture, the highlighted waypoint, emptying a path and
// switching the Waypoints page's editing controls.

#include "state/app.h"

namespace plotar {

// Every element is drawn with its own colours, so nothing of one path or marker shows in the next.
inline constexpr OleColour kCurrentPathColour = kBlack;  // runway names, and a path without a colour
inline constexpr OleColour kOverlayPathColour = Rgb(255, 255, 0);
inline constexpr OleColour kTakeoffFill = Rgb(255, 0, 0);
inline constexpr OleColour kLandingFill = Rgb(0, 0, 255);
inline constexpr OleColour kFlyByFill = kWhite;
inline constexpr OleColour kHighlightColour = Rgb(255, 0, 0);

// The colour path `path` is drawn in while it is the current path: its path button's colour.
OleColour PathColour(const App& app, int path);

// Redraws the current path in full (points, lines, numbers, runway markers) and every path whose
// overlay box is ticked, then the highlighted waypoint. Positions are worked out with the
// picture's own map geometry; the waypoints' stored map positions are those on mapWayPoints and
// are refreshed only when drawing there. Sums the current path's length into gPathTotalDist.
void DrawPaths(App& app, PictureBox& picture);

// Marks waypoint `slot` of the current path on mapWayPoints and makes it the path's highlighted
// point; anything but a waypoint of the path (the start, the end, a slot past them) marks nothing.
void HighlightWaypoint(App& app, int slot);
// Draws the highlighted waypoint back in the path's colour.
void UnhighlightWaypoint(App& app);

// Empties path p: its end point moves to slot 1 and the path is left with no waypoints.
void ClearPathPoints(App& app, int path);

// Overlay box i is enabled exactly when path i has points.
void EnableOverlayChecks(App& app);
void EnableWaypointEdit(App& app, bool flag);

}  // namespace plotar
