#include "maps/pathdrawing.h"

#include "maps/briefingmaps.h"
#include "maps/mapservices.h"

#include "mapfixture.h"

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::MapApp;

namespace {

// Names the colours that the expected lists use; any other value comes out as six hex digits, so
// an unexpected colour is still readable in a failure message.
QString ColourName(OleColour c)
{
    switch (c) {
    case kBlack: return QStringLiteral("black");
    case Rgb(255, 255, 0): return QStringLiteral("yellow");
    case Rgb(255, 0, 0): return QStringLiteral("red");
    case Rgb(0, 0, 255): return QStringLiteral("blue");
    case kWhite: return QStringLiteral("white");
    default: return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0'));
    }
}

QString Pt(QPointF p)
{
    // QString::arg prints a double with up to six significant digits and no trailing zeros, so
    // 2528.0 becomes "2528" while 2528.5 would keep its fraction and fail the comparison.
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// One drawing operation as a line of text, so a whole drawing compares as a list.
QString Describe(const DrawOp& op)
{
    switch (op.kind) {
    case DrawOp::Kind::Line:
        return QStringLiteral("line %1 %2 %3").arg(Pt(op.a), Pt(op.b), ColourName(op.colour));
    case DrawOp::Kind::Circle:
        // The fill is optional and is named only when present, so a line without " fill " stands
        // for an outline. Tests count markers by searching for that word.
        return QStringLiteral("circle %1 r%2 %3").arg(Pt(op.a)).arg(op.radius).arg(ColourName(op.colour)) +
               (op.fill ? QStringLiteral(" fill ") + ColourName(*op.fill) : QString());
    case DrawOp::Kind::Text:
        return QStringLiteral("text %1 '%2' %3").arg(Pt(op.a), op.text, ColourName(op.colour));
    }
    return {};
}

QStringList Drawing(const PictureBox& p)
{
    QStringList out;
    for (const DrawOp& op : p.drawing())
        out << Describe(op);
    return out;
}

QStringList Matching(const QStringList& ops, const QString& part)
{
    // Keeps the lines that contain the part anywhere, with case respected and order kept. "red"
    // therefore finds both red outlines and red fills.
    return ops.filter(part);
}

// Map 2 on an 8640 x 5400 picture, where these texts have known positions.
const char* const kStart[] = {"N51 00.00", "W00 00.00"};   // 2528,3268
const char* const kFirst[] = {"N51 30.25", "W00 07.65"};   // 1991,1119
const char* const kEnd[] = {"N51 00.00", "E01 00.00"};     // 6743,3268

struct DrawApp : MapApp {
    DrawApp()
    {
        waypointsMap(2);
        auto& f = app.frm;
        f.SSTab1.setTab(3);
        for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbEndAtRwy})
            for (const char* name : {"Biggin Hill", "Calais-Marck", "Hawkinge"})
                box->addItem(QLatin1String(name));
        app.vars.gDistFactor = 1.0;
        app.vars.gDistUnit = QStringLiteral("Mi.");
    }
    // Path p with the given points (texts), group `group` flying it with take-off and landing
    // flag `flag`, runways start and end (kNoRunway none); the point list shows its waypoints.
    void path(int p, std::initializer_list<std::pair<const char*, const char*>> points, int flag = 0,
              int startRwy = kNoRunway, int endRwy = kNoRunway, int group = 0)
    {
        int slot = 0;
        for (const auto& [lat, lon] : points) {
            auto& wp = app.mission.WaypointRec[std::size_t(p)][std::size_t(slot++)];
            wp.WPLat = QLatin1String(lat);
            wp.WPLon = QLatin1String(lon);
        }
        PathRecord& rec = app.mission.PathRec[std::size_t(p)];
        rec.PathWPCount = std::uint8_t(slot - 1);
        rec.PathStartRwy = std::int16_t(startRwy);
        rec.PathEndRwy = std::int16_t(endRwy);
        rec.PathGroup = std::uint8_t(group);
        app.mission.GroupRec[std::size_t(group)].GrpTOLandFlag = std::uint8_t(flag);
        if (p == app.vars.gCurPath) {
            app.frm.lstPoints.clear();
            for (int i = 1; i < slot - 1; ++i)
                app.frm.lstPoints.addItem(QStringLiteral("%1. point").arg(i, 2, 10, QLatin1Char('0')), 0);
        }
    }
    void threePointPath(int flag = 0, int startRwy = kNoRunway, int endRwy = kNoRunway)
    {
        path(0, {{kStart[0], kStart[1]}, {kFirst[0], kFirst[1]}, {kEnd[0], kEnd[1]}}, flag, startRwy, endRwy);
    }
    QStringList drawWaypoints()
    {
        DrawPaths(app, app.frm.mapWayPoints);
        return Drawing(app.frm.mapWayPoints);
    }
};

