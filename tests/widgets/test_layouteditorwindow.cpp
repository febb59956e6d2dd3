// The layout editor on the real editing window: the stationary-object frame dragged about the
// layout view with the mouse.

#include "editor/groundfixture.h"
#include "widgets/missionwindow.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace plotar;

namespace {

TEST(LayoutEditorWindow, TheStationaryFrameIsDraggedWithTheMouse)
{
    test::GroundApp t;
    auto& f = t.app.frm;
    MissionWindow window(t.app);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    f.chkStationary.userToggle();
    ASSERT_TRUE(f.fraStationary.shown());
    QWidget* frame = window.widgetFor(f.fraStationary);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isVisible());
    const QPoint start = frame->pos();
    const double left = f.fraStationary.left(), top = f.fraStationary.top();

    // Grabbed by its caption, let go over the layout view 200 pixels right and 100 down.
    const QPoint grab(20, 6);
    QTest::mousePress(frame, Qt::LeftButton, {}, grab);
    QTest::mouseMove(frame, grab + QPoint(100, 50));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, grab + QPoint(200, 100));
    EXPECT_DOUBLE_EQ(f.fraStationary.left(), left + 200 * 15);
    EXPECT_DOUBLE_EQ(f.fraStationary.top(), top + 100 * 15);
    EXPECT_EQ(frame->pos(), start + QPoint(200, 100));

    // Let go over its own list, it moves by as much again.
    QWidget* list = window.widgetFor(f.lstStationary);
    ASSERT_NE(list, nullptr);
    QTest::mousePress(frame, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, list->geometry().topLeft() + QPoint(30, 20));
    EXPECT_EQ(frame->pos(), start + QPoint(200, 100) + list->geometry().topLeft() + QPoint(30, 20) - grab);
}

}  // namespace
