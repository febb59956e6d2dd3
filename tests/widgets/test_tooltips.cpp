// The editing window's tooltips as the user meets them: hovering over a control, or over a part
// of it (a list's rows, a box's text area, an arrow of an up-down control, an option button in a
// frame), shows the control's text while the option is on, and nothing once it is off.

#include "state/tooltips.h"
#include "support/recorders.h"
#include "widgets/missionwindow.h"
#include "widgets/updownwidget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

using namespace plotar;

namespace {

struct ToolTipWindow : ::testing::Test {
    void SetUp() override
    {
        window = std::make_unique<MissionWindow>(t.app);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { QToolTip::hideText(); }

    QWidget* w(const QString& name) const { return window->widgetFor(name); }
    // What a tooltip request at the middle of a widget shows; empty when nothing shows. A tip
    // fades out only after a delay, so a marker tip stands in front: it stays when nothing new
    // shows.
    static QString hover(QWidget* target)
    {
        const QString marker = QStringLiteral("(nothing shown)");
        QToolTip::showText(target->mapToGlobal(QPoint(0, 0)), marker, target);
        const QPoint at = target->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &help);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        return shown == marker ? QString() : shown;
    }

    test::TestApp t;
    std::unique_ptr<MissionWindow> window;
};

TEST_F(ToolTipWindow, EveryViewShowsItsControlsTextAndNoneOnceCleared)
{
    SetToolTips(t.app);
    const auto tips = EditorToolTips(t.app.frm);
    for (const auto& [control, text] : tips) {
        SCOPED_TRACE(control->name().toStdString());
        QWidget* view = w(control->name());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->toolTip(), text);
    }
    ClearToolTips(t.app);
    for (const auto& [control, text] : tips)
        EXPECT_TRUE(w(control->name())->toolTip().isEmpty()) << control->name().toStdString();
}

TEST_F(ToolTipWindow, HoveringOverAPartOfAControlShowsTheControlsText)
{
    // The pages the hovered controls lie on must be the ones shown.
    t.app.frm.SSTab1.setTab(1);
    QApplication::processEvents();
    SetToolTips(t.app);

    auto* groups = qobject_cast<QAbstractScrollArea*>(w(QStringLiteral("lstGroupName")));
    ASSERT_NE(groups, nullptr);
    auto* summary = w(QStringLiteral("txtSummary"));
    auto* summaryArea = qobject_cast<QAbstractScrollArea*>(summary);
    ASSERT_NE(summaryArea, nullptr);
    // An option button without a text of its own shows its frame's.
    QWidget* allegianceButton = w(QStringLiteral("OptAllegiance(1)"));
    ASSERT_NE(allegianceButton, nullptr);
    ASSERT_TRUE(allegianceButton->toolTip().isEmpty());

    const struct {
        QWidget* target;
        const char* control;
    } cases[] = {
        {groups->viewport(), "lstGroupName"},
        {summaryArea->viewport(), "txtSummary"},
        {allegianceButton, "fraAllegianceType"},
        {w(QStringLiteral("chkWP(7)")), "chkWP(7)"},
        {w(QStringLiteral("lblGroupID")), "lblGroupID"},
        {w(QStringLiteral("cmbMovingType")), "cmbMovingType"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_NE(c.target, nullptr);
        EXPECT_EQ(hover(c.target), w(QLatin1String(c.control))->toolTip());
        EXPECT_FALSE(hover(c.target).isEmpty());
    }

    // An arrow of an up-down control on the Ground Units page.
    t.app.frm.SSTab1.setTab(2);
    QApplication::processEvents();
    auto* zoom = qobject_cast<UpDownWidget*>(w(QStringLiteral("btnZoom")));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(hover(zoom->upButton()),
              QStringLiteral("Zoom the layout display only and does not effect the X/Y offset values"));

    ClearToolTips(t.app);
    for (const auto& c : cases)
        EXPECT_TRUE(hover(c.target).isEmpty()) << c.control;
    EXPECT_TRUE(hover(zoom->upButton()).isEmpty());
}

}  // namespace
