#pragma once
// The busiest Waypoints map a mission can have, for the drawing benchmarks: 16 paths of 15
// waypoints zig-zagging across the map, every overlay on, both runway markers on every path, and
// path 3 current with a fly-by point in every fourth row of its list.

#include "maps/briefingmaps.h"

#include <QRectF>

#include <cmath>

namespace plotar::bench {

// The map picture's geometry must be set; the points lie inside `area` (twips).
inline void FillSixteenPaths(App& app, const QRectF& area)
{
    auto& f = app.frm;
    for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbEndAtRwy})
        for (int i = 0; i < 24; ++i)
            box->addItem(QStringLiteral("Airfield %1").arg(i));
    app.vars.gDistFactor = 1.0;
    const MapGeometry& g = app.maps.wayPoints;
    for (int p = 0; p < 16; ++p) {
        PathRecord& path = app.mission.PathRec[std::size_t(p)];
        path.PathWPCount = 16;  // start, 15 waypoints, end
        path.PathStartRwy = std::int16_t(p);
        path.PathEndRwy = std::int16_t(p + 1);
        path.PathGroup = std::uint8_t(p);
        path.PathSelPoint = 7;
        app.mission.GroupRec[std::size_t(p)].GrpTOLandFlag = 3;
        for (int s = 0; s <= 16; ++s) {
            const double x = area.left() + area.width() * s / 16;
            const double y = area.top() + area.height() * (0.5 + 0.45 * std::sin(0.7 * s + p));
            const LatLonDeg d = LatLonOfMapPosition(g, x, y);
            auto& wp = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
            wp.WPLat = MapLatText(d.lat, QStringLiteral("##00.00"));
            wp.WPLon = MapLonText(d.lon, QStringLiteral("##00.00"));
        }
        f.chkOverlay[p].setValue(1);
    }
    app.vars.gCurPath = 3;
    for (int s = 1; s < 16; ++s) {
        const auto& wp = app.mission.WaypointRec[3][std::size_t(s)];
        f.lstPoints.addItem(QStringLiteral("%1. %2 %3").arg(s, 2, 10, QLatin1Char('0')).arg(wp.WPLat, wp.WPLon),
                            s % 4 == 0 ? 1 : 0);
    }
}

}  // namespace plotar::bench
