#include "frame/guoffsets.h"

#include "editor/layoutcatalogue.h"
#include "frame/datagridview.h"
#include "maps/layoutgeometry.h"
#include "maps/layoutunits.h"
#include "state/picturefile.h"
#include "state/catalogue.h"
#include "state/services.h"
#include "state/settings.h"
#include "state/status.h"
#include "state/tooltips.h"
#include "widgets/binders.h"
#include "widgets/updownwidget.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {

// The window's design, in twips.
constexpr double kBarHeight = 600;
// The name column and the two axis columns take 870 + 2 * 705 = 2280 twips, which leaves 48 of
// this width.
constexpr double kGridDesignWidth = 2328;
constexpr double kNameWidth = 870;
constexpr double kOffsetWidth = 705;


}  // namespace

QPoint PlaceBesideEditor(const QRect& editor, const QSize& window, const QRect& screen)
{
    constexpr int gap = 4;
    const QRect candidates[] = {
        QRect(QPoint(editor.right() + 1 + gap, editor.top()), window),
        QRect(QPoint(editor.left(), editor.bottom() + 1 + gap), window),
        QRect(QPoint(editor.left() - gap - window.width(), editor.top()), window),
    };
    for (const QRect& r : candidates)
        if (screen.contains(r))
            return r.topLeft();
    // No room beside it: on the screen, as far right and low as it goes.
    return ClampToScreen(candidates[0].topLeft(), window, screen);
}

QPoint ClampToScreen(QPoint at, const QSize& window, const QRect& screen)
{
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - window.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - window.height())));
    return at;
}

// Dividing by this turns a typed value into stored kilometres: 250 typed in metres becomes 250 /
// 1000 = 0.25.
double TypedOffsetDivisor(bool metric)
{
    return metric ? kMetresPerKm : kFeetPerKm;
}

GUOffsetsControls::GUOffsetsControls()
{
    btnOffsetEdit.move(60, 45, 255, 510);
    lblUpGU.move(345, 45, 1650, 255);
    lblDownGU.move(345, 300, 1650, 255);
    btnDelGU.move(2010, 105, 600, 390);
    // Nothing can be moved or deleted before a choice is made: dbgGUOffsets_RowColChange enables
    // the nudge controls through setNudge, and dbgGUOffsets_SelChange enables Delete.
    btnOffsetEdit.setEnabled(false);
    lblUpGU.setEnabled(false);
    lblDownGU.setEnabled(false);
    btnDelGU.setEnabled(false);
}

FrmGUOffsets::FrmGUOffsets(App& app, QSettings& settings, std::function<void()> drawGU, QWidget* frame)
    : QWidget(frame, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app), settings_(settings), drawGU_(std::move(drawGU)), frame_(frame), grid_(app)
{
    setObjectName(QStringLiteral("frmGUOffsets"));
    setWindowTitle(QStringLiteral("Ground Units Offsets"));
    grid_.setObjectName(QStringLiteral("dbgGUOffsets"));
    QFont small = font();
    small.setPointSize(7);
    setFont(small);

    // Columns lie at their GUOffsetsColumn positions. The handlers rely on each axis column
    // standing two places right of its stored offset: 4 belongs to 2 and 5 to 3, so a new column
    // must not come between them.
    std::vector<DataGridColumn> columns(8);
    columns[kGUColID] = {QStringLiteral("ID"), -1, true, true, false, {}, {}};
    columns[kGUColName] = {QStringLiteral("Unit Name"), kNameWidth, true, false, false, {}, {}};
    columns[kGUColXOffset] = {QStringLiteral("XOffset"), -1, false, true, false, {}, QStringLiteral("XOffset")};
    columns[kGUColYOffset] = {QStringLiteral("YOffset"), -1, false, true, false, {}, QStringLiteral("YOffset")};
    columns[kGUColNorth] = {QStringLiteral("Lat Mtr."), kOffsetWidth, false, false, false, QStringLiteral("0.0"), {}};
    columns[kGUColEast] = {QStringLiteral("Lon Mtr."), kOffsetWidth, false, false, false, QStringLiteral("0.0"), {}};
    columns[kGUColIsDefault] = {QStringLiteral("Dmg"), -1, true, true, false, {}, {}};
    columns[kGUColUnitKey] = {QStringLiteral("UnitKey"), -1, true, true, false, {}, {}};
    grid_.setColumns(std::move(columns));
    // The grid is tied to GrndTypes by UnitKey, read from column 7, so the record source has to
    // keep delivering that column.
    grid_.setBaseTable(QStringLiteral("GrndTypes"), QStringLiteral("UnitKey"), kGUColUnitKey);
    grid_.setAllowUpdate(true);

    build();
    wiring_ += grid_.onSelChange([this] { dbgGUOffsets_SelChange(); });
    wiring_ += grid_.onRowColChange([this](int, int) { dbgGUOffsets_RowColChange(); });
    wiring_ += grid_.onAfterColUpdate([this](int col) { dbgGUOffsets_AfterColUpdate(col); });
    wiring_ += c_.btnOffsetEdit.onMouseDown([this](const MouseEventArgs& e) { btnOffsetEdit_MouseDown(e); });
    wiring_ += c_.btnOffsetEdit.onChange([this] { btnOffsetEdit_Change(); });
    wiring_ += c_.btnDelGU.onClick([this] { btnDelGU_Click(); });
}