TEST(DrawPaths, CurrentPathWithStartAndEndRunways)
{
    DrawApp t;
    t.threePointPath(3, 0, 1);
    // Selecting slot 1 adds the last two lines of the list: the leg leading to that point and its
    // circle, in red over everything else.
    t.app.mission.PathRec[0].PathSelPoint = 1;
    // The order is the stacking order. Each point gives a circle, the line from the previous point
    // and its number; the runway markers follow once the whole path is drawn, and the highlight
    // ends the list.
    EXPECT_EQ(t.drawWaypoints(), (QStringList{
                                     "circle 2528,3268 r48 black",
                                     "circle 1991,1119 r48 black",
                                     "line 2528,3268 1991,1119 black",
                                     "text 1991,1119 ' 1' black",
                                     "circle 6743,3268 r48 black",
                                     "line 1991,1119 6743,3268 black",
                                     "text 6743,3268 ' 2' black",
                                     "circle 2528,3268 r48 black fill red",
                                     "text 2528,3268 'Biggin Hill' black",
                                     "circle 6743,3268 r48 black fill blue",
                                     "text 6743,3268 'Calais-Marck' black",
                                     "line 2528,3268 1991,1119 red",
                                     "circle 1991,1119 r48 red",
                                 }));
    // The drawn slots' stored positions follow the map.
    const auto& wp = t.app.mission.WaypointRec[0];
    EXPECT_EQ(QPointF(wp[2].WPMapX, wp[2].WPMapY), QPointF(6743, 3268));
    EXPECT_EQ(QPointF(wp[0].WPMapX, wp[0].WPMapY), QPointF(2528, 3268));
}

TEST(DrawPaths, RunwayMarkersFollowTheGroupFlagAndTheEndRunway)
{
    const QString takeoff = QStringLiteral("circle 2528,3268 r48 black fill red");
    const QString landing = QStringLiteral("circle 6743,3268 r48 black fill blue");
    for (int flag = 0; flag <= 3; ++flag) {
        for (int endRwy : {kNoRunway, 2}) {
            SCOPED_TRACE(QStringLiteral("flag %1, end runway %2").arg(flag).arg(endRwy).toStdString());
            DrawApp t;
            t.threePointPath(flag, 0, endRwy);
            const QStringList ops = t.drawWaypoints();
            const bool wantTakeoff = flag == 1 || flag == 3;
            const bool wantLanding = endRwy != kNoRunway && (flag == 2 || flag == 3);
            EXPECT_EQ(ops.count(takeoff), wantTakeoff ? 1 : 0);
            EXPECT_EQ(ops.count(landing), wantLanding ? 1 : 0);
            EXPECT_EQ(ops.contains(QStringLiteral("text 2528,3268 'Biggin Hill' black")), wantTakeoff);
            EXPECT_EQ(ops.contains(QStringLiteral("text 6743,3268 'Hawkinge' black")), wantLanding);
            // No other circle takes a marker's fill.
            EXPECT_EQ(Matching(ops, QStringLiteral(" fill ")).size(), qsizetype(wantTakeoff + wantLanding));
        }
    }
}

TEST(DrawPaths, FlyByFillsOnlyItsOwnPointAndTheLandingMarkerStaysOnTop)
{
    DrawApp t;
    t.threePointPath(2, kUnset, 1);
    // Row 0 belongs to slot 1, so the white fill is expected at 1991,1119 and must not carry on to
    // the end point drawn after it.
    t.app.frm.lstPoints.setItemData(0, 1);  // the last waypoint sits on a runway
    const QStringList ops = t.drawWaypoints();
    EXPECT_TRUE(ops.contains(QStringLiteral("circle 1991,1119 r48 black fill white")));
    const QStringList atEnd = Matching(ops, QStringLiteral("circle 6743,3268"));
    ASSERT_EQ(atEnd.size(), 2);
    EXPECT_EQ(atEnd[0], QStringLiteral("circle 6743,3268 r48 black"));
    // The filled marker comes second at the same place, so it covers the plain circle of the end
    // point.
    EXPECT_EQ(atEnd[1], QStringLiteral("circle 6743,3268 r48 black fill blue"));
}

