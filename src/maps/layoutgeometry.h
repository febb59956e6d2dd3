#pragma once
// The geometry of a ground layout: the turn, spread and shift of a unit's offset, the compass
// bearing of an offset, and the conversions between offsets and positions on the layout view.
// Offsets are in kilometres, north first, east second. The turn used is the one held in
// app.layoutEdit (gGUQuarterTurns, gGURotFine): the layout editor keeps the edited layout's turn
// there, and the mission-file writer sets it from each slot before it transforms that slot's units.

#include "state/app.h"

#include <QPointF>

#include <cstdint>

namespace plotar {

// The layout view draws this many twips per kilometre at zoom 1.
inline constexpr double kGUTwipsPerKm = 1666.67;
inline constexpr double kFeetPerKm = 3280.8;
inline constexpr double kMetresPerKm = 1000;

// Turns the pair gGUQuarterTurns times by (a, b) := (-b, a). With (north, east) that turns the
// offset 90 degrees clockwise per step; with (south, east) the same steps turn it back. The count
// is taken modulo 4, so -1 is three steps.
void Rotate90Steps(const App& app, float& a, float& b);

// Turns the pair by gGURotFine degrees: clockwise for (north, east) and for (east, south),
// counter-clockwise for (south, east). The direction is measured on whole metres and the new
// direction is a whole number of degrees; the length is kept.
void RotateOffset(const App& app, float& a, float& b);

// The compass bearing of x towards east and y towards south, in (0, 360]: due north is 360 and
// the zero offset 0. Whole metres beyond 16 bits are measured as well.
float GetBearing(std::int32_t x, std::int32_t y);

// Turns, spreads and shifts a unit's offset in place for a placed slot (0 to 20): the turn of
// app.layoutEdit, then the slot's GUSpread, GUYOffset and GUXOffset. A slot outside the table
// throws std::out_of_range.
void TransformGUOffset(App& app, float& north, float& east, std::int16_t slot);

// Where the layout view draws a unit whose catalogue offset is (north, east): turned, spread and
// shifted with app.layoutEdit's turn, XFactor, YFactor, Spread and gGUZoom, around the centre of
// mapGroundUnits, in twips.
QPointF GUOffsetToMap(const App& app, float north, float east);

// A mouse position on the layout view (twips) as south and east in km from the layout's shifted
// centre, with the zoom and spread taken out but the turn not yet undone. Writes the offset of
// the mouse from the view's centre to the status line in feet or metres.
void MapToGUOffset(App& app, float& south, float& east, float X, float Y);

struct GUOffset {
    float north = 0;
    float east = 0;
};

// The catalogue offset of a unit drawn at the clicked point: MapToGUOffset, then turned back.
// GUOffsetToMap of the result is the clicked point; with a fine turn, the nearest point at a
// whole-degree bearing, which is where the view can draw a fine-turned unit.
GUOffset GUOffsetAtClick(App& app, float X, float Y);

}  // namespace plotar