// Members are destroyed before QWidget deletes its child widgets, so without the explicit delete
// the views would outlive c_ and grid_. The wiring is cleared first so that no handler runs during
// the teardown.
FrmGUOffsets::~FrmGUOffsets()
{
    // The views go while the models they mirror are still there.
    wiring_.clear();
    delete body_;
}

void FrmGUOffsets::build()
{
    body_ = new QWidget(this);
    bar_ = new QWidget(body_);
    bar_->setObjectName(QStringLiteral("Picture1"));
    new UpDownWidget(c_.btnOffsetEdit, bar_);
    BindLabel(c_.lblUpGU, bar_);
    BindLabel(c_.lblDownGU, bar_);
    BindButton(c_.btnDelGU, bar_);
    view_ = new DataGridView(grid_, body_);
    // Narrow headers, so the heading pairs fit their columns.
    view_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0px 1px; }"));
}

void FrmGUOffsets::Form_Load()
{
    auto& v = app_.vars;
    v.gGUOffsetsOpen = true;

    RefreshGUOffsets(app_);
    // The layout's own row says whether it is a default one, also when it has no units.
    bool isDefault = false;
    try {
        Snapshot rs(app_.db, QStringLiteral("SELECT IsDefault FROM GrndNames WHERE ID=?"),
                    {app_.layoutEdit.gEditLayoutID});
        if (rs.next())
            isDefault = rs.value(0).toInt() != 0;
    } catch (const CatalogueError& e) {
        grid_.dataError(QString::fromStdString(e.what()));
    }
    SetDefaultLayoutLock(app_, isDefault);
    grid_.setLocked(kGUColNorth, v.gLayoutIsDefault);
    grid_.setLocked(kGUColEast, v.gLayoutIsDefault);
    SetOffsetsToolTips(app_);
    sizeToRows();
    setWindowTitle(app_.frm.lstGUAdded.selectedText().mid(4));
    // The axes as the layout is turned now.
    SetOffsetHeadings(app_, v.gRwyROT + 90.0 * app_.layoutEdit.gGUQuarterTurns, kGUColNorth, kGUColEast);

    armedColumn_ = 0;
    lastValue_ = 0;
    app_.layoutEdit.gSelGUIndex = -1;
    app_.layoutEdit.gSelGUKey = 0;
    stepDivisor_ = 100;
    c_.btnOffsetEdit.setValue(0);
    place();
}

void FrmGUOffsets::place()
{
    // Placed where the user left it last, or beside the layout editor; on the screen either way.
    auto& v = app_.vars;
    LoadGUOffsetsPos(app_, settings_);
    QScreen* screen = frame_ ? frame_->screen() : this->screen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QSize size = frameGeometry().size();
    QPoint at;
    if (v.gGUOffsetLeft != 0 || v.gGUOffsetTop != 0) {
        at = QPoint(TwipsToPixels(v.gGUOffsetLeft), TwipsToPixels(v.gGUOffsetTop));
    } else if (const QRect editor = editorArea(); editor.isValid()) {
        at = PlaceBesideEditor(editor, size, free);
    } else if (frame_) {
        at = frame_->pos() + QPoint(TwipsToPixels(96), TwipsToPixels(672));
    }
    move(free.isValid() ? ClampToScreen(at, size, free) : at);
}

