#include "widgets/missionwindow.h"

#include "widgets/binders.h"
#include "widgets/listwidgets.h"
#include "widgets/timerdriver.h"
#include "widgets/windowlayout.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

namespace plotar {

namespace {

// Gives the local paths in the order of the URLs and skips remote ones. An empty result, also for
// null data, makes the drag handlers refuse the drag.
QStringList LocalFiles(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// The page control: the model's page reaches the tab widget with its signals blocked.
class TabBinder : public ControlBinder {
public:
    TabBinder(TabControl& model, QTabWidget* tabs, std::function<void()> pageShown)
        : ControlBinder(model, tabs), tab_(model), tabs_(tabs), pageShown_(std::move(pageShown))
    {
        // The window reports the tab strip's clicks; the pages have no mouse handlers.
        setForwardInput(false);
    }

protected:
    void apply(ModelChange change) override
    {
        if (change == ModelChange::Value) {
            if (tabs_->currentIndex() != tab_.tab()) {
                // Unblocked, currentChanged would reach userChoseTab as if the user had changed
                // the page.
                const QSignalBlocker block(tabs_);
                tabs_->setCurrentIndex(tab_.tab());
            }
            // Runs even when the index already matches: after a keyboard change the tab widget is
            // on the new page before the model is.
            pageShown_();
            return;
        }
        ControlBinder::apply(change);
    }

private:
    TabControl& tab_;
    QTabWidget* tabs_;
    std::function<void()> pageShown_;
};

}  // namespace

MissionWindow::MissionWindow(App& app, QWidget* parent) : QWidget(parent), app_(app)
{
    auto& f = app.frm;
    setObjectName(QStringLiteral("FrmMission"));
    setWindowTitle(f.caption);
    // The window has a fixed size; a small font lets every caption fit where it is placed.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setFixedSize(kWidthPixels, kHeightPixels);
    setAcceptDrops(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(f.SSTab1.name());
    tabs_->setUsesScrollButtons(false);
    // A low tab strip leaves room above the frames the page switch puts near the top.
    tabs_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 20px; }"));
    tabs_->setGeometry(0, 0, kWidthPixels, kHeightPixels);
    for (int i = 0; i < f.SSTab1.tabs() && i < int(pages_.size()); ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("page%1").arg(i));
        tabs_->addTab(page, f.SSTab1.tabCaption(i));
        pages_[std::size_t(i)] = page;
    }
    tabs_->tabBar()->installEventFilter(this);
    if (QWidget* stack = pages_[0]->parentWidget())
        stack->installEventFilter(this);

