// The Waypoints page in the window: clicks and drags on the map picture, the Shift range in the
// point list, the fly-by box's keys, and one repaint per redraw of the map.

#include "editor/waypointsfixture.h"
#include "maps/pathdrawing.h"
#include "maps/waypointlist.h"
#include "widgets/listwidgets.h"
#include "widgets/missionwindow.h"
#include "widgets/picturewidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace plotar {
namespace {

// Sends mouse and key events to the widgets of a shown mission window and then checks the waypoint
// model behind them, so the window tests cover the whole way from event through widget and handler
// to the stored path. A new window on a new WaypointsApp is opened for each of them; widgetFor()
// gives the view of a control, while t and f give the model. PathWPCount is one more than the
// number of points, and slots start at 1 while list rows start at 0. The last test needs no
// window: it counts the change notices of a bare PictureWidget.
class WaypointsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<MissionWindow>(t.app);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        map = qobject_cast<PictureWidget*>(window->widgetFor(f.mapWayPoints));
        ASSERT_NE(map, nullptr);
        // The tests pick no tab, so the map's page has to be the one showing when the window
        // opens.
        ASSERT_TRUE(map->isVisible());
    }
    // Moves in four even steps, the last landing exactly on the end point. From (101, 99) to (160,
    // 220) the first step adds (59, 121) / 4, rounded to (15, 30), and so arrives at (116, 129).
    void drag(QWidget* w, QPoint from, QPoint to)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            // Built by hand so that the event carries the left button as held down and no button
            // as its cause, which is what tells a drag from mere hovering.
            QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    }

    // Must stay ahead of f, which refers into it, and of the window, which works on t.app: members
    // are destroyed in reverse order, so the window goes before the state it shows.
    test::WaypointsApp t;
    MissionControls& f = t.f();
    std::unique_ptr<MissionWindow> window;
    PictureWidget* map = nullptr;
};

TEST_F(WaypointsWindowTest, AClickOnTheMapAddsAPointAtTheClickedCoordinate)
{
    // No mouse move before the click: the point still lands where the click is.
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(120, 90));
    // An empty path counts 1, so its first point makes 2 and sits in slot 1.
    ASSERT_EQ(t.path(0).PathWPCount, 2);
    // One pixel is 15 map units here: (120, 90) becomes (1800, 1350). The tolerance of 2 below is
    // well under a pixel, so a click taken one pixel off would fail.
    EXPECT_EQ(t.texts(0, 1), t.textsAt(1800, 1350));
    EXPECT_NEAR(t.slot(0, 1).WPMapX, 1800, 2);
    EXPECT_NEAR(t.slot(0, 1).WPMapY, 1350, 2);
    auto* list = qobject_cast<ListWidget*>(window->widgetFor(f.lstPoints));
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("01. ")));
    EXPECT_TRUE(list->item(0)->isSelected());
    // A right click adds nothing.
    QTest::mouseClick(map, Qt::RightButton, {}, QPoint(200, 200));
    EXPECT_EQ(t.path(0).PathWPCount, 2);
}

TEST_F(WaypointsWindowTest, DraggingAWaypointMovesIt)
{
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(200, 120));
    ASSERT_EQ(t.path(0).PathWPCount, 3);
    const auto other = t.texts(0, 2);
    // The press is one pixel off the point set at (100, 100), so nearness has to be enough to grab
    // it. The point ends at the release position without that offset: 160 * 15 = 2400 and 220 * 15
    // = 3300.
    drag(map, QPoint(101, 99), QPoint(160, 220));
    EXPECT_EQ(t.path(0).PathWPCount, 3);
    EXPECT_EQ(t.texts(0, 1), t.textsAt(2400, 3300));
    EXPECT_NEAR(t.slot(0, 1).WPMapX, 2400, 2);
    EXPECT_EQ(t.texts(0, 2), other);
    EXPECT_FALSE(t.app.vars.gDragging);
    auto* list = qobject_cast<ListWidget*>(window->widgetFor(f.lstPoints));
    // mid(4) drops the row number, "01. ", leaving the two coordinate texts.
    EXPECT_EQ(list->item(0)->text().mid(4), t.texts(0, 1).first + QLatin1Char(' ') + t.texts(0, 1).second);
}