QRect FrmGUOffsets::editorArea() const
{
    // The layout view with the editor's controls below it, on the screen.
    if (!frame_)
        return {};
    QRect area;
    for (const char* name : {"mapGroundUnits", "fraGUPos"}) {
        const auto* w = frame_->findChild<QWidget*>(QLatin1String(name));
        if (w && w->isVisible())
            area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return area;
}

// Can be reached twice, from the host and from closeEvent; unloaded_ makes the second call do
// nothing, so the saved position and the shared selection are handled once.
void FrmGUOffsets::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    auto& v = app_.vars;
    const QPoint at = pos();
    v.gGUOffsetLeft = int(at.x() * kTwipsPerPixel);
    v.gGUOffsetTop = int(at.y() * kTwipsPerPixel);
    SaveGUOffsetsPos(app_, settings_);
    v.gGUOffsetsOpen = false;
    // A unit chosen here is chosen no longer: a click on the layout view moves nothing now.
    const bool hadUnit = app_.layoutEdit.gSelGUIndex > -1;
    app_.layoutEdit.gSelGUIndex = -1;
    app_.layoutEdit.gSelGUKey = 0;
    app_.frm.mapGroundUnits.setCursor(MouseCursor::Default);
    if (hadUnit)
        CallService(drawGU_);
    hide();
    // The rows go now, so that no statement stays open on the catalogue the frame may close next.
    grid_.clear();
}

void FrmGUOffsets::closeEvent(QCloseEvent* event)
{
    // The window has no close box; a close from outside ends it as the editor's box would.
    if (!unloaded_) {
        // Clearing the box may already unload this window through the host, which is why unloaded_
        // is tested again. If it did not, the window unloads and deletes itself here; deleteLater
        // is needed because its own event is still being handled.
        app_.frm.chkDataWindow.setValue(0);
        if (!unloaded_) {
            Form_Unload();
            deleteLater();
        }
    }
    event->accept();
}

// Works as a toggle: choosing row 3 sets gSelGUIndex to 3, and choosing row 3 again sets it back
// to -1. Moving to column 0 then takes the current cell off the axis columns, so nudging ends too.
// Each path ends in a redraw, which shows or removes the highlight.
void FrmGUOffsets::dbgGUOffsets_SelChange()
{
    auto& s = app_.layoutEdit;
    const std::vector<int> rows = grid_.selectedRows();
    PictureBox& map = app_.frm.mapGroundUnits;
    if (!rows.empty()) {
        // The current row is preferred; the last selected one stands in when the grid has no
        // current row.
        const int row = grid_.row() >= 0 ? grid_.row() : rows.back();
        if (row == s.gSelGUIndex) {
            // The same unit again: the choice is given up.
            grid_.setCol(0);
            s.gSelGUIndex = -1;
            s.gSelGUKey = 0;
            map.setCursor(MouseCursor::Default);
        } else {
            // A unit of a default layout is still recorded and drawn as chosen, but gets no
            // prompt, no cross pointer and no Delete button.
            if (!app_.vars.gLayoutIsDefault) {
                ShowStatus(app_,
                           QStringLiteral("Click a new point to relocate the selected Ground Unit. Right-Click to cancel"),
                           kRed);
                map.setCursor(MouseCursor::Cross);
                c_.btnDelGU.setEnabled(true);
            }
            s.gSelGUIndex = row;
            s.gSelGUKey = grid_.key(row).toLongLong();
        }
    } else {
        s.gSelGUIndex = -1;
        s.gSelGUKey = 0;
        map.setCursor(MouseCursor::Default);
        c_.btnDelGU.setEnabled(false);
    }
    CallService(drawGU_);
}

void FrmGUOffsets::setNudge(bool on)
{
    c_.btnOffsetEdit.setEnabled(on);
    c_.lblUpGU.setEnabled(on);
    c_.lblDownGU.setEnabled(on);
}

void FrmGUOffsets::dbgGUOffsets_RowColChange()
{
    const int col = grid_.col();
    // Arms the stored column behind the current axis column: 4 gives 2 and 5 gives 3. Other
    // columns give values that btnOffsetEdit_Change ignores, such as -1 for the name column.
    armedColumn_ = col - 2;
    if ((col == kGUColNorth || col == kGUColEast) && !app_.vars.gLayoutIsDefault) {
        setNudge(true);
        // Reset to 0 with the step at 0, so the reset moves nothing.
        lastValue_ = 0;
        // If the counter stood at 7 and lastValue_ were still 7, this reset would count as -7
        // steps and shift the newly armed unit by -0.07 km.
        c_.btnOffsetEdit.setValue(0);
        lastValue_ = 0;
        const QString caption = grid_.column(col).caption;
        // The heading holds two opposite directions: from a caption like 090/270 the up label
        // takes 090 and the down label 270.
        c_.lblUpGU.setCaption(QStringLiteral("Move Unit ") + caption.left(3) + QStringLiteral(" Degrees."));
        c_.lblDownGU.setCaption(QStringLiteral("Move Unit ") + caption.right(3) + QStringLiteral(" Degrees."));
    } else {
        setNudge(false);
    }
}