    {
        layout::Builder b(*this, 0);
        layout::BuildSummaryPage(b);
    }
    {
        layout::Builder b(*this, 1);
        layout::BuildFormationsPage(b);
    }
    {
        layout::Builder b(*this, 2);
        layout::BuildGroundUnitsPage(b);
    }
    {
        layout::Builder b(*this, 3);
        layout::BuildWaypointsPage(b);
    }
    bindTabs();
    watchSharedMap();
    watchFocusRequests();
    colourTimer_ = new TimerDriver(f.tmrSetColor, this);
    statusTimer_ = new TimerDriver(f.tmrStatus, this);
    placePageControls();
}

MissionWindow::~MissionWindow() = default;

QWidget* MissionWindow::page(int index) const
{
    return index >= 0 && index < int(pages_.size()) ? pages_[std::size_t(index)] : nullptr;
}

QWidget* MissionWindow::widgetFor(const QString& name) const
{
    return widgets_.value(name, nullptr);
}

int MissionWindow::currentPage() const
{
    return tabs_ ? tabs_->currentIndex() : -1;
}

void MissionWindow::bindTabs()
{
    auto& tab = app_.frm.SSTab1;
    // A page control that was never sized gets the full size of the window.
    if (tab.width() == 0 && tab.height() == 0)
        tab.move(0, 0, MissionControls::kWidth, MissionControls::kHeight);
    auto* binder = new TabBinder(tab, tabs_, [this] { pageShown(); });
    binder->refresh();
    widgets_.insert(tab.name(), tabs_);
    // Keyboard changes of the page; the tab strip's mouse presses are taken in eventFilter.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) { userChoseTab(page, false); });
}

void MissionWindow::userChoseTab(int page, bool byMouse)
{
    app_.frm.SSTab1.userChooseTab(page, byMouse);
}

void MissionWindow::pageShown()
{
    mapOverPage_ = false;
    for (ControlBinder* binder : shared_)
        binder->applyShown();
    // Now, so that the first paint shows the focus where it stays, and again after the page's
    // own set-up, which enables its controls.
    focusShownPage();
    QMetaObject::invokeMethod(this, [this] { focusShownPage(); }, Qt::QueuedConnection);
}

void MissionWindow::watchFocusRequests()
{
    // A box asked for the focus from code may lie on a hidden page (the Summary title after an
    // open); the keys then belong to the page shown.
    for (QWidget* w : std::as_const(widgets_)) {
        auto* binder = qobject_cast<TextBinder*>(ControlBinder::of(w));
        if (!binder)
            continue;
        binder->setObserver([this](ModelChange change) {
            if (change == ModelChange::Focus)
                focusShownPage();
        });
    }
}

void MissionWindow::focusShownPage()
{
    QWidget* page = tabs_ ? tabs_->currentWidget() : nullptr;
    if (!page)
        return;
    // The window's own focus child: also known while the frame is not active or not yet shown.
    QWidget* top = window();
    QWidget* focus = top->focusWidget();
    if (focus && (!isAncestorOf(focus) || focus->isVisibleTo(top)) && (!tabs_->isAncestorOf(focus) || page->isAncestorOf(focus)))
        return;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(top) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A page with nothing to type into: the window keeps the keys, so the frame's keys still work.
    setFocus(Qt::OtherFocusReason);
}

void MissionWindow::watchSharedMap()
{
    PictureBox& map = app_.frm.mapWayPoints;
    ControlBinder* binder = ControlBinder::of(widgetFor(map));
    if (!binder)
        return;
    // The path previews bring the Waypoints map over the Formations page; hiding it ends that.
    binder->setObserver([this, &map, binder](ModelChange change) {
        // Page 3 is the Waypoints page, the map's own, where raising it needs no special state.
        if (change == ModelChange::ZOrder && map.zOrder() > 0 && map.shown() && currentPage() != 3) {
            mapOverPage_ = true;
            binder->applyShown();
        } else if (change == ModelChange::Shown && !map.shown()) {
            mapOverPage_ = false;
        }
    });
}

void MissionWindow::placePageControls()
{
    // Safe to repeat: positions are worked out afresh from the stored ones, not shifted from the
    // current ones.
    for (ControlBinder* binder : pageControls_)
        binder->applyGeometry();
    for (const auto& [label, px] : pageCaptions_) {
        // Caption rectangles are kept in window coordinates. With the parent's origin at (2, 24),
        // a caption at (353, 30) is placed at (351, 6) in its parent.
        const QPoint origin = label->parentWidget()->mapTo(this, QPoint(0, 0));
        label->setGeometry(px.translated(-origin));
    }
}

bool MissionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (tabs_ && watched == tabs_->tabBar() && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        const int index = tabs_->tabBar()->tabAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && index >= 0 && tabs_->isTabEnabled(index)) {
            userChoseTab(index, true);
            // Taking the press keeps the tab bar from switching by itself; the page turns when the
            // model's change arrives, and currentChanged does not report the click a second time.
            return true;
        }
    } else if (pages_[0] && watched == pages_[0]->parentWidget() &&
               (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The pages' own place is known once the tab widget has laid them out.
        placePageControls();
    }
    return QWidget::eventFilter(watched, event);
}

void MissionWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The pages may have been laid out since the constructor placed the controls.
    placePageControls();
}

void MissionWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (LocalFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    // Always offers a copy, whatever action the source proposes, so that the source keeps its
    // files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MissionWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (LocalFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MissionWindow::dropEvent(QDropEvent* event)
{
    // Taken out as strings now, since the queued call runs when the event and its data are gone.
    const QStringList paths = LocalFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Opening a mission asks questions; those must not run inside the drop.
    QMetaObject::invokeMethod(this, [this, paths] { app_.frm.SSTab1.userDropFiles(paths); }, Qt::QueuedConnection);
}

}  // namespace plotar
