/*
 * Converts between coordinates and positions on a briefing map picture, and loads such a picture.
 * Latitude runs evenly down the picture, while longitude is scaled separately for each latitude
 * because some maps are trapezoids. A geometry needs its bounds before its size, since the
 * latitude scale is derived from both. Loading a map replaces the geometry and then recomputes
 * stored marker positions from their coordinate texts. Table longitudes count west as positive but
 * points count east as positive, so the formulas add where a difference might be expected.
 */
#include "maps/briefingmaps.h"

#include "state/coordinates.h"
#include "state/gamepath.h"
#include "state/geodesy.h"
#include "state/numbers.h"
#include "state/status.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace plotar {

namespace {

// A position on the picture as a whole number of units toward zero; a value that is no number
// (a map without size) lands at 0.
float WholeUnits(double v)
{
    if (!std::isfinite(v))
        return 0.0f;
    return float(std::trunc(v));
}

int WholeSize(double v)
{
    // A size is never below 1, so the divisions by width and height stay defined even for an empty
    // or non-finite size. The test for v < 1 also catches negative sizes.
    if (!std::isfinite(v) || v < 1)
        return 1;
    return SaturatingCast<int>(std::round(v));
}

void SetBounds(MapGeometry& g, int mapIndex)
{
    // The index is not checked here; callers must keep it within the table. The latitude scale is
    // stale until SetSize runs.
    const BriefingMap& row = BriefingMaps()[std::size_t(mapIndex)];
    g.mapIndex = mapIndex;
    g.gMapNorth = row.north;
    g.gMapSouth = row.south;
    g.gMapLeftBottom = row.leftBottom;
    g.gMapRightTop = row.rightTop;
    g.gMapRightBottom = row.rightBottom;
}

void SetSize(MapGeometry& g, double width, double height)
{
    g.gMapWidth = WholeSize(width);
    g.gMapHeight = WholeSize(height);
    // Degrees of latitude per drawing unit: the third map spans 51.7667 - 50.5 = 1.2667 degrees,
    // so a picture 1000 units high gives about 0.00127.
    g.gMapLatPerUnit = (g.gMapNorth - g.gMapSouth) / g.gMapHeight;
}

}  // namespace

const std::array<BriefingMap, kBriefingMapCount>& BriefingMaps()
{
    static const std::array<BriefingMap, kBriefingMapCount> maps{{
        {"Map1Bob", "Map1.bmp", 52.4667, 49.9333, 1.6333, -2.4833, -2.4833},
        {"Map2Bob", "Map2.bmp", 51.3667, 48.5333, 2.5167, -2.0667, -2.0667},
        {"Map3Bob", "Map3.bmp", 51.7667, 50.5, 0.6, -1.45, -1.45},
        {"Map4Bob", "Map4.bmp", 51.85, 49.1667, 3.2, -1.1833, -1.1833},
        {"Map1BfE", "Map1Bfe.bmp", 55.55, 44.2167, 3.9333, -16.0833, -13.5833},
        {"Map2BfE", "Map2Bfe.bmp", 53.0167, 47.3, 4.0, -4.8, -4.2},
        {"Map3BfE", "Map3Bfe.bmp", 50.4667, 45.3833, 4.1333, -3.05, -2.05},
        {"Map4BfE", "Map4Bfe.bmp", 54.5667, 47.4, -3.6, -15.1167, -14.2833},
    }};
    return maps;
}

LonScale CalcLonScale(const MapGeometry& map, double lat)
{
    LonScale s;
    const double span = map.gMapNorth - map.gMapSouth;
    // The fifth map's right edge runs from -13.5833 at the bottom to -16.0833 at the top over
    // 11.3333 degrees, a slope of about -0.2206. Where top and bottom agree, as in the first four
    // rows, the slope is 0 and the map is a rectangle.
    s.gMapRightSlope = span != 0 ? (map.gMapRightTop - map.gMapRightBottom) / span : 0;
    s.gMapRightAtLat = map.gMapRightBottom + (lat - map.gMapSouth) * s.gMapRightSlope;
    // The left edge mirrors the right one, hence the minus sign: on the fifth map it goes from
    // 3.9333 at the bottom to 6.4333 at the top.
    s.gMapLeftAtLat = map.gMapLeftBottom - (lat - map.gMapSouth) * s.gMapRightSlope;
    // The span from the left to the right edge; every right edge lies east of Greenwich, where
    // this equals |right| + left.
    s.gMapLonPerUnit = map.gMapWidth > 0 ? (s.gMapLeftAtLat - s.gMapRightAtLat) / map.gMapWidth : 0;
    return s;
}