// Stores a typed axis value in its kilometre column. With metric distances, 250 typed in column 4
// puts 0.25 into column 2. Other columns are left to the grid.
void FrmGUOffsets::dbgGUOffsets_AfterColUpdate(int col)
{
    if (col != kGUColNorth && col != kGUColEast)
        return;
    const int row = grid_.row();
    if (row < 0)
        return;
    // Typed in the unit the column shows; stored in kilometres.
    const float value = float(grid_.value(row, col).toDouble() / TypedOffsetDivisor(app_.vars.gMetric));
    // The pending mark of the typed cell is dropped before the kilometre column is set, so the row
    // update below concerns the converted value and not the typed one.
    grid_.setDataChanged(false);
    grid_.setValue(row, col - 2, double(value));
    grid_.update(row);
    CallService(drawGU_);
}

// A shift value of exactly 1 makes a step 1 / 1000 km, which is 1 m; any other value makes it 1 /
// 100 km, or 10 m. The divisor is kept until the next press, and btnOffsetEdit_Change uses it.
void FrmGUOffsets::btnOffsetEdit_MouseDown(const MouseEventArgs& e)
{
    stepDivisor_ = e.shift == 1 ? 1000 : 100;
}

// The counter itself has no meaning as an offset; the difference from lastValue_ counts. Going
// from 3 to 5 with a divisor of 100 adds 2 / 100 = 0.02 km to the armed column.
void FrmGUOffsets::btnOffsetEdit_Change()
{
    const int value = c_.btnOffsetEdit.value();
    if (armedColumn_ != kGUColXOffset && armedColumn_ != kGUColYOffset) {
        // The value is followed even while no offset column is armed, so these steps are not added
        // to a unit later.
        lastValue_ = value;
        return;
    }
    const float delta = float(value - lastValue_) / float(stepDivisor_);
    lastValue_ = value;
    const int row = grid_.row();
    if (row < 0 || delta == 0)
        return;
    const float stored = grid_.value(row, armedColumn_).toFloat();
    grid_.setValue(row, armedColumn_, double(stored + delta));
    grid_.update(row);
    CallService(drawGU_);
}

void FrmGUOffsets::btnDelGU_Click()
{
    if (app_.vars.gLayoutIsDefault)
        return;
    // The catalogue window's delete does the same, so UnitTotal stays the sum of the units left.
    std::vector<qlonglong> keys;
    for (int r : grid_.selectedRows())
        if (grid_.key(r).isValid())
            keys.push_back(grid_.key(r).toLongLong());
    DeleteLayoutUnits(app_, app_.layoutEdit.gEditLayoutID, keys);
    grid_.clearSelection();
    grid_.requery();
    app_.frm.mapGroundUnits.setCursor(MouseCursor::Default);
    c_.btnDelGU.setEnabled(false);
    app_.layoutEdit.gSelGUIndex = -1;
    app_.layoutEdit.gSelGUKey = 0;
    CallService(drawGU_);
}

// Uses whatever query and bindings the layout code last left in guOffsets, so these must be set
// before the service is called.
void FrmGUOffsets::requery()
{
    const GUOffsetsView& view = app_.windows.guOffsets;
    grid_.setRecordSource(view.recordSource, view.recordBindings);
    grid_.requery();
}

// Serves both the heading and the tooltip service. It also replaces the nudge labels written by
// dbgGUOffsets_RowColChange, which come back when the current cell next moves.
void FrmGUOffsets::showHeadings()
{
    const GUOffsetsView& view = app_.windows.guOffsets;
    for (const auto& [col, caption] : view.columnCaptions)
        grid_.setCaption(col, caption);
    c_.lblUpGU.setCaption(view.lblUpGU);
    c_.lblDownGU.setCaption(view.lblDownGU);
    view_->setToolTip(view.dbgGUOffsetsToolTip);
    c_.btnOffsetEdit.setToolTip(view.btnOffsetEditToolTip);
}

