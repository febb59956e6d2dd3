#pragma once
// The eight briefing maps, loading one into a map picture, and the conversions between coordinate
// texts and positions on that picture. Each map picture converts with its own geometry.

#include "state/app.h"

#include <QPointF>
#include <QString>

#include <array>

namespace plotar {

// One row of the built-in table. Longitudes are West positive, as the map bounds are kept.
struct BriefingMap {
    const char* listItem;     // the entry in cmbSelectMap and cmbGUMap
    const char* pictureFile;  // in the picture folder
    double north;
    double south;
    double leftBottom;
    double rightTop;
    double rightBottom;
};

inline constexpr int kBriefingMapCount = 8;
// Waypoints, runway markers and layout markers are circles of this radius.
inline constexpr double kMarkerRadius = 48;

const std::array<BriefingMap, kBriefingMapCount>& BriefingMaps();

// The scale along one parallel of the trapezoid.
struct LonScale {
    double gMapRightSlope = 0;  // degrees of longitude per degree of latitude along the right edge
    double gMapRightAtLat = 0;  // the right edge's longitude at the latitude, West positive
    double gMapLeftAtLat = 0;   // the left edge's longitude at the latitude, West positive
    double gMapLonPerUnit = 0;  // degrees of longitude per drawing unit; 0 on a map of no width
};

LonScale CalcLonScale(const MapGeometry& map, double lat);

// The geometry of briefing map mapIndex on a picture of the given size in drawing units; an index
// outside the table gives a geometry without bounds.
MapGeometry MakeMapGeometry(int mapIndex, double width, double height);

// A point in degrees (north and east positive) on the map, unrounded; and back.
QPointF MapPositionOf(const MapGeometry& map, double lat, double lon);
struct LatLonDeg {
    double lat = 0;
    double lon = 0;
};
LatLonDeg LatLonOfMapPosition(const MapGeometry& map, double x, double y);

// The geometry of the map picture given: mapGroundUnits has its own, every other picture (the
// Waypoints map and anything shown in its place) converts with that of mapWayPoints.
MapGeometry& GeometryOf(App& app, const PictureBox& map);

// Degrees and minutes of a coordinate text as a map reads them: the hemisphere letter decides
// only east or west of a longitude, and minutes count to two decimals, so "N51 30.2599" lies
// where "N51 30.25" does.
double PlotDegrees(const QString& text);

// Turns coordinate texts into a position on the map picture given (whole units, toward zero).
// Leaves the point in gPtLat and gPtLon. Draws nothing: each caller draws its own marker.
void PlotLatLon(App& app, const PictureBox& map, const QString& latText, const QString& lonText, float& X, float& Y);

// The coordinate text that a map position shows: degrees toward zero, minutes in minuteFormat.
QString MapLatText(double lat, const QString& minuteFormat);
QString MapLonText(double lon, const QString& minuteFormat);

// A mouse position over a map: sets gPtLat, gPtLon, gCurLatStr, gCurLonStr and the status line.
void ShowMapPosition(App& app, const PictureBox& map, float X, float Y, const QString& minuteFormat);

// Loads briefing map mapIndex into the picture and makes it the picture's geometry. A picture
// file that cannot be read leaves the map blank with a warning in the status line.
void SetMap(App& app, PictureBox& map, int mapIndex);

// A file of the picture folder, found without regard to case; the folder may be written with
// either kind of separator.
QString PictureFilePath(const QString& folder, const QString& fileName);

}  // namespace plotar