MapGeometry MakeMapGeometry(int mapIndex, double width, double height)
{
    MapGeometry g;
    if (mapIndex >= 0 && mapIndex < kBriefingMapCount)
        SetBounds(g, mapIndex);
    SetSize(g, width, height);
    return g;
}

QPointF MapPositionOf(const MapGeometry& map, double lat, double lon)
{
    // The left edge is west positive and lon east positive, so their sum is the distance east of
    // the left edge. On the third map, 1000 units wide, lon 0.425 gives (0.6 + 0.425) / 0.00205 =
    // 500, the middle. Points off the map give positions outside the picture; they are not
    // clamped.
    const LonScale s = CalcLonScale(map, lat);
    const double x = s.gMapLonPerUnit != 0 ? (s.gMapLeftAtLat + lon) / s.gMapLonPerUnit : 0;
    const double y = map.gMapLatPerUnit != 0 ? (map.gMapNorth - lat) / map.gMapLatPerUnit : 0;
    return QPointF(x, y);
}

LatLonDeg LatLonOfMapPosition(const MapGeometry& map, double x, double y)
{
    LatLonDeg p;
    // Latitude has to come first, because the longitude scale depends on it.
    p.lat = map.gMapNorth - map.gMapLatPerUnit * y;
    const LonScale s = CalcLonScale(map, p.lat);
    p.lon = s.gMapLonPerUnit * x - s.gMapLeftAtLat;
    return p;
}

MapGeometry& GeometryOf(App& app, const PictureBox& map)
{
    // The pictures are told apart by address, so the caller must pass the form's own object, not a
    // copy.
    return &map == &app.frm.mapGroundUnits ? app.maps.groundUnits : app.maps.wayPoints;
}

double PlotDegrees(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The first character is the hemisphere letter; degrees run up to the first blank.
    const QStringView body = QStringView(text).mid(1);
    // For "N51 30.25" the degrees are 51 and the minutes 30.25, giving 51 + 30.25 / 60 = 51.5042.
    // Without a blank the whole rest counts as degrees.
    const qsizetype blank = body.indexOf(QLatin1Char(' '));
    const QStringView degrees = blank < 0 ? body : body.left(blank);
    QStringView minutes = blank < 0 ? QStringView() : body.mid(blank + 1);
    const qsizetype point = minutes.indexOf(QLatin1Char('.'));
    // Keeps the point and two digits after it, cutting rather than rounding.
    if (point >= 0)
        minutes = minutes.left(point + 3);
    return ReadNumber(degrees) + ReadNumber(minutes) / 60.0;
}

