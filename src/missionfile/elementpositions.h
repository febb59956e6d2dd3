#pragma once
// The positions of a placed ground layout's units. A unit's catalogue offset is taken in units of
// a sixtieth of a degree of a great circle, turned clockwise by the layout's base heading around
// its base, and converted to coordinate texts on a flat earth around the base. The state that
// runs from a layout's base to its units is app.elementGeometry.

#include "state/app.h"

namespace plotar {

inline constexpr double kMetresPerDegree = 111171.83;
// Positions written before rest on this value of pi, so it stays.
inline constexpr double kElementPi = 3.1415927;
inline constexpr double kOffsetUnitsPerDegree = 60;

// Sets the base of a layout from two coordinate texts (an empty text is 0 degrees), turned by
// gRwyROT, which the caller sets first. A text that cannot be read throws std::invalid_argument.
void SetGUBasePosition(App& app, const QString& latText, const QString& lonText);

// One unit: its catalogue heading and its offset, x towards north and y towards east, in offset
// units. Puts its position into gGULatStr and gGULonStr (converted form, N51 30.1234) and its
// heading into gElemHeading: gRwyROT plus the unit's heading, less the whole turns that the sum
// rounded to a whole number holds. The layout's own turn is not added; files written so far
// rely on a unit's heading following the base heading only.
void CalcGUUnitPosition(App& app, double heading, float x, float y);

// The converted coordinate text that DegToLatLonText gives with "00.0000" minutes, written into
// the text's own storage. The writer makes two per ground unit; this form costs no allocation
// once the text has room, and takes the general conversion only where the fourth decimal of the
// minutes lies too close to a half to round it directly.
void WriteUnitCoordinate(QString& text, double degrees, bool latitude);

// An offset in degrees north and east as metres.
void OffsetToMetres(double dLat, double dLon, double& north, double& east);
// The point so many metres north and east of a base, in degrees.
void MetresToLatLon(double baseLat, double baseLon, double north, double east, double& lat, double& lon);

}  // namespace plotar
