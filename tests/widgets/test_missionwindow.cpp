// The editing window: a view for every control at the model's place, the tab strip, the shared
// frames, dropped files, and the one-click-one-handler rule on the real window.

#include "support/recorders.h"
#include "widgets/listwidgets.h"
#include "widgets/missionwindow.h"
#include "widgets/picturewidget.h"
#include "widgets/timerdriver.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

using namespace plotar;

namespace {

// Puts a real MissionWindow on the model of a TestApp, so a test can act on one side and check the
// other: a mouse click against the model's values, or a model call against the widget. The helpers
// bring widget geometry and the model's twips to the same pixel coordinates.
struct WindowFixture : ::testing::Test {
    void SetUp() override
    {
        window = std::make_unique<MissionWindow>(t.app);
        window->show();
        // Visibility checks and mouse events need the window on screen. An ASSERT that fails in
        // SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QWidget* w(const QString& name) const { return window->widgetFor(name); }
    QWidget* w(const Control& c) const { return window->widgetFor(c); }
    // Where a widget lies in the coordinates the model gives its control.
    QRect modelRect(const QWidget* widget) const
    {
        // A widget's geometry counts from its parent. The model counts a page's controls from the
        // window, so those are shifted by the page's own offset; a control inside a frame stays
        // relative to that frame.
        const QRect r = widget->geometry();
        QWidget* parent = widget->parentWidget();
        for (int i = 0; i < 4; ++i)
            if (parent == window->page(i))
                return r.translated(parent->mapTo(window.get(), QPoint(0, 0)));
        return r;
    }
    static QRect pixelsOf(const Control& c)
    {
        // 15 twips make a pixel, and lround goes to the nearest pixel instead of cutting off: 5940
        // twips give 396, while 9100 give 606.67 and so 607.
        const auto px = [](double t) { return int(std::lround(t / 15)); };
        return {px(c.left()), px(c.top()), px(c.width()), px(c.height())};
    }
    std::vector<Control*> allWithButtons()
    {
        // A copy, so adding the option buttons leaves the form's own list alone. The pointers lead
        // into the form and are good only while t lives.
        std::vector<Control*> all = t.app.frm.allControls();
        for (OptionGroup* g : t.app.frm.allOptionGroups())
            for (int i = 0; i < g->size(); ++i)
                all.push_back(&g->button(i));
        return all;
    }

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window works on this model.
    test::TestApp t;
    std::unique_ptr<MissionWindow> window;
};

}  // namespace

TEST_F(WindowFixture, EveryControlHasAViewWhereTheModelPutsIt)
{
    EXPECT_EQ(window->size(), QSize(626, 443));
    // Equal limits keep the user from resizing the window, so the fixed pixel places stay right.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    for (Control* c : allWithButtons()) {
        // Names the control in a failure reported from this pass of the loop.
        SCOPED_TRACE(c->name().toStdString());
        QWidget* view = w(*c);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->objectName(), c->name());
        if (dynamic_cast<LineShape*>(c))
            continue;  // placed by its ends
        EXPECT_GT(c->width(), 0);
        EXPECT_EQ(modelRect(view), pixelsOf(*c));
        // Checked one way: a view that is not hidden must belong to a shown control. A hidden view
        // passes either way, because a shared frame is hidden on pages it does not belong to while
        // its control still counts as shown.
        EXPECT_EQ(view->isHidden(), !c->shown() || view->isHidden());
    }
    for (const FixedLabel& fixed : t.app.frm.fixedLabels) {
        SCOPED_TRACE(fixed.name.toStdString());
        auto* label = qobject_cast<QLabel*>(w(fixed.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), fixed.caption);
        // With Qt's default format a label guesses from its text and could take a caption for
        // markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // Beside its control, in the same container.
        EXPECT_EQ(label->parentWidget(), w(fixed.forControl)->parentWidget());
    }
    // The model's page control covers the window.
    EXPECT_EQ(w(t.app.frm.SSTab1), window->tabs());
    EXPECT_EQ(window->tabs()->geometry(), window->rect());
}