void PlotLatLon(App& app, const PictureBox& map, const QString& latText, const QString& lonText, float& X, float& Y)
{
    const MapGeometry& g = GeometryOf(app, map);
    const double lat = PlotDegrees(latText);
    double lon = PlotDegrees(lonText);
    // Anything without an E counts as west, so a longitude text that lacks its letter is west too.
    if (!lonText.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        lon = -lon;
    app.maps.gPtLat = lat;
    app.maps.gPtLon = lon;
    const QPointF p = MapPositionOf(g, lat, lon);
    X = WholeUnits(p.x());
    Y = WholeUnits(p.y());
}

QString MapLatText(double lat, const QString& minuteFormat)
{
    const std::string format = minuteFormat.toStdString();
    // The degrees are cut toward zero and the remainder becomes minutes: 51.5042 gives 51 and
    // about 30.25. The cast saturates, so an extreme value stays within 16 bits.
    const auto degrees = SaturatingCast<std::int16_t>(lat);
    const double minutes = (lat - degrees) * 60.0;
    return QStringLiteral("N") + FormatFixed(degrees, "##00") + QLatin1Char(' ') + FormatFixed(minutes, format);
}

QString MapLonText(double lon, const QString& minuteFormat)
{
    const std::string format = minuteFormat.toStdString();
    const auto degrees = SaturatingCast<std::int16_t>(lon);
    const double minutes = (lon - degrees) * 60.0;
    // Just west of Greenwich the degrees are 0 but the minutes negative: still west.
    const bool west = minutes < 0 || degrees < 0;
    return (west ? QStringLiteral("W") : QStringLiteral("E")) + FormatFixed(std::abs(degrees), "##00") +
           QLatin1Char(' ') + FormatFixed(std::abs(minutes), format);
}

void ShowMapPosition(App& app, const PictureBox& map, float X, float Y, const QString& minuteFormat)
{
    const LatLonDeg p = LatLonOfMapPosition(GeometryOf(app, map), X, Y);
    app.maps.gPtLat = p.lat;
    app.maps.gPtLon = p.lon;

    const int path = app.vars.gCurPath;
    // A path outside the table yields point 0, and point 0 skips the distance below. This check
    // therefore also guards the waypoint lookup, and the readout then shows 0.0.
    const int sel = path < kPathSlots ? app.mission.PathRec[std::size_t(path)].PathSelPoint : 0;
    float distance = 0;
    if (sel > 0 && sel < kPointSlots) {
        const WaypointRecord& wp = app.mission.WaypointRec[std::size_t(path)][std::size_t(sel)];
        // A typed position may be unreadable (no blank); the readout then shows no distance
        // instead of failing on every mouse move.
        try {
            distance = GetDistance(app, float(LatLonTextToDeg(wp.WPLat)), float(LatLonTextToDeg(wp.WPLon)),
                                   float(p.lat), float(p.lon));
        } catch (const std::invalid_argument&) {
            distance = 0;
        }
    }

    app.vars.gCurLatStr = MapLatText(p.lat, minuteFormat);
    app.vars.gCurLonStr = MapLonText(p.lon, minuteFormat);
    QString text = QStringLiteral("Lat: [") + app.vars.gCurLatStr + QStringLiteral("] Lon: [") + app.vars.gCurLonStr;
    if (app.frm.SSTab1.tab() == 2) {
        text += QStringLiteral("] ");
    } else {
        const QString unit = QLatin1Char(' ') + app.vars.gDistUnit + QLatin1Char(']');
        text += QStringLiteral("]  Dist from Waypoint ") + QString::number(sel) + QStringLiteral(": [") +
                FormatFixed(distance, "###0.0") + unit + QStringLiteral("  Total Path Dist: [") +
                FormatFixed(app.maps.gPathTotalDist, "###0.0") + unit;
    }
    ShowStatus(app, text, kButtonText);
}

void SetMap(App& app, PictureBox& map, int mapIndex)
{
    MapGeometry& g = GeometryOf(app, map);
    // With an index outside the table the picture and bounds stay as they are; only the size and
    // the marker positions are worked out again.
    if (mapIndex >= 0 && mapIndex < kBriefingMapCount) {
        const BriefingMap& row = BriefingMaps()[std::size_t(mapIndex)];
        const QString path = PictureFilePath(app.vars.gMapFolder, QLatin1String(row.pictureFile));
        // Markers of the old map would stand at the wrong places on the new one.
        map.cls();
        g.pictureLoaded = map.loadPicture(path);
        // The bounds change even when the picture failed to load, so a blank map converts as the
        // chosen one.
        SetBounds(g, mapIndex);
        if (!g.pictureLoaded)
            ShowStatus(app,
                       QStringLiteral("Unable to load the map picture %1: the map is shown blank")
                           .arg(QDir::toNativeSeparators(path)),
                       kRed);
    }
    // A blank map still converts, over the picture box's own area.
    if (const auto size = map.pictureSize())
        SetSize(g, size->width(), size->height());
    else
        SetSize(g, map.scaleWidth(), map.scaleHeight());

    if (&map == &app.frm.mapGroundUnits) {
        // Positions are rebuilt from the coordinate texts, which do not depend on the map. Nothing
        // is drawn here, and gPtLat and gPtLon are left at the last unit plotted.
        const int placed = std::min<int>(app.vars.gGUSlotCount, kGroundSlots);
        for (int i = 0; i < placed; ++i) {
            GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(i)];
            PlotLatLon(app, map, r.GULat, r.GULon, r.GUMapX, r.GUMapY);
        }
    } else if (app.vars.gCurPath < kPathSlots) {
        // Only the current path's first point is replotted here. mapWayPoints gives the same
        // geometry as the picture passed in, since every picture but mapGroundUnits shares it.
        WaypointRecord& start = app.mission.WaypointRec[app.vars.gCurPath][0];
        PlotLatLon(app, app.frm.mapWayPoints, start.WPLat, start.WPLon, start.WPMapX, start.WPMapY);
    }
}

QString PictureFilePath(const QString& folder, const QString& fileName)
{
    QString dir = folder;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return FindPathNoCase(dir, fileName);
}

}  // namespace plotar