TEST(DrawPaths, OverlayPathsAreYellowWithoutMarkersOrFillsAndAddNoDistance)
{
    DrawApp t;
    // The current path runs half a degree and then another along the Greenwich meridian.
    t.path(0, {{"N50 30.00", "W00 00.00"}, {"N51 00.00", "W00 00.00"}, {"N51 30.00", "W00 00.00"}}, 3, 0, 1);
    t.app.frm.lstPoints.setItemData(0, 1);
    t.drawWaypoints();
    // Two legs of half a degree make one degree of latitude, which counts as 68 here.
    EXPECT_NEAR(t.app.maps.gPathTotalDist, 68.0, 1e-3);

    // Path 2, flown by another group that takes off and lands, has a stale start position.
    t.path(2, {{kStart[0], kStart[1]}, {kFirst[0], kFirst[1]}, {kEnd[0], kEnd[1]}}, 3, 1, 2, 4);
    // With the stored start zeroed, the yellow line can begin at 2528,3268 only if drawing an
    // overlay works out the start position afresh.
    t.app.mission.WaypointRec[2][0].WPMapX = 0;
    t.app.mission.WaypointRec[2][0].WPMapY = 0;
    t.app.frm.chkOverlay[2].setValue(1);
    t.app.frm.chkOverlay[0].setValue(1);  // the current path's own box changes nothing
    const QStringList ops = t.drawWaypoints();
    // Overlays have no circle at the start, no runway names and no fill, although group 4 has flag
    // 3 and both runways are set.
    EXPECT_EQ(Matching(ops, QStringLiteral("yellow")), (QStringList{
                                                          "circle 1991,1119 r48 yellow",
                                                          "line 2528,3268 1991,1119 yellow",
                                                          "text 1991,1119 ' 1' yellow",
                                                          "circle 6743,3268 r48 yellow",
                                                          "line 1991,1119 6743,3268 yellow",
                                                          "text 6743,3268 ' 2' yellow",
                                                      }));
    // One marker of each kind remains, that of the current path. The single black ' 1' shows that
    // ticking the current path's own box does not draw it twice.
    EXPECT_EQ(Matching(ops, QStringLiteral("fill red")).size(), 1);
    EXPECT_EQ(Matching(ops, QStringLiteral("fill blue")).size(), 1);
    EXPECT_EQ(Matching(ops, QStringLiteral("' 1' black")).size(), 1);
    EXPECT_NEAR(t.app.maps.gPathTotalDist, 68.0, 1e-3);
}

TEST(DrawPaths, PathWithoutPointsShowsItsStartAndTakeoffMarker)
{
    DrawApp t;
    // One point means PathWPCount 0, so there is no leg to draw or measure; runway 2 supplies the
    // name Hawkinge.
    t.path(0, {{kStart[0], kStart[1]}}, 1, 2);
    EXPECT_EQ(t.drawWaypoints(), (QStringList{
                                     "circle 2528,3268 r48 black",
                                     "circle 2528,3268 r48 black fill red",
                                     "text 2528,3268 'Hawkinge' black",
                                 }));
    EXPECT_EQ(t.app.maps.gPathTotalDist, 0.0f);
}

TEST(DrawPaths, KeepsTheCallersDrawingStateAndIgnoresIt)
{
    DrawApp t;
    t.threePointPath();
    PictureBox& map = t.app.frm.mapWayPoints;
    // What choosing a path leaves: the path button's colour, and a solid fill from elsewhere.
    map.setForeColour(Rgb(0, 128, 0));
    map.setFillColour(Rgb(255, 0, 0));
    map.setFillStyle(FillStyle::Solid);
    const QStringList ops = t.drawWaypoints();
    // The start circle is black and unfilled despite the green pen and solid red fill set above,
    // so DrawPaths chooses its own state and afterwards puts the caller's back.
    EXPECT_EQ(ops.first(), QStringLiteral("circle 2528,3268 r48 black"));
    EXPECT_TRUE(Matching(ops, QStringLiteral("fill")).isEmpty());
    EXPECT_EQ(map.foreColour(), Rgb(0, 128, 0));
    EXPECT_EQ(map.fillStyle(), FillStyle::Solid);
    EXPECT_EQ(map.fillColour(), Rgb(255, 0, 0));
}