TEST_F(WindowFixture, ControlsLieInsideTheirContainersWithoutOverlapping)
{
    // Controls meant to lie over others, and those the layout editor places on its enlarged map.
    const std::set<QString> over{QStringLiteral("lblWPStrData"), QStringLiteral("lstPointsExtended"),
                                 QStringLiteral("fraWPSelect"), QStringLiteral("fraGrpView"),
                                 QStringLiteral("mapWayPoints"), QStringLiteral("picAC"),
                                 QStringLiteral("btnX"), QStringLiteral("btnY"), QStringLiteral("fraGUPos")};
    // Geometries compare only between children of one parent, so the views are grouped by it
    // first. Hidden views count too, so two controls that take turns at one spot would clash
    // unless one is in the set above.
    std::map<QWidget*, std::vector<QWidget*>> byParent;
    for (Control* c : allWithButtons()) {
        // SSTab1 fills the window and a line's view spans its whole container, so both would
        // overlap everything beside them.
        if (dynamic_cast<LineShape*>(c) || c == &t.app.frm.SSTab1 || over.count(c->name()))
            continue;
        QWidget* view = w(*c);
        byParent[view->parentWidget()].push_back(view);
    }
    for (const FixedLabel& fixed : t.app.frm.fixedLabels)
        byParent[w(fixed.name)->parentWidget()].push_back(w(fixed.name));
    for (auto& [parent, children] : byParent) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(children[i]->objectName().toStdString());
            if (parent != window.get()) {
                EXPECT_TRUE(parent->rect().contains(children[i]->geometry()));
            }
            // Starting at i + 1 takes each pair once and no view against itself. Views that merely
            // touch pass, since QRect::intersects needs a shared pixel.
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                const QString a = children[i]->objectName(), b = children[j]->objectName();
                // The path frame's column boxes hold the boxes beside them.
                if (a.startsWith(QStringLiteral("Frame7")) || b.startsWith(QStringLiteral("Frame7")))
                    continue;
                // The Summary picture and the maps hold what lies on them.
                EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                    << a.toStdString() << " and " << b.toStdString();
            }
        }
    }
    // Page controls stay within the window.
    for (int i = 0; i < 4; ++i)
        for (QWidget* child : window->page(i)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(window->rect().contains(modelRect(child))) << child->objectName().toStdString();
}

TEST_F(WindowFixture, TabStripByMouseAndByKeyboard)
{
    auto& tab = t.app.frm.SSTab1;
    // onClick hands over the page being left and runs when the page changes, by code as well;
    // onPageChosen runs when the strip is used and tells whether by mouse. Going from 0 to 2 and
    // 3, then to 0 by code, makes three entries in each list, but the third in clicked comes from
    // the repeated click on page 2.
    std::vector<int> previous;
    auto wired146 = tab.onClick([&](int p) { previous.push_back(p); });
    std::vector<std::pair<int, bool>> clicked;
    // The page is read inside the handler, so each entry also proves that the model had already
    // switched when the handler ran.
    auto chosen = tab.onPageChosen([&](bool byMouse) { clicked.emplace_back(tab.tab(), byMouse); });
    QTabBar* bar = window->tabs()->tabBar();

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tab.tab(), 2);
    EXPECT_EQ(window->tabs()->currentIndex(), 2);
    EXPECT_EQ(previous, std::vector<int>{0});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].first, 2);
    EXPECT_TRUE(clicked[0].second);

    // The page already shown: the strip still reports the click, the page stays.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[1].first, 2);
    EXPECT_EQ(previous.size(), 1u);
    // A right click or a click beside the tabs is no page choice.
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(1).center());
    // 20 pixels beyond the last tab the bar has no tab under the pointer.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->tabRect(3).right() + 20, bar->height() / 2));
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(tab.tab(), 2);

    bar->setFocus();
    // One step from page 2 to page 3, reported like a mouse choice but with the flag false.
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(tab.tab(), 3);
    ASSERT_EQ(clicked.size(), 3u);
    EXPECT_EQ(clicked[2].first, 3);
    EXPECT_FALSE(clicked[2].second);
    EXPECT_EQ(previous, (std::vector<int>{0, 2}));

    // Code changes the page without a click of the strip.
    tab.setTab(0);
    EXPECT_EQ(window->tabs()->currentIndex(), 0);
    EXPECT_EQ(clicked.size(), 3u);
    EXPECT_EQ(previous.size(), 3u);
}

