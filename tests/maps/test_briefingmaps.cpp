/*
 * Checks the conversion between latitude and longitude texts and twip positions on the briefing
 * maps, in both directions, and the map loading that fixes its scale. SetMap has to come first: it
 * takes the picture's size and the map's bounds into a geometry kept for that picture box, and
 * PlotLatLon and ShowMapPosition work from it. Both also leave the position in shared application
 * state, which later steps of a test read back. The last two tests look at the built demo pictures
 * and catalogue and are skipped where those are absent.
 */
#include "maps/briefingmaps.h"

#include "mapfixture.h"

#include "state/catalogue.h"
#include "state/picturefile.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::MapApp;
using plotar::test::WriteBmpHeader;

namespace {

// The same index picks an entry here and in the list of map choices, so both must keep the same
// order. The map numbers in the other tests are these indexes too.
TEST(BriefingMaps, TableMatchesTheMapChoices)
{
    const QStringList& names = MissionControls::mapNames();
    ASSERT_EQ(names.size(), kBriefingMapCount);
    for (int i = 0; i < kBriefingMapCount; ++i) {
        const BriefingMap& m = BriefingMaps()[std::size_t(i)];
        EXPECT_EQ(QLatin1String(m.listItem), names[i]);
        // Every map lies north of the equator, its right edge east of Greenwich.
        EXPECT_GT(m.north, m.south);
        // The table counts longitude positive to the west, so an edge east of Greenwich is
        // negative and a left edge is greater than a right one. The converted gPtLon has the
        // opposite sign: E01 00.00 gives 1.0.
        EXPECT_LT(m.rightTop, 0);
        EXPECT_LT(m.rightBottom, 0);
        EXPECT_GT(m.leftBottom, m.rightBottom);
    }
    // The picture numbers do not follow the list order throughout: index 3 is Map4 but index 4 is
    // Map1Bfe, so a file name cannot be worked out from the index.
    EXPECT_STREQ(BriefingMaps()[4].pictureFile, "Map1Bfe.bmp");
    EXPECT_STREQ(BriefingMaps()[3].pictureFile, "Map4.bmp");
}

TEST(PlotLatLon, GivesTheKnownPositions)
{
    // Positions are for a picture of 8640 x 5400 twips. Map 2 runs from 51.7667 down to 50.5
    // degrees, so N51 lies 0.7667 / 1.2667 of the way down, at 3268. Extra decimals of the minutes
    // are cut off, not rounded: 30.2599 reads as 30.25, giving 51.5041666667, where 30.26 would
    // give 51.5043333333.
    const struct {
        int map;
        const char* lat;
        const char* lon;
        float x, y;
        double ptLat, ptLon;
    } cases[] = {
        // A rectangular map.
        {2, "N51 00.00", "W00 00.00", 2528, 3268, 51.0, -0.0},
        {2, "N51 00.00", "E01 00.00", 6743, 3268, 51.0, 1.0},
        {2, "N51 30.25", "W00 07.65", 1991, 1119, 51.5041666667, -0.1275},
        // Every latitude is taken as north, and minutes count to two decimals.
        {2, "S51 00.00", "W00 00.00", 2528, 3268, 51.0, -0.0},
        {2, "N51 30.2599", "W00 07.6599", 1991, 1119, 51.5041666667, -0.1275},
        // The converted form with one digit of degrees reads as the shown form does.
        {2, "N51 30.2500", "W0 07.6500", 1991, 1119, 51.5041666667, -0.1275},
        // A trapezoid, both sides of Greenwich.
        {5, "N50 15.00", "W01 30.00", 2752, 2613, 50.25, -1.5},
        {5, "N50 15.00", "E02 00.00", 6181, 2613, 50.25, 2.0},
        // A map wholly east of Greenwich; three digits of degrees are read whole.
        {7, "N51 00.00", "E10 00.00", 5113, 2687, 51.0, 10.0},
        {7, "N51 00.0000", "E010 00.0000", 5113, 2687, 51.0, 10.0},
        // A lower-case letter still says east.
        {7, "N51 00.00", "e10 00.00", 5113, 2687, 51.0, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("map %1 %2 %3").arg(c.map).arg(QLatin1String(c.lat), QLatin1String(c.lon))
                         .toStdString());
        MapApp t;
        t.waypointsMap(c.map);
        // Starts at a value that no case expects, so a call that leaves x or y unwritten fails.
        float x = -1, y = -1;
        PlotLatLon(t.app, t.app.frm.mapWayPoints, QLatin1String(c.lat), QLatin1String(c.lon), x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // The position is also left in gPtLat and gPtLon. The comparison is by difference, so -0.0
        // and 0.0 count as equal.
        EXPECT_NEAR(t.app.maps.gPtLat, c.ptLat, 1e-9);
        EXPECT_NEAR(t.app.maps.gPtLon, c.ptLon, 1e-9);
    }
}

TEST(PlotLatLon, EmptyOrUnreadableTextsLandOffTheMapWithoutFailing)
{
    MapApp t;
    t.waypointsMap(2);
    float x = 0, y = 0;
    // Empty texts read as 0 degrees: 51.7667 / 1.2667 of the picture's 5400 twips puts y near
    // 220,700.
    PlotLatLon(t.app, t.app.frm.mapWayPoints, QString(), QString(), x, y);
    // 0 degrees north lies far below the picture; 0 degrees east on the map's own meridian.
    EXPECT_GT(y, 100000);
    EXPECT_EQ(x, 2528);
    // With no minutes after the degrees, N51 still reads as 51 degrees and a lone W as 0, so both
    // land where the full texts do.
    PlotLatLon(t.app, t.app.frm.mapWayPoints, QStringLiteral("N51"), QStringLiteral("W"), x, y);
    EXPECT_EQ(y, 3268);
    EXPECT_EQ(x, 2528);
}

TEST(ShowMapPosition, GivesTheTextsOfKnownPositions)
{
    // The format decides how many decimals the minutes get: the middle of map 5 reads 09.50 or
    // 09.5010. The row at 2752, 2613 undoes a PlotLatLon case and comes back as 15.03 instead of
    // 15.00. Positions are whole twips, and one twip of height on this map is about 0.06 minutes.
    const struct {
        int map;
        float x, y;
        const char* format;
        const char* lat;
        const char* lon;
    } cases[] = {
        {2, 0, 5400, "##00.00", "N50 30.00", "W00 36.00"},
        // Just west of Greenwich the degrees are 0 but the letter is still W.
        {2, 2524, 3268, "##00.00", "N51 00.01", "W00 00.07"},
        {5, 4320, 2700, "##00.00", "N50 09.50", "E00 06.00"},
        {5, 4320, 2700, "##00.0000", "N50 09.5010", "E00 06.0000"},
        {5, 0, 0, "##00.00", "N53 01.00", "W04 36.00"},
        {5, 8640, 5400, "##00.00", "N47 18.00", "E04 12.00"},
        {5, 2752, 2613, "##00.00", "N50 15.03", "W01 30.03"},
        {7, 8640, 0, "##00.00", "N54 34.00", "E15 07.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("map %1 at %2,%3").arg(c.map).arg(c.x).arg(c.y).toStdString());
        MapApp t;
        t.waypointsMap(c.map);
        ShowMapPosition(t.app, t.app.frm.mapWayPoints, c.x, c.y, QLatin1String(c.format));
        EXPECT_EQ(t.app.vars.gCurLatStr, QLatin1String(c.lat));
        EXPECT_EQ(t.app.vars.gCurLonStr, QLatin1String(c.lon));
    }
}

TEST(ShowMapPosition, WritesThePageReadout)
{
    MapApp t;
    SetMap(t.app, t.app.frm.mapGroundUnits, 5);
    // Ground Units is read on tab 2 and Waypoints on tab 3. Only the Waypoints readout carries the
    // distance from the highlighted point and the length of the path.
    t.app.frm.SSTab1.setTab(2);
    ShowMapPosition(t.app, t.app.frm.mapGroundUnits, 4320, 2700, QStringLiteral("##00.0000"));
    EXPECT_EQ(t.status->last().text, QStringLiteral("Lat: [N50 09.5010] Lon: [E00 06.0000] "));
    EXPECT_EQ(t.status->last().colour, kButtonText);

    t.waypointsMap(5);
    t.app.frm.SSTab1.setTab(3);
    t.app.vars.gDistUnit = QStringLiteral("Km.");
    ShowMapPosition(t.app, t.app.frm.mapWayPoints, 4320, 2700, QStringLiteral("##00.00"));
    EXPECT_EQ(t.status->last().text, QStringLiteral("Lat: [N50 09.50] Lon: [E00 06.00]  Dist from Waypoint 0: "
                                                     "[0.0 Km.]  Total Path Dist: [0.0 Km.]"));

    // A cleared path's highlighted point is -1, shown as held.
    t.app.mission.PathRec[0].PathSelPoint = -1;
    // 12.25 is exact in binary, so the expected 12.3 pins down that a half is rounded up.
    t.app.maps.gPathTotalDist = 12.25f;
    ShowMapPosition(t.app, t.app.frm.mapWayPoints, 4320, 2700, QStringLiteral("##00.00"));
    EXPECT_TRUE(t.status->last().text.endsWith(
        QStringLiteral("Dist from Waypoint -1: [0.0 Km.]  Total Path Dist: [12.3 Km.]")))
        << t.status->last().text.toStdString();
}

TEST(ShowMapPosition, MeasuresFromTheHighlightedWaypoint)
{
    MapApp t;
    t.waypointsMap(2);
    t.app.vars.gDistUnit = QStringLiteral("Mi.");
    t.app.vars.gDistFactor = 1.0;
    auto& wp = t.app.mission.WaypointRec[0][3];
    t.app.mission.PathRec[0].PathSelPoint = 3;
    // Half a degree of latitude north of the pointer on its own meridian: 34 statute miles.
    ShowMapPosition(t.app, t.app.frm.mapWayPoints, 2528, 2700, QStringLiteral("##00.0000"));
    // The waypoint is built from what the call above left in gPtLat and gCurLonStr, so that call
    // must come first. Sharing the longitude text leaves only the half degree of latitude to
    // measure.
    wp.WPLat = MapLatText(t.app.maps.gPtLat + 0.5, QStringLiteral("##00.0000"));
    wp.WPLon = t.app.vars.gCurLonStr;
    ShowMapPosition(t.app, t.app.frm.mapWayPoints, 2528, 2700, QStringLiteral("##00.00"));
    EXPECT_TRUE(t.status->last().text.contains(QStringLiteral("Dist from Waypoint 3: [34.0 Mi.]")))
        << t.status->last().text.toStdString();

    // A position typed without its blank cannot be read: no distance, and no failure.
    wp.WPLat = QStringLiteral("N51");
    // The distance is stricter than PlotLatLon, which takes the same N51 as 51 degrees.
    ShowMapPosition(t.app, t.app.frm.mapWayPoints, 2528, 2700, QStringLiteral("##00.00"));
    EXPECT_TRUE(t.status->last().text.contains(QStringLiteral("Dist from Waypoint 3: [0.0 Mi.]")));
}

// Covers an 11 x 11 grid on each of the eight maps, at two picture sizes and in both text formats.
// The text is the only thing carried from one conversion to the other, so the test also shows that
// two decimals of a minute are fine enough for the map.
TEST(MapConversions, RoundTripWithinOneTwipOnEveryMap)
{
    for (const QSizeF size : {QSizeF(5010, 4860), QSizeF(8640, 5400)}) {
        for (int map = 0; map < kBriefingMapCount; ++map) {
            MapApp t(size.width(), size.height());
            t.waypointsMap(map);
            for (const char* format : {"##00.00", "##00.0000"}) {
                for (int gx = 0; gx <= 10; ++gx) {
                    for (int gy = 0; gy <= 10; ++gy) {
                        // The last column is moved in by one twip, to 5009 on a picture 5010 wide,
                        // because positions run from 0 to the width less one. The rows below do
                        // the same with the height.
                        const float x = float(std::round(size.width() * gx / 10 - (gx == 10)));
                        const float y = float(std::round(size.height() * gy / 10 - (gy == 10)));
                        ShowMapPosition(t.app, t.app.frm.mapWayPoints, x, y, QLatin1String(format));
                        float px = 0, py = 0;
                        PlotLatLon(t.app, t.app.frm.mapWayPoints, t.app.vars.gCurLatStr, t.app.vars.gCurLonStr, px, py);
                        // Stops the whole test at the first miss, since one wrong scale would
                        // otherwise report hundreds of points.
                        ASSERT_LE(std::abs(px - x), 1.0f) << "map " << map << " " << format << " at " << x << "," << y
                                                          << " " << t.app.vars.gCurLonStr.toStdString();
                        ASSERT_LE(std::abs(py - y), 1.0f) << "map " << map << " " << format << " at " << x << "," << y
                                                          << " " << t.app.vars.gCurLatStr.toStdString();
                    }
                }
            }
        }
    }
}

// Both points start with the stored position 7, 7, so any replotting shows. Only point 0 of the
// current path moves, and point 1 keeps its old position although the map under it has changed.
TEST(SetMap, LoadsTheMapAndReplotsOnlyTheStartPoint)
{
    MapApp t(5010, 4860);
    auto& points = t.app.mission.WaypointRec[3];
    t.app.vars.gCurPath = 3;
    for (int i = 0; i < 2; ++i) {
        points[std::size_t(i)].WPLat = QStringLiteral("N51 00.00");
        points[std::size_t(i)].WPLon = QStringLiteral("E01 00.00");
        points[std::size_t(i)].WPMapX = 7;
        points[std::size_t(i)].WPMapY = 7;
    }
    t.waypointsMap(2);
    const MapGeometry& g = t.app.maps.wayPoints;
    EXPECT_EQ(g.mapIndex, 2);
    EXPECT_TRUE(g.pictureLoaded);
    EXPECT_EQ(g.gMapWidth, 5010);
    EXPECT_EQ(g.gMapHeight, 4860);
    EXPECT_DOUBLE_EQ(g.gMapNorth, 51.7667);
    // Degrees for one twip of height: the span of the map divided by the picture's height, here
    // 1.2667 / 4860.
    EXPECT_DOUBLE_EQ(g.gMapLatPerUnit, (51.7667 - 50.5) / 4860);
    EXPECT_EQ(QFileInfo(t.app.frm.mapWayPoints.pictureFile()).fileName(), QStringLiteral("Map3.bmp"));
    float x = 0, y = 0;
    // Worked out after loading, with the new geometry, so it gives the position SetMap should have
    // stored for the start point.
    PlotLatLon(t.app, t.app.frm.mapWayPoints, points[0].WPLat, points[0].WPLon, x, y);
    EXPECT_EQ(points[0].WPMapX, x);
    EXPECT_EQ(points[0].WPMapY, y);
    EXPECT_EQ(points[1].WPMapX, 7);

    // An index outside the table changes neither the picture nor the bounds.
    for (int bad : {8, -1}) {
        // 8 is the first index past the table. Both bad indexes are ignored silently: the status
        // line stays empty, as the last check shows.
        SetMap(t.app, t.app.frm.mapWayPoints, bad);
        EXPECT_EQ(t.app.maps.wayPoints.mapIndex, 2);
        EXPECT_DOUBLE_EQ(t.app.maps.wayPoints.gMapNorth, 51.7667);
        EXPECT_EQ(QFileInfo(t.app.frm.mapWayPoints.pictureFile()).fileName(), QStringLiteral("Map3.bmp"));
    }
    EXPECT_TRUE(t.status->lines.empty());
}

TEST(SetMap, FindsPicturesWithoutRegardToCaseAndSeparators)
{
    MapApp t;
    QDir dir(t.dir.path());
    // The properly spelled file has to go first. It would otherwise be found by its exact name,
    // or, on a file system that ignores case, be the very file written next.
    ASSERT_TRUE(dir.remove(QStringLiteral("Map2Bfe.bmp")));
    WriteBmpHeader(dir.filePath(QStringLiteral("MAP2BFE.BMP")), 100, 80);
    // Forces backslashes on every platform, as toNativeSeparators leaves forward slashes where
    // those are native.
    t.app.vars.gMapFolder = QDir::toNativeSeparators(t.dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\')) +
                            QLatin1Char('\\');
    t.waypointsMap(5);
    EXPECT_TRUE(t.app.maps.wayPoints.pictureLoaded);
    // 100 pixels at 15 twips each. The fixture's own pictures are 8640 wide, so this width proves
    // that the replacement was read.
    EXPECT_EQ(t.app.maps.wayPoints.gMapWidth, 1500);
    EXPECT_TRUE(t.status->lines.empty());
}

TEST(SetMap, MissingPictureLeavesABlankMapAndAWarning)
{
    MapApp t;
    ASSERT_TRUE(QDir(t.dir.path()).remove(QStringLiteral("Map4.bmp")));
    PictureBox& gu = t.app.frm.mapGroundUnits;
    // Something is drawn beforehand so that the empty drawing below shows that SetMap clears the
    // box even when the picture is missing.
    gu.line(QPointF(0, 0), QPointF(10, 10));
    SetMap(t.app, gu, 3);
    EXPECT_FALSE(t.app.maps.groundUnits.pictureLoaded);
    EXPECT_TRUE(gu.pictureFile().isEmpty());
    EXPECT_TRUE(gu.drawing().empty());
    ASSERT_EQ(t.status->lines.size(), 1u);
    EXPECT_EQ(t.status->last().colour, kRed);
    EXPECT_TRUE(t.status->last().text.contains(QStringLiteral("Map4.bmp"))) << t.status->last().text.toStdString();
    // The blank map still converts, over the picture box's own area and the map's bounds.
    EXPECT_EQ(t.app.maps.groundUnits.mapIndex, 3);
    EXPECT_EQ(t.app.maps.groundUnits.gMapWidth, int(gu.scaleWidth()));
    EXPECT_EQ(t.app.maps.groundUnits.gMapHeight, int(gu.scaleHeight()));
    ShowMapPosition(t.app, gu, 0, 0, QStringLiteral("##00.00"));
    EXPECT_EQ(t.app.vars.gCurLatStr, QStringLiteral("N51 51.00"));

    // A Waypoints picture with no size of its own still gives whole, finite positions.
    ASSERT_TRUE(QDir(t.dir.path()).remove(QStringLiteral("Map1.bmp")));
    t.waypointsMap(0);
    // The width and height divide the map's span, so a size of 0 would give infinite positions. At
    // least one twip is kept even when the box has no area.
    EXPECT_GE(t.app.maps.wayPoints.gMapWidth, 1);
    float x = 0, y = 0;
    PlotLatLon(t.app, t.app.frm.mapWayPoints, QStringLiteral("N51 00.00"), QStringLiteral("E01 00.00"), x, y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

// Each picture box has its own geometry, chosen by the box passed in. With a single shared one,
// the map loaded last would decide the scale for both pages.
TEST(SetMap, EachPictureKeepsItsOwnMap)
{
    MapApp t;
    auto& gu = t.app.mission.GroundUnitRec;
    gu[0].GULat = QStringLiteral("N51 00.0000");
    gu[0].GULon = QStringLiteral("E01 00.0000");
    gu[1].GULat = QStringLiteral("N51 30.2500");
    gu[1].GULon = QStringLiteral("W00 07.6500");
    t.app.vars.gGUSlotCount = 2;

    // The Ground Units map is loaded after the Waypoints map; each still converts with its own.
    t.waypointsMap(5);
    SetMap(t.app, t.app.frm.mapGroundUnits, 2);
    // Loading a Ground Units map replots both units in use, where a Waypoints map replots only its
    // start point. The numbers are those of map 2 in the PlotLatLon cases.
    EXPECT_EQ(gu[0].GUMapX, 6743);
    EXPECT_EQ(gu[0].GUMapY, 3268);
    EXPECT_EQ(gu[1].GUMapX, 1991);
    EXPECT_EQ(gu[1].GUMapY, 1119);
    float x = 0, y = 0;
    PlotLatLon(t.app, t.app.frm.mapWayPoints, QStringLiteral("N50 15.00"), QStringLiteral("W01 30.00"), x, y);
    EXPECT_EQ(x, 2752);
    EXPECT_EQ(y, 2613);
    // W00 36.00 is the left edge of map 2. Map 5, loaded on the other page, starts about four
    // degrees west of Greenwich.
    ShowMapPosition(t.app, t.app.frm.mapGroundUnits, 0, 5400, QStringLiteral("##00.00"));
    EXPECT_EQ(t.app.vars.gCurLonStr, QStringLiteral("W00 36.00"));
    // Loading the Ground Units map leaves the waypoints' stored positions alone.
    EXPECT_EQ(t.app.maps.wayPoints.mapIndex, 5);
}

TEST(DemoPictures, EveryMapHasOneSizeThatFitsTheGroundUnitsMap)
{
    // The tests run in the build folder, below which the build draws the demo pictures.
    const QString build = qEnvironmentVariable("PLOTAR_BUILD_DIR", QDir::currentPath());
    const QDir maps(build + QStringLiteral("/demo/Plotar/Plotar Maps"));
    // A build without the demo files skips this test instead of failing it.
    if (!maps.exists())
        GTEST_SKIP() << "the demo pictures are not built";
    App app;
    const PictureBox& gu = app.frm.mapGroundUnits;
    // Filled from the first picture; every later one must then have exactly that size.
    std::optional<QSizeF> first;
    for (const BriefingMap& m : BriefingMaps()) {
        const auto size = ReadPictureSize(PictureFilePath(maps.path(), QLatin1String(m.pictureFile)));
        ASSERT_TRUE(size.has_value()) << m.pictureFile;
        EXPECT_LE(size->width(), 5016) << m.pictureFile;
        EXPECT_LE(size->height(), 4860) << m.pictureFile;
        EXPECT_LE(size->width(), gu.width());
        if (!first)
            first = size;
        EXPECT_EQ(*size, *first) << m.pictureFile;
    }
    for (const char* other : {"Summary.bmp", "Splash.bmp", "London1.bmp"})
        EXPECT_TRUE(ReadPictureSize(maps.filePath(QLatin1String(other))).has_value()) << other;
}

// Ties the catalogue to the table in the code. The same bounds are stored in both, so a change to
// one without the other fails here.
TEST(DemoCatalogue, MapsMatchTheTableAndEveryAirfieldLiesOnOne)
{
    const QString path = qEnvironmentVariable("PLOTAR_BUILD_DIR", QDir::currentPath()) +
                         QStringLiteral("/demo/Plotar/Plotar Data/CFS Missions.mdb");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "the demo catalogue is not built";
    plotar::test::TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, path), CatalogueOpen::Opened);

    // The bounds written to mission files are those the maps are drawn with.
    for (int i = 0; i < kBriefingMapCount; ++i) {
        const BriefingMap& m = BriefingMaps()[std::size_t(i)];
        SCOPED_TRACE(m.listItem);
        // Recnum counts from 1 and the table from 0. Left and Right hold the longitudes of the
        // bottom corners, which on a trapezoid differ from those at the top.
        Snapshot rs(t.app.db, QStringLiteral("SELECT Name,Top,Left,Bottom,Right FROM Maps Where Recnum=?"), {i + 1});
        rs.first();
        EXPECT_EQ(rs.value(0).toString(), QLatin1String(m.listItem));
        EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), m.north);
        EXPECT_DOUBLE_EQ(rs.value(2).toDouble(), m.leftBottom);
        EXPECT_DOUBLE_EQ(rs.value(3).toDouble(), m.south);
        EXPECT_DOUBLE_EQ(rs.value(4).toDouble(), m.rightBottom);
    }

    // The geometry is made straight from a size, with no picture or picture box, so this part does
    // not depend on the demo pictures.
    constexpr double kWidth = 5010, kHeight = 4860;
    Snapshot rs(t.app.db, QStringLiteral("SELECT Name,RwyLat,RwyLon FROM Airfields ORDER BY Recnum"));
    int airfields = 0;
    while (rs.next()) {
        ++airfields;
        const double lat = rs.value(1).toDouble(), lon = rs.value(2).toDouble();
        QStringList on;
        for (int i = 0; i < kBriefingMapCount; ++i) {
            const QPointF p = MapPositionOf(MakeMapGeometry(i, kWidth, kHeight), lat, lon);
            // The far edges are excluded: positions run from 0 to 5009 across and from 0 to 4859
            // down. Maps may overlap, so an airfield can be on several and needs only one.
            if (p.x() >= 0 && p.x() < kWidth && p.y() >= 0 && p.y() < kHeight)
                on << QLatin1String(BriefingMaps()[std::size_t(i)].listItem);
        }
        EXPECT_FALSE(on.isEmpty()) << rs.value(0).toString().toStdString() << " at " << lat << "," << lon;
    }
    // Without a lower limit, an empty Airfields table would pass, because the loop above would
    // check nothing.
    EXPECT_GE(airfields, 24);
}

}  // namespace
