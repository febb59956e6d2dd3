#pragma once
// The geometry of each map picture: which briefing map it shows and how positions on it convert
// to coordinates. Each picture has its own, so converting on one page never uses the other's map.

namespace plotar {

// A briefing map is a trapezoid in latitude and longitude: top and bottom edges are parallels,
// the right edge a straight line in (latitude, longitude) and the left edge its mirror image.
// Longitudes of the bounds are West positive; latitudes north positive.
struct MapGeometry {
    int mapIndex = -1;            // the briefing map shown, 0 to 7; -1 none yet
    bool pictureLoaded = false;   // false: the map's picture could not be read, the map is blank
    double gMapNorth = 0;         // latitude of the top edge
    double gMapSouth = 0;         // latitude of the bottom edge
    double gMapLeftBottom = 0;    // longitude of the left edge at the bottom
    double gMapRightTop = 0;      // longitude of the right edge at the top
    double gMapRightBottom = 0;   // longitude of the right edge at the bottom
    int gMapWidth = 0;            // picture size in its drawing units (twips), whole numbers
    int gMapHeight = 0;
    double gMapLatPerUnit = 0;    // degrees of latitude per drawing unit
};

struct MapGeometries {
    MapGeometry wayPoints;      // mapWayPoints
    MapGeometry groundUnits;    // mapGroundUnits

    // The last converted point, degrees north and east positive.
    double gPtLat = 0;
    double gPtLon = 0;
    // Length of the current path as last drawn, in the distance unit shown.
    float gPathTotalDist = 0;
    // While an open resets and reads a mission, its handlers would draw paths that the open's end
    // draws over at once: drawing waits until then (OpenMissionFile).
    bool pathDrawingHeld = false;
};

}  // namespace plotar