TEST_F(WindowFixture, SharedFramesFollowThePageAndTheModel)
{
    auto& f = t.app.frm;
    QWidget* airfields = w(f.fraAirfields);
    QWidget* paths = w(f.fraPathColor);
    QWidget* map = w(f.mapWayPoints);
    // Children of the window and not of a page, so that one view can serve several pages. The
    // checks below walk through the rule: the airfields show on pages 1 and 3, the paths on 2 and
    // 3, the map on 3, and none of them on page 0.
    for (QWidget* shared : {airfields, paths, map, w(f.fraGrpView)})
        EXPECT_EQ(shared->parentWidget(), window.get());
    // isVisible also asks whether the parents are visible, so it stands for what the user sees.
    const auto onScreen = [](QWidget* widget) { return widget->isVisible(); };

    EXPECT_FALSE(onScreen(airfields));
    EXPECT_FALSE(onScreen(paths));
    EXPECT_FALSE(onScreen(map));
    f.SSTab1.setTab(1);
    EXPECT_TRUE(onScreen(airfields));
    EXPECT_FALSE(onScreen(paths));
    // 5940 and 960 twips are pixel (396, 64), counted from the window.
    f.fraAirfields.move(5940, 960);
    EXPECT_EQ(airfields->pos(), QPoint(396, 64));
    f.SSTab1.setTab(2);
    EXPECT_FALSE(onScreen(airfields));
    EXPECT_TRUE(onScreen(paths));
    EXPECT_FALSE(onScreen(map));
    f.SSTab1.setTab(3);
    EXPECT_TRUE(onScreen(airfields));
    EXPECT_TRUE(onScreen(paths));
    EXPECT_TRUE(onScreen(map));
    // The model's own hiding wins over the page, which would show this frame.
    f.fraPathColor.hide();
    EXPECT_FALSE(onScreen(paths));

    // The path preview brings the Waypoints map over the Formations page, and hiding ends it.
    f.SSTab1.setTab(1);
    EXPECT_FALSE(onScreen(map));
    // 420 and 450 twips are pixel (28, 30). The map still counts as shown in the model and is held
    // back only by the page; bringing it to the front lifts that.
    f.mapWayPoints.move(120 + 300, 450);
    f.mapWayPoints.bringToFront();
    EXPECT_TRUE(onScreen(map));
    EXPECT_EQ(map->pos(), QPoint(28, 30));
    f.mapWayPoints.hide();
    EXPECT_FALSE(onScreen(map));
    // The hide above cleared the model's shown state as well, so even the map's own page leaves it
    // off until show is called. Leaving that page then hides it again, because the earlier preview
    // is over.
    f.SSTab1.setTab(3);
    EXPECT_FALSE(onScreen(map));
    f.mapWayPoints.show();
    EXPECT_TRUE(onScreen(map));
    f.SSTab1.setTab(1);
    EXPECT_FALSE(onScreen(map));
    // Sent to the back, a shared control stays over the pages.
    f.SSTab1.setTab(3);
    f.mapWayPoints.sendToBack();
    // childAt returns the deepest widget at the point, which may be a child of the map instead of
    // the map itself.
    EXPECT_TRUE(window->childAt(map->geometry().center()) == map ||
                map->isAncestorOf(window->childAt(map->geometry().center())));
}

TEST_F(WindowFixture, DroppedFilesReachTheModelOnceAfterTheDrop)
{
    // One entry for each call of the handler, so the size shows that two files dropped together
    // make one call.
    std::vector<QStringList> dropped;
    auto wiredDrop = t.app.frm.SSTab1.onFilesDropped([&](const QStringList& paths) { dropped.push_back(paths); });
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/Channel.MiS")), QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))});
    const QPoint at(300, 200);
    // The source offers copy and move. The window must settle on copy, since a source may delete
    // its files after a move.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only when the window has handled the drop. The handler is still waiting in
    // the event loop then, and processEvents lets it run.
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(dropped.empty());  // not inside the drop
    QCoreApplication::processEvents();
    ASSERT_EQ(dropped.size(), 1u);
    // Both files arrive in their given order and with their spelling kept; the window does not
    // sort out the text file, so that choice is left to the handler.
    EXPECT_EQ(dropped[0],
              (QStringList{QStringLiteral("/tmp/Channel.MiS"), QStringLiteral("/tmp/notes.txt")}));

    QMimeData text;
    // Text that looks like a path carries no URL and is refused. The drop is sent all the same, to
    // show that it adds no call even without an accepted enter event.
    text.setText(QStringLiteral("/tmp/Channel.mis"));
    QDragEnterEvent textEnter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());
    QDropEvent textDrop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &textDrop);
    QCoreApplication::processEvents();
    EXPECT_EQ(dropped.size(), 1u);
    // A file dropped on a text box is no text for it: the window takes it.
    EXPECT_FALSE(w(t.app.frm.txtTitle)->acceptDrops());
    EXPECT_FALSE(w(t.app.frm.txtSummary)->acceptDrops());
}