TEST(DrawPaths, OnTheGroundUnitsMapUsesThatMapAndKeepsTheStoredPositions)
{
    DrawApp t;
    t.threePointPath(0);
    t.drawWaypoints();
    const QStringList onWaypoints = Drawing(t.app.frm.mapWayPoints);
    SetMap(t.app, t.app.frm.mapGroundUnits, 5);
    DrawPaths(t.app, t.app.frm.mapGroundUnits);
    const QStringList ops = Drawing(t.app.frm.mapGroundUnits);
    float x = 0, y = 0;
    // The expected position is worked out on the ground units picture, because map 5 puts the same
    // latitude and longitude elsewhere than map 2.
    PlotLatLon(t.app, t.app.frm.mapGroundUnits, QLatin1String(kEnd[0]), QLatin1String(kEnd[1]), x, y);
    EXPECT_TRUE(ops.contains(QStringLiteral("circle %1,%2 r48 black").arg(x).arg(y))) << ops.join('\n').toStdString();
    EXPECT_EQ(Drawing(t.app.frm.mapWayPoints), onWaypoints);
    const auto& end = t.app.mission.WaypointRec[0][2];
    // The slots must keep the waypoints picture's positions. Highlighting draws there from these
    // values, so overwriting them from another map would put the red marks in the wrong place.
    EXPECT_EQ(QPointF(end.WPMapX, end.WPMapY), QPointF(6743, 3268));
}

TEST(Highlight, MarksOnlyWaypointsAndUnmarksAtStoredPositions)
{
    DrawApp t;
    t.path(0, {{kStart[0], kStart[1]}, {kFirst[0], kFirst[1]}, {kEnd[0], kEnd[1]}, {"N51 30.00", "E01 00.00"}});
    t.drawWaypoints();
    PictureBox& map = t.app.frm.mapWayPoints;
    PathRecord& path = t.app.mission.PathRec[0];
    // Highlighting adds to the drawing without clearing it, so the operations from this index on
    // are the ones it made.
    const qsizetype before = qsizetype(map.drawing().size());

    HighlightWaypoint(t.app, 2);
    EXPECT_EQ(Drawing(map).mid(before), (QStringList{"line 1991,1119 6743,3268 red", "circle 6743,3268 r48 red"}));
    EXPECT_EQ(path.PathSelPoint, 2);

    // The start, the end point and slots past it are no waypoints.
    for (int s : {0, -1, 3, 9, 20}) {
        const std::size_t n = map.drawing().size();
        HighlightWaypoint(t.app, s);
        EXPECT_EQ(map.drawing().size(), n) << s;
        EXPECT_EQ(path.PathSelPoint, 2);
    }

    const qsizetype marked = qsizetype(map.drawing().size());
    UnhighlightWaypoint(t.app);
    // Removing the highlight paints the same leg and circle again in black over the red ones.
    EXPECT_EQ(Drawing(map).mid(marked), (QStringList{"line 1991,1119 6743,3268 black", "circle 6743,3268 r48 black"}));

    // A highlighted point left past the path by a deletion marks nothing.
    path.PathSelPoint = 3;
    const std::size_t n = map.drawing().size();
    UnhighlightWaypoint(t.app);
    EXPECT_EQ(map.drawing().size(), n);
    t.drawWaypoints();
    EXPECT_TRUE(Matching(Drawing(map), QStringLiteral("red")).isEmpty());
}

TEST(ClearPathPoints, LeavesTheEndPointAsTheOnlyPoint)
{
    const struct {
        int count;
        const char* slot1Lat;
        const char* slot1Lon;
    } cases[] = {
        {3, "N51 30.00", "E01 00.00"},  // the old end point
        {0, "N51 00.00", "W00 00.00"},  // no points: the start's texts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        DrawApp t;
        auto& f = t.app.frm;
        if (c.count == 3)
            t.path(0, {{kStart[0], kStart[1]}, {kFirst[0], kFirst[1]}, {kEnd[0], kEnd[1]}, {"N51 30.00", "E01 00.00"}});
        else
            t.path(0, {{kStart[0], kStart[1]}});
        EnableWaypointEdit(t.app, true);
        f.chkWPOptions[1].setValue(1);
        f.txtPoint.setText(QStringLiteral("N51 30.25 W00 07.65"));
        t.app.mission.PathRec[0].PathSelPoint = 1;
        // Names and tips in every slot, also past the end: a point added later must not take one.
        for (std::size_t s = 1; s < kPointSlots; ++s) {
            t.app.mission.WaypointRec[0][s].WPName = QStringLiteral("Name %1").arg(s);
            t.app.mission.WaypointRec[0][s].WPTip = QStringLiteral("Tip %1").arg(s);
        }

        ClearPathPoints(t.app, 0);
        const auto& wp = t.app.mission.WaypointRec[0];
        for (std::size_t s = 1; s < kPointSlots; ++s) {
            EXPECT_TRUE(wp[s].WPName.isEmpty()) << s;
            EXPECT_TRUE(wp[s].WPTip.isEmpty()) << s;
        }
        EXPECT_EQ(wp[1].WPLat, QLatin1String(c.slot1Lat));
        EXPECT_EQ(wp[1].WPLon, QLatin1String(c.slot1Lon));
        EXPECT_EQ(wp[0].WPLat, QLatin1String(kStart[0]));
        EXPECT_EQ(t.app.mission.PathRec[0].PathWPCount, 1);
        EXPECT_EQ(t.app.mission.PathRec[0].PathSelPoint, -1);
        EXPECT_EQ(f.lstPoints.count(), 0);
        EXPECT_TRUE(f.txtPoint.text().isEmpty());
        EXPECT_FALSE(f.lstPoints.enabled());
        EXPECT_FALSE(f.btnClrPoint.shown());
        EXPECT_EQ(f.chkWPOptions[1].value(), 0);
        EXPECT_FALSE(t.app.menus(QStringLiteral("mnuClrPoints")).enabled());
        // Redrawn: the start, the one point and its line; nothing highlighted.
        const QStringList ops = Drawing(f.mapWayPoints);
        EXPECT_EQ(ops.size(), 4) << ops.join('\n').toStdString();
        EXPECT_TRUE(Matching(ops, QStringLiteral("red")).isEmpty());
    }
}