TEST_F(WaypointsWindowTest, AShiftClickInThePointListSelectsARangeForTheAltitudeBox)
{
    t.drawPoints(6);
    auto* list = qobject_cast<ListWidget*>(window->widgetFor(f.lstPoints));
    auto* range = qobject_cast<ListWidget*>(window->widgetFor(f.lstPointsExtended));
    ASSERT_EQ(list->count(), 6);
    const auto centre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(f.lstPoints.listIndex(), 1);
    // The plain click on row 1 is the anchor; the range runs from there to row 4 with both ends
    // included, and is shown in the second list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(4));
    ASSERT_TRUE(range->isVisible());
    std::vector<int> selected;
    for (int r = 0; r < range->count(); ++r)
        if (range->item(r)->isSelected())
            selected.push_back(r);
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 3, 4}));

    auto* alt = qobject_cast<QLineEdit*>(window->widgetFor(f.txtAlt));
    alt->setFocus();
    alt->selectAll();
    QTest::keyClicks(alt, QStringLiteral("5000"));
    // Rows 1 to 4 are slots 2 to 5, so slots 1 and 6, just outside the range, must keep 4000.
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(t.slot(0, s).WPAlt, s >= 2 && s <= 5 ? 5000 : 4000) << s;

    // A plain click in the range list goes back to one waypoint.
    QTest::mouseClick(range->viewport(), Qt::LeftButton, {}, range->visualItemRect(range->item(3)).center());
    EXPECT_FALSE(range->isVisible());
    EXPECT_EQ(f.lstPoints.listIndex(), 3);
}

TEST_F(WaypointsWindowTest, DraggingARowInThePointListReordersTheWaypoints)
{
    t.drawPoints(4);
    const auto first = t.texts(0, 1);
    auto* list = qobject_cast<ListWidget*>(window->widgetFor(f.lstPoints));
    const auto centre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
    // The first waypoint must land in slot 3. The loop then compares every row with its slot,
    // number included, so a list that moved its rows without renumbering them would fail.
    drag(list->viewport(), centre(0), centre(2));
    EXPECT_EQ(t.texts(0, 3), first);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(list->item(r)->text(), WaypointRowText(r + 1, t.texts(0, r + 1).first, t.texts(0, r + 1).second));
}

TEST_F(WaypointsWindowTest, ArrowKeysAndEnterInTheFlyByBoxAddOneWaypointAndEscapeNone)
{
    f.optColor.choose(3);
    auto* box = qobject_cast<ComboWidget*>(window->widgetFor(f.cmbRunways));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    // From no selection (-1) three presses reach row 2, yet the count is still that of an empty
    // path: browsing alone adds nothing.
    EXPECT_EQ(t.path(3).PathWPCount, 1);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(t.path(3).PathWPCount, 2);
    EXPECT_EQ(t.texts(3, 1), t.runway(2));
    EXPECT_EQ(box->currentIndex(), -1);

    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(t.path(3).PathWPCount, 2);
    EXPECT_EQ(box->currentIndex(), -1);

    // Browsed in the open list and closed with Escape: nothing either.
    box->showPopup();
    QApplication::processEvents();
    // While the list is open the keys go to its view, not to the box.
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Down);
    EXPECT_GE(t.runways.previewRow(), 0);
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(t.path(3).PathWPCount, 2);
    EXPECT_EQ(t.runways.previewRow(), -1);

    // Chosen in the open list with Enter: one more.
    box->showPopup();
    QApplication::processEvents();
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(t.path(3).PathWPCount, 3);
}

TEST(PictureWidgetRepaint, AWholeRedrawReachesTheViewOnce)
{
    test::WaypointsApp t;
    t.drawPoints(8);
    PictureWidget view(t.app.frm.mapWayPoints);
    int drawings = 0;
    // The comparison adds 1 for a Drawing change and 0 for other kinds.
    view.binder()->setObserver([&](ModelChange c) { drawings += c == ModelChange::Drawing; });
    DrawPaths(t.app, t.app.frm.mapWayPoints);
    EXPECT_EQ(drawings, 1);
    // Shows that the single notice stood for a real redraw of many operations and not for an empty
    // one.
    EXPECT_GT(t.app.frm.mapWayPoints.drawing().size(), 30u);
    drawings = 0;
    t.app.frm.lstPoints.userSelect(3);  // shows and highlights the point
    EXPECT_LE(drawings, 2);
}

}  // namespace
}  // namespace plotar
