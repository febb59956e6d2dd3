// The Formations page on the real window: selecting pilots with Shift and Ctrl, a user's choice
// in the aircraft box against a fill from code, keyboard toggles, and the right-button preview
// on a scrolled group list let go elsewhere.

#include "editor/formationsfixture.h"
#include "state/services.h"
#include "widgets/listwidgets.h"
#include "widgets/missionwindow.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace plotar;
using namespace plotar::test;

namespace {

class FormationsWindow : public FormationsFixture {
protected:
    void SetUp() override
    {
        FormationsFixture::SetUp();
        for (int g = 0; g < 14; ++g)
            addGroup(QStringLiteral("Group %1").arg(g), kCompact, {"P0", "P1", "P2", "P3", "P4"},
                     g == 4 ? QStringLiteral("5002") : QString());
        window = std::make_unique<MissionWindow>(t.app);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        chooseGroup(0);
    }
    ListWidget* list(const ListBox& model) const { return qobject_cast<ListWidget*>(window->widgetFor(model)); }
    QPoint rowCentre(ListWidget* l, int row) const { return l->visualItemRect(l->item(row)).center(); }

    std::unique_ptr<MissionWindow> window;
};

TEST_F(FormationsWindow, ShiftAndCtrlSelectPilotsForOneEdit)
{
    ListWidget* pilots = list(f().lstPilotName);
    ASSERT_NE(pilots, nullptr);
    QTest::mouseClick(pilots->viewport(), Qt::LeftButton, {}, rowCentre(pilots, 1));
    EXPECT_TRUE(f().chkPlayer.enabled());
    QTest::mouseClick(pilots->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(pilots, 3));
    EXPECT_EQ(f().lstPilotName.selectedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(app().vars.gCurPilot, 3);
    // A range is no single pilot to be the player.
    EXPECT_FALSE(f().chkPlayer.enabled());
    QTest::mouseClick(pilots->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(pilots, 0));
    EXPECT_EQ(f().lstPilotName.selectedRows(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(app().vars.gCurPilot, 0);

    f().cmbSkill.userSelect(4);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(pilot(0, p).PilotSkill, p < 4 ? 4 : kUnset) << p;
}

TEST_F(FormationsWindow, AUsersChoiceOfAircraftReachesThePilotsAndACodeFillDoesNot)
{
    auto* combo = qobject_cast<QComboBox*>(window->widgetFor(f().cmbMovingType));
    ASSERT_NE(combo, nullptr);
    f().lstPilotName.userSetSelection({0, 1}, 1);

    // Code fills and chooses: the pilots keep their unset type.
    FillAircraftCombo(app(), 3, 3);
    f().cmbMovingType.setListIndex(1);
    EXPECT_EQ(pilot(0, 0).PilotACType, kUnset);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(f().cmbMovingType.listIndex(), 2);
    const auto chosen = std::int16_t(f().cmbMovingType.itemData(2));
    EXPECT_EQ(pilot(0, 0).PilotACType, chosen);
    EXPECT_EQ(pilot(0, 1).PilotACType, chosen);
    EXPECT_EQ(pilot(0, 2).PilotACType, kUnset);
}

TEST_F(FormationsWindow, KeyboardTogglesStoreLikeClicks)
{
    f().lstPilotName.userSelect(2);
    auto* points = qobject_cast<QCheckBox*>(window->widgetFor(f().chkPoints));
    ASSERT_NE(points, nullptr);
    points->setFocus();
    QTest::keyClick(points, Qt::Key_Space);
    EXPECT_EQ(pilot(0, 2).PilotPoints, 1);
    EXPECT_EQ(pilot(0, 2).PilotName, QStringLiteral("*P2*"));

    auto* named = qobject_cast<QCheckBox*>(window->widgetFor(f().chkPilotIsAC));
    named->setFocus();
    QTest::keyClick(named, Qt::Key_Space);
    EXPECT_EQ(group(0).GrpPilotIsAC, 1);
    // Named after the aircraft shown, with the points box's mark at that moment.
    EXPECT_EQ(pilot(0, 4).PilotName, QStringLiteral("*Bf109e*"));
}

TEST_F(FormationsWindow, RightButtonPreviewOnAScrolledListEndsWhereverTheButtonIsLetGo)
{
    ListWidget* groups = list(f().lstGroupName);
    ASSERT_NE(groups, nullptr);
    groups->verticalScrollBar()->setValue(3);
    ASSERT_EQ(f().lstGroupName.topIndex(), 3);
    QWidget* map = window->widgetFor(f().mapWayPoints);
    const QRect mapBefore = map->geometry();
    app().vars.gOverlayOn = true;

    // The second visible row holds group 4, whose path is 5002.
    const QPoint at = rowCentre(groups, 4);
    ASSERT_LT(at.y(), 2 * ListWidget::kRowPixels);
    QTest::mousePress(groups->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(f().lstGroupName.listIndex(), 4);
    EXPECT_EQ(shownPaths, std::vector<int>{2});
    EXPECT_TRUE(map->isVisible());
    const QPoint expected = window->widgetFor(f().fraGroupInfo)->mapTo(window.get(), QPoint(0, 0));
    EXPECT_NEAR(map->x(), expected.x() + groups->x() + at.x(), 1);
    EXPECT_EQ(map->y(), expected.y());
    EXPECT_FALSE(app().vars.gOverlayOn);

    // Let go over another page control, far from the list.
    QTest::mouseRelease(groups->viewport(), Qt::RightButton, {}, QPoint(at.x() + 300, at.y() + 250));
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(map->geometry(), mapBefore);
    EXPECT_TRUE(app().vars.gOverlayOn);
    EXPECT_EQ(f().optColor.chosen(), 2);

    // The Waypoints page shows the map again where it belongs.
    f().SSTab1.setTab(3);
    ShowTab(app(), 3);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->geometry(), mapBefore);
}

}  // namespace