TEST(EnableOverlayChecks, EnablesThePathsThatHavePoints)
{
    DrawApp t;
    t.app.mission.PathRec[1].PathWPCount = 1;
    t.app.mission.PathRec[2].PathWPCount = 5;
    // Path 3 has no points but starts with its box enabled, so the call has to switch boxes off as
    // well as on.
    t.app.frm.chkOverlay[3].setEnabled(true);
    EnableOverlayChecks(t.app);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(t.app.frm.chkOverlay[i].enabled(), i == 1 || i == 2) << i;
}

TEST(EnableWaypointEdit, SwitchesTheEditingControls)
{
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        DrawApp t;
        auto& f = t.app.frm;
        // Starting from the opposite state makes each check below depend on the second call. The
        // fields are filled only after this one, because switching editing off resets them.
        EnableWaypointEdit(t.app, !flag);
        f.txtAlt.setText(QStringLiteral("4000"));
        f.txtSpeed.setText(QStringLiteral("400"));
        f.txtPoint.setText(QStringLiteral("N51 30.25 W00 07.65"));
        f.chkWPOptions[0].setValue(1);
        EnableWaypointEdit(t.app, flag);
        for (Control* c : std::initializer_list<Control*>{&f.lstPoints, &f.txtAlt, &f.txtSpeed, &f.txtPoint,
                                                          &f.btnWPNames, &f.btnWPTips, &f.chkWPOptions[0],
                                                          &f.chkWPOptions[2]})
            EXPECT_EQ(c->enabled(), flag) << c->name().toStdString();
        EXPECT_EQ(f.btnClrPoint.shown(), flag);
        EXPECT_EQ(t.app.menus(QStringLiteral("mnuClrMap")).enabled(), flag);
        // Switching on keeps what was typed; switching off sets altitude and speed to "0", empties
        // the point text and unticks the option.
        EXPECT_EQ(f.txtAlt.text(), flag ? QStringLiteral("4000") : QStringLiteral("0"));
        EXPECT_EQ(f.txtSpeed.text(), flag ? QStringLiteral("400") : QStringLiteral("0"));
        EXPECT_EQ(f.txtPoint.text().isEmpty(), !flag);
        EXPECT_EQ(f.chkWPOptions[0].value(), flag ? 1 : 0);
    }
}

TEST(MapServices, InstallsTheHooksTheStateCalls)
{
    DrawApp t;
    t.threePointPath(3, 0, 1);
    InstallMapServices(t.app);
    t.app.services.SetMap(t.app.frm.mapGroundUnits, 4);
    EXPECT_EQ(t.app.maps.groundUnits.mapIndex, 4);
    t.app.services.DrawPaths();
    // These are the thirteen operations of the first DrawPaths test less the two of the highlight,
    // as no waypoint is selected here.
    EXPECT_EQ(Drawing(t.app.frm.mapWayPoints).size(), 11);
    // Stops the test if the hook was not installed, so that the next line does not call an empty
    // one.
    ASSERT_TRUE(bool(t.app.services.DrawGUMarkers));
    t.app.services.DrawGUMarkers();
}

}  // namespace
