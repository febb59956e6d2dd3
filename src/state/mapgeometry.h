#pragma once
// The geometry of each map picture: which briefing map it shows and how positions on it convert
// to coordinates. Each picture has its own, so converting on one page never uses the other's map.

namespace plotar {

struct MapGeometry {
    int mapIndex = -1;          // the briefing map shown, 0 to 7; -1 none
    double top = 0;             // latitude of the picture's top edge, degrees north positive
    double bottom = 0;
    double left = 0;            // longitude of the left edge, degrees east positive
    double right = 0;
    double width = 0;           // picture size in twips
    double height = 0;
    double lonScale = 0;        // twips per degree of longitude
    double latScale = 0;        // twips per degree of latitude
};

struct MapGeometries {
    MapGeometry wayPoints;      // mapWayPoints
    MapGeometry groundUnits;    // mapGroundUnits
};

}  // namespace plotar