TEST_F(WindowFixture, DateAndTimeHintsAreShownButNeverText)
{
    auto& f = t.app.frm;
    f.txtDate.setPlaceholder(QStringLiteral("mm/dd/yy"));
    f.txtTime.setPlaceholder(QStringLiteral("hh:mm"));
    auto* date = qobject_cast<QLineEdit*>(w(f.txtDate));
    auto* time = qobject_cast<QLineEdit*>(w(f.txtTime));
    ASSERT_TRUE(date && time);
    EXPECT_EQ(date->placeholderText(), QStringLiteral("mm/dd/yy"));
    EXPECT_EQ(time->placeholderText(), QStringLiteral("hh:mm"));
    // A click into the empty box must not turn the hint into content, in the widget or in the
    // model.
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_TRUE(date->text().isEmpty());
    EXPECT_TRUE(f.txtDate.text().isEmpty());
    QTest::keyClicks(date, QStringLiteral("06/28/40"));
    EXPECT_EQ(f.txtDate.text(), QStringLiteral("06/28/40"));
}

TEST_F(WindowFixture, OneClickRunsItsHandlerOnce)
{
    auto& f = t.app.frm;
    f.SSTab1.setTab(1);
    int names = 0, suspends = 0;
    std::vector<int> groups;
    auto wired291 = f.btnGroupName.onClick([&] { ++names; });
    auto wired292 = f.chkSuspend.onClick([&] { ++suspends; });
    auto wired293 = f.lstGroupName.onClick([&] { groups.push_back(f.lstGroupName.listIndex()); });
    // A disabled check box would ignore the click below.
    f.chkSuspend.setEnabled(true);
    for (const char* name : {"Red", "Blue"})
        f.lstGroupName.addItem(QLatin1String(name));

    QTest::mouseClick(w(f.btnGroupName), Qt::LeftButton);
    EXPECT_EQ(names, 1);
    // QCheckBox reacts only on its mark and caption, so the click goes near the left edge; the
    // middle of a wide box could miss both.
    QTest::mouseClick(w(f.chkSuspend), Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(suspends, 1);
    EXPECT_EQ(f.chkSuspend.value(), 1);
    auto* list = qobject_cast<ListWidget*>(w(f.lstGroupName));
    ASSERT_NE(list, nullptr);
    // Item views take mouse events on their viewport, and visualItemRect is given in its
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(groups, std::vector<int>{1});

    // Code: the handler runs by the model's rule only, and the widget shows the value.
    f.chkSuspend.setValue(0);
    // The change from 1 to 0 by code runs the handler once. The widget's own update must not
    // report back as a second click, which would make this 3.
    EXPECT_EQ(suspends, 2);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(w(f.chkSuspend))->isChecked());
    f.lstGroupName.setListIndex(0);
    EXPECT_EQ(groups, (std::vector<int>{1, 0}));
    EXPECT_EQ(list->currentRow(), 0);
    // The row under the pointer, as the model counts it.
    const QRect third = list->visualItemRect(list->item(1));
    // The widget measures in pixels and rowAt takes twips, hence the factor 15.
    EXPECT_EQ(f.lstGroupName.rowAt(third.center().y() * 15.0), 1);
}