// Fits the window to the number of units. The size is fixed, so it has to be called again when
// that number changes.
void FrmGUOffsets::sizeToRows()
{
    GUOffsetsWindowMetrics m;
    m.rowHeight = view_->rowHeight();
    m.units = grid_.recordCount();
    m.headerHeight = kBarHeight;
    m.gridDesignWidth = kGridDesignWidth;
    // Frame height goes in as twips and is part of the height that comes back, so it is taken off
    // again below; the frame width is taken off in pixels.
    m.frameHeight = (frameGeometry().height() - height()) * kTwipsPerPixel;
    const GUOffsetsWindowSize size = SizeGUOffsetsWindow(m);
    const int frameWidth = frameGeometry().width() - width();
    const int innerHeight = TwipsToPixels(size.windowHeight - m.frameHeight);
    const int innerWidth = TwipsToPixels(size.windowWidth) - frameWidth;
    setFixedSize(innerWidth, innerHeight);
    body_->setGeometry(0, 0, innerWidth, innerHeight);
    bar_->setGeometry(0, 0, innerWidth, TwipsToPixels(kBarHeight));
    view_->setGeometry(0, TwipsToPixels(kBarHeight), innerWidth, TwipsToPixels(size.gridHeight));
}

void FrmGUOffsets::dropLastSelection()
{
    const std::vector<int> rows = grid_.selectedRows();
    if (!rows.empty())
        grid_.deselectRow(rows.back());
    // Comes after deselectRow, since a selection change raised there can enable the button while
    // other rows remain selected.
    c_.btnDelGU.setEnabled(false);
}

// The callbacks capture this host and test window_, so the layout code may call them while no
// window is open.
GUOffsetsHost::GUOffsetsHost(App& app, QSettings& settings, QWidget* frame, std::function<void()> drawGU)
    : QObject(frame), app_(app), settings_(settings), frame_(frame), drawGU_(std::move(drawGU))
{
    auto& s = app_.services;
    s.LoadGUOffsets = [this] { load(); };
    s.UnloadGUOffsets = [this] { unload(); };
    s.RequeryGUOffsets = [this] {
        if (window_)
            window_->requery();
    };
    s.ShowGUOffsetHeadings = [this] {
        if (window_)
            window_->showHeadings();
    };
    s.ShowOffsetsToolTips = s.ShowGUOffsetHeadings;
    s.SizeGUOffsetsWindow = [this] {
        if (window_)
            window_->sizeToRows();
    };
    s.DropGUOffsetsSelection = [this] {
        if (window_)
            window_->dropLastSelection();
    };
    if (frame)
        frame->installEventFilter(this);
}

// The callbacks hold a pointer to this host and must not outlive it. If the frame has already
// deleted the window, window_ is null and the delete does nothing.
GUOffsetsHost::~GUOffsetsHost()
{
    auto& s = app_.services;
    for (auto* service : {&s.LoadGUOffsets, &s.UnloadGUOffsets, &s.RequeryGUOffsets, &s.ShowGUOffsetHeadings,
                          &s.ShowOffsetsToolTips, &s.SizeGUOffsetsWindow, &s.DropGUOffsetsSelection})
        *service = nullptr;
    delete window_;
}

void GUOffsetsHost::load()
{
    if (window_ && app_.vars.gGUOffsetsOpen)
        return;
    if (RefuseDamagedCatalogue(app_))
        return;
    window_ = new FrmGUOffsets(app_, settings_, drawGU_, frame_);
    window_->Form_Load();
    window_->show();
    // Once more now that the window's frame has its final size.
    window_->place();
    window_->raise();
}

void GUOffsetsHost::unload()
{
    if (!window_) {
        app_.vars.gGUOffsetsOpen = false;
        return;
    }
    FrmGUOffsets* w = window_;
    // Cleared before Form_Unload, whose redraw could call the services again: they then find no
    // window. Deletion is deferred because the call may come from inside the window's own
    // closeEvent.
    window_ = nullptr;
    w->Form_Unload();
    w->deleteLater();
}

bool GUOffsetsHost::eventFilter(QObject* watched, QEvent* event)
{
    // Runs on each state change of the frame, so going from normal to maximised also shows and
    // raises the window again. The event is passed on, not consumed.
    if (watched == frame_ && window_ && event->type() == QEvent::WindowStateChange) {
        if (frame_->isMinimized()) {
            window_->hide();
        } else {
            window_->show();
            window_->raise();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plotar
