#pragma once
// Distances, destination points, headings, coordinate minutes and speed units. Angles are degrees
// with pi taken as 3.141593 throughout, so positions written before keep their values; a degree of
// arc is 68 statute miles, and distances are in miles or kilometres as gDistFactor says.

#include "state/app.h"

#include <string_view>

namespace plotar {

// Radians per degree and degrees per radian with pi as 3.141593.
inline constexpr double kDegToRad = 0.017453294444444444;
inline constexpr double kRadToDeg = 57.29577319531843;
inline constexpr double kMilesPerDegree = 68.0;
// gDistFactor with metric distances: kilometres per statute mile, held as a single.
inline constexpr float kMetricDistFactor = float(1609.3636 / 1000);
// Kilometres per hour in a knot.
inline constexpr double kSpeedFactor = 1851.9873 / 1000;

// Sets gDistFactor, gDistUnit and the speed label lblSpeed from gMetric: "Km." and "Km." with
// metric distances, "Mi." and "Kts." with imperial ones.
void ApplyUnitModel(App& app);

// The distance between two points (degrees, north and east positive) in the unit shown: the arc
// times 68 times gDistFactor. 0 for the same point.
float GetDistance(const App& app, float lat1, float lon1, float lat2, float lon2);

// The point reached from (lat1, lon1) after `dist` sixtieths of a degree of arc on `course`.
// The course is turned against the compass: 0 moves south, 90 east, 180 north, 270 west; the
// layout editor's axes rely on this.
void CalcDestPoint(double& lat, double& lon, double lat1, double lon1, float dist, float course);

// Folds a heading toward (0, 360] by one step only: above 360 loses 360, 0 or below gains 360.
// So 0 gives 360, -90 gives 270 and 725 gives 365. The heading is changed in place and returned.
double NormalizeHeading(double& heading);
float NormalizeHeading(float& heading);
inline double NormalizeHeading(double&& heading)
{
    return NormalizeHeading(heading);
}

// Rewrites a coordinate text with two-digit degrees and the minutes in `minutesFormat` ("00.00"
// for waypoints and runways, "00.0000" for layout centres): "W0 5.5" gives "W00 05.50". Leading
// blanks are dropped. The non-const overload stores the result back into the text, as the
// callers that keep position texts expect.
QString FormatLatLonMinutes(QString& text, std::string_view minutesFormat);
QString FormatLatLonMinutes(const QString& text, std::string_view minutesFormat);

// Converts every held waypoint speed to the unit gMetric now selects (knots to km/h or back),
// then shows the chosen point's speed in txtSpeed when the point list has rows.
void ConvertSpeedUnits(App& app);

// One held speed converted as ConvertSpeedUnits converts it: 0 and below stay as they are.
std::int16_t ConvertSpeed(std::int16_t speed, bool toMetric);

}  // namespace plotar