TEST_F(WindowFixture, AircraftComboStretchesItsList)
{
    auto& f = t.app.frm;
    f.SSTab1.setTab(1);
    for (int i = 0; i < 6; ++i)
        f.cmbMovingType.addItem(QStringLiteral("Aircraft %1").arg(i), 100 + i);
    f.cmbMovingType.setEnabled(true);
    int drops = 0;
    auto wired328 = f.cmbMovingType.onDropDown([&] { ++drops; });
    AircraftCombo* combo = window->aircraftCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(static_cast<QWidget*>(combo), w(f.cmbMovingType));
    QRect given, box;
    // The stretch function gets the list's rectangle and the box; the third rectangle is ignored
    // here. It returns a list twice as tall that ends just above the box: with a list 100 pixels
    // high and the box at 400, it runs from 200 to 399.
    combo->setStretch([&](QRect popup, QRect b, QRect) {
        given = popup;
        box = b;
        return QRect(popup.x(), b.top() - 2 * popup.height(), popup.width(), 2 * popup.height());
    });
    combo->showPopup();
    EXPECT_EQ(drops, 1);
    ASSERT_TRUE(given.isValid());
    // The box must come in screen coordinates, as the popup is a window of its own.
    EXPECT_EQ(box, QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size()));
    const QRect shown = combo->popupWindow()->geometry();
    EXPECT_EQ(shown.height(), 2 * given.height());
    EXPECT_LE(shown.bottom(), box.top());
    combo->hidePopup();
}

TEST_F(WindowFixture, TimersFollowTheirModels)
{
    auto& f = t.app.frm;
    ASSERT_NE(window->colourTimer(), nullptr);
    ASSERT_NE(window->statusTimer(), nullptr);
    // Compares addresses: each driver must follow the form's own timer, not a copy.
    EXPECT_EQ(&window->colourTimer()->model(), &f.tmrSetColor);
    EXPECT_EQ(&window->statusTimer()->model(), &f.tmrStatus);
    f.tmrSetColor.setEnabled(true);
    EXPECT_TRUE(window->colourTimer()->timer()->isActive());
    // This interval comes from the model as it stands, while the 2000 below is set before the
    // start.
    EXPECT_EQ(window->colourTimer()->timer()->interval(), 100);
    f.tmrStatus.setInterval(2000);
    f.tmrStatus.setEnabled(true);
    EXPECT_TRUE(window->statusTimer()->timer()->isActive());
    EXPECT_EQ(window->statusTimer()->timer()->interval(), 2000);
    f.tmrSetColor.setEnabled(false);
    EXPECT_FALSE(window->colourTimer()->timer()->isActive());
    // Stopping one timer must leave the other running.
    EXPECT_TRUE(window->statusTimer()->timer()->isActive());
}

TEST_F(WindowFixture, LabelsShowMissionTextAsPlainText)
{
    auto& f = t.app.frm;
    f.lblAirfield.setCaption(QStringLiteral("<i>Biggin Hill</i> "));
    auto* label = qobject_cast<QLabel*>(w(f.lblAirfield));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The tags and the space at the end must come through unchanged.
    EXPECT_EQ(label->text(), QStringLiteral("<i>Biggin Hill</i> "));
}

TEST(MissionWindow, TheModelOutlivesTheWindow)
{
    test::TestApp t;
    {
        // The inner scope destroys the window while the model goes on. The calls after it would
        // reach deleted widgets if the window had left a handler or font metric behind.
        MissionWindow window(t.app);
        t.app.frm.txtTitle.setText(QStringLiteral("Before"));
    }
    // Nothing of the window is called any more.
    t.app.frm.txtTitle.setText(QStringLiteral("After"));
    t.app.frm.lstGroupName.addItem(QStringLiteral("Red"));
    t.app.frm.tmrSetColor.setEnabled(true);
    t.app.frm.SSTab1.setTab(2);
    // The fixed metric is back, at 90 twips a character.
    EXPECT_DOUBLE_EQ(t.app.frm.mapWayPoints.textWidth(QStringLiteral("ab")), 180);
    // A second window shows the state the first left.
    MissionWindow again(t.app);
    // No call is made between building this window and reading it, so its constructor must take
    // over the text and the page.
    EXPECT_EQ(qobject_cast<QLineEdit*>(again.widgetFor(QStringLiteral("txtTitle")))->text(), QStringLiteral("After"));
    EXPECT_EQ(again.tabs()->currentIndex(), 2);
}
