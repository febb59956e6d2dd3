#include "frame/groundlayoutswindow.h"

#include "frame/childwindow.h"
#include "frame/datagridview.h"
#include "frame/picklist.h"
#include "maps/groundlayouts.h"
#include "state/picturefile.h"
#include "state/catalogue.h"
#include "state/status.h"
#include "widgets/binders.h"
#include "widgets/listwidgets.h"

#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace plotar {

namespace {

// The window's design, in twips.
constexpr double kGridLeft = 60;
constexpr double kGridTop = 960;
constexpr double kBarHeight = 495;
constexpr double kGridGap = 120;

}  // namespace

GroundLayoutsControls::GroundLayoutsControls()
{
    cmbGULayoutName.move(60, 300, 3600, 315);
    Label1.move(4140, 330, 720, 255);
    lblUnitCount.move(6180, 330, 720, 255);
    cmdDeleteUnits.move(60, 60, 1500, 375);
    cmdUpdate.move(1620, 60, 900, 375);
    cmdDeleteLayout.move(2580, 60, 1400, 375);
    cmdClose.move(6060, 60, 900, 375);
    // No layout is shown yet; showLayout turns the delete buttons on for a layout that allows it.
    for (CommandButton* b : {&cmdDeleteUnits, &cmdUpdate, &cmdDeleteLayout})
        b->setEnabled(false);
    // Each entry carries its damage id as item data, which theDamageList_MouseUp puts into the
    // grid.
    for (const DamageChoice& d : DamageChoices())
        theDamageList.addItem(d.name, d.id);
}

FrmGrndNames::FrmGrndNames(App& app, QWidget* parent) : CatalogueWindow(app, parent)
{
    setObjectName(QStringLiteral("frmGrndNames"));
    setWindowTitle(QStringLiteral("Ground Layouts"));

    std::vector<DataGridColumn> columns(kLayoutUnitsColumnCount);
    const auto col = [&](int c, const char* caption, double width, bool locked, bool hidden, bool writes) {
        columns[std::size_t(c)] = {QLatin1String(caption), width, locked, hidden, false, {},
                                   writes ? LayoutUnitsField(c) : QString()};
    };
    col(kGuColFullName, "Descriptive Name", 2200, true, false, false);
    col(kGuColID, "ID", -1, true, true, false);
    col(kGuColUnitType, "UnitType", -1, true, true, false);
    col(kGuColPoints, "Points", 660, false, false, true);
    col(kGuColHeading, "Heading", 780, false, false, true);
    col(kGuColXOffset, "XOffset", 840, false, false, true);
    col(kGuColYOffset, "YOffset", 840, false, false, true);
    col(kGuColDamage, "Damage", 900, true, false, false);
    col(kGuColDamageID, "DamageID", -1, true, true, true);
    col(kGuColUnitKey, "UnitKey", -1, true, true, false);
    columns[kGuColFullName].button = true;
    columns[kGuColDamage].button = true;
    // The offsets are written from single-precision numbers: 0.317, not 0.31700000166893.
    columns[kGuColXOffset].single = true;
    columns[kGuColYOffset].single = true;
    grid_.setColumns(std::move(columns));
    grid_.setBaseTable(QStringLiteral("GrndTypes"), QStringLiteral("UnitKey"), kGuColUnitKey);
    grid_.setAllowUpdate(true);
    grid_.setBufferRows(true);

    build();
    wiring_ += c_.cmbGULayoutName.onClick([this] { cmbGULayoutName_Click(); });
    wiring_ += c_.cmdUpdate.onClick([this] { cmdUpdate_Click(); });
    wiring_ += c_.cmdDeleteLayout.onClick([this] { cmdDeleteLayout_Click(); });
    wiring_ += c_.cmdDeleteUnits.onClick([this] { cmdDeleteUnits_Click(); });
    wiring_ += c_.cmdClose.onClick([this] { cmdClose_Click(); });
    wiring_ += c_.lstStationaryName.onClick([this] { lstStationaryName_Click(); });
    wiring_ += c_.lstStationaryName.onMouseUp([this](const MouseEventArgs&) { lstStationaryName_MouseUp(); });
    wiring_ += c_.txtStationaryName.onKeyUp([this](const KeyEventArgs&) { txtStationaryName_KeyUp(); });
    wiring_ += c_.theDamageList.onMouseUp([this](const MouseEventArgs&) { theDamageList_MouseUp(); });
    wiring_ += grid_.onHeadClick([this](int c) { grdDataGrid_HeadClick(c); });
    wiring_ += grid_.onButtonClick([this](int c) { grdDataGrid_ButtonClick(c); });
    wiring_ += grid_.onChange([this] { grdDataGrid_Change(); });
    wiring_ += grid_.onAfterUpdate([this] { grdDataGrid_AfterUpdate(); });
    wiring_ += grid_.onKeyDown([this](const KeyEventArgs& e) { grdDataGrid_KeyDown(e); });
    wiring_ += grid_.onRowColChange([this](int, int) { grdDataGrid_RowColChange(); });
    wiring_ += grid_.onSelChange([this] { grdDataGrid_SelChange(); });
}

FrmGrndNames::~FrmGrndNames()
{
    teardown();
}

void FrmGrndNames::build()
{
    MakeFixedLabel(QStringLiteral("Ground Layout"), this)->setGeometry(TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(2000), TwipsToPixels(255));
    MakeFixedLabel(QStringLiteral("ID:"), this)->setGeometry(TwipsToPixels(3780), TwipsToPixels(330), TwipsToPixels(360), TwipsToPixels(255));
    MakeFixedLabel(QStringLiteral("Unit Count:"), this)->setGeometry(TwipsToPixels(4980), TwipsToPixels(330), TwipsToPixels(1200), TwipsToPixels(255));
    MakeFixedLabel(QStringLiteral("Stationary Units"), this)->setGeometry(TwipsToPixels(60), TwipsToPixels(705), TwipsToPixels(2000), TwipsToPixels(255));
    auto* names = new ComboWidget(c_.cmbGULayoutName, this);
    // Typing in the box renames the layout; it never adds one.
    names->setEditable(true);
    names->setInsertPolicy(QComboBox::NoInsert);
    names->setCompleter(nullptr);
    connect(names->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbGULayoutName_Change(); });
    // The box has the keyboard focus and hands keys to its line edit itself.
    names->installEventFilter(this);
    names->lineEdit()->installEventFilter(this);
    nameBox_ = names;
    BindLabel(c_.Label1, this);
    BindLabel(c_.lblUnitCount, this);
    view_ = new DataGridView(grid_, this);
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("picButtons"));
    BindButton(c_.cmdDeleteUnits, bar_);
    BindButton(c_.cmdUpdate, bar_);
    BindButton(c_.cmdDeleteLayout, bar_);
    BindButton(c_.cmdClose, bar_);
    stationaryPick_ = new PickList(c_.lstStationaryName, &c_.txtStationaryName, this);
    damagePick_ = new PickList(c_.theDamageList, nullptr, this);
}

void FrmGrndNames::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Form_Resize: the grid fills the window between its caption and the button bar.
    const int bar = TwipsToPixels(kBarHeight);
    bar_->setGeometry(0, height() - bar, width(), bar);
    const int left = TwipsToPixels(kGridLeft), top = TwipsToPixels(kGridTop);
    // At 15 twips to the pixel, a window 400 pixels high leaves 400 - 64 - 33 - 8 = 295 for the
    // grid. The lower limit of 0 keeps a very small window from giving a negative size.
    view_->setGeometry(left, top, std::max(0, width() - 2 * left), std::max(0, height() - top - bar - TwipsToPixels(kGridGap)));
}

void FrmGrndNames::Form_Load()
{
    FillLayoutLists();
    setLoaded();
    app_.vars.gGrndNamesWinOpen = true;
    ApplyMenuRules(app_);
}

void FrmGrndNames::unload()
{
    stationaryPick_->dismiss();
    damagePick_->dismiss();
    app_.vars.gGrndNamesWinOpen = false;
    ApplyMenuRules(app_);
}

bool FrmGrndNames::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the name box renames the layout, also to another layout's name (names may
    // repeat); the box itself would switch to that layout and drop what was typed.
    // The event's type first: the box sends other events while it is being destroyed.
    if (event->type() == QEvent::KeyPress && nameBox_ && (watched == nameBox_ || watched == nameBox_->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (renamePending())
                cmdUpdate_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString FrmGrndNames::typedName() const
{
    return nameBox_ ? nameBox_->currentText() : QString();
}

// Compares the box with the name last read or saved; without a layout nothing can be pending.
bool FrmGrndNames::renamePending() const
{
    return layout_ && typedName() != layout_->name;
}

void FrmGrndNames::FillLayoutLists()
{
    ComboBox& names = c_.cmbGULayoutName;
    // A failed read is reported, and the window goes on with whatever names the list holds; with
    // none it shows the empty state.
    try {
        FillListFromSQL(app_, names, kLayoutListSQL);
        FillListFromSQL(app_, c_.lstStationaryName, kStationaryListSQL);
    } catch (const CatalogueError& e) {
        grid_.dataError(QString::fromStdString(e.what()));
    }
    if (names.count() == 0) {
        showNoLayout();
        return;
    }
    // The list may already stand on its first entry after filling, so the click handler is called
    // directly in that case; otherwise choosing the entry is left to run it.
    if (names.listIndex() == 0)
        cmbGULayoutName_Click();
    else
        names.setListIndex(0);
}

void FrmGrndNames::showNoLayout()
{
    layout_.reset();
    // Any unwritten edit is dropped first, since it belongs to a layout that is no longer shown.
    grid_.setDataChanged(false);
    grid_.setRecordSource(LayoutUnitsSource(0));
    grid_.requery();
    c_.Label1.setCaption(QString());
    c_.lblUnitCount.setCaption(QStringLiteral("0"));
    for (CommandButton* b : {&c_.cmdDeleteUnits, &c_.cmdUpdate, &c_.cmdDeleteLayout})
        b->setEnabled(false);
}

void FrmGrndNames::cmbGULayoutName_Click()
{
    if (reverting_)
        return;
    ComboBox& names = c_.cmbGULayoutName;
    // The shown layout's unwritten unit row is written first; if it cannot be, that layout stays.
    if (layout_ && !grid_.writePending()) {
        const GateGuard back(reverting_, true);
        if (const int shown = names.indexOfData(layout_->id); shown >= 0)
            names.setListIndex(shown);
        return;
    }
    if (names.listIndex() < 0) {
        showNoLayout();
        return;
    }
    showLayout(names.itemData(names.listIndex()));
}

void FrmGrndNames::showLayout(std::int32_t id)
{
    try {
        layout_ = ReadCatalogueLayout(app_, id);
    } catch (const CatalogueError& e) {
        layout_.reset();
        grid_.dataError(QString::fromStdString(e.what()));
    }
    // A failed read and an id that is no longer in the catalogue both end here, with the same
    // empty window.
    if (!layout_) {
        showNoLayout();
        return;
    }
    c_.Label1.setCaption(QString::number(layout_->id));
    // A default layout can be neither deleted nor stripped of units; the delete handlers test this
    // again themselves.
    c_.cmdDeleteLayout.setEnabled(!layout_->isDefault);
    c_.cmdDeleteUnits.setEnabled(!layout_->isDefault);
    c_.cmdUpdate.setEnabled(false);
    // Each newly shown layout starts sorted by name; a sort chosen by a heading lasts only while
    // its layout is shown.
    order_ = kGuColFullName;
    datPrimaryRS_Reposition();
}

void FrmGrndNames::datPrimaryRS_Reposition()
{
    readUnits(order_);
}

// Replaces all rows in the grid, so an edit that should be kept has to be written before this is
// called.
void FrmGrndNames::readUnits(int orderColumn)
{
    const RecordSource source = LayoutUnitsSource(layoutId(), orderColumn);
    grid_.setRecordSource(source);
    grid_.requery();
    // Every unit is read, so the count is the layout's own.
    c_.lblUnitCount.setCaption(QString::number(grid_.recordCount()));
}

void FrmGrndNames::grdDataGrid_HeadClick(int col)
{
    if (!layout_ || !grid_.writePending())
        return;
    order_ = col;
    readUnits(col);
}

// Only ever turns Update on. Typing the old name back leaves it enabled, and cmdUpdate_Click then
// skips the rename.
void FrmGrndNames::cmbGULayoutName_Change()
{
    if (renamePending())
        c_.cmdUpdate.setEnabled(true);
}

void FrmGrndNames::grdDataGrid_Change()
{
    if (layout_)
        c_.cmdUpdate.setEnabled(true);
}

void FrmGrndNames::grdDataGrid_AfterUpdate()
{
    // A rename typed meanwhile still waits for Update.
    c_.cmdUpdate.setEnabled(renamePending());
}

void FrmGrndNames::grdDataGrid_KeyDown(const KeyEventArgs& e)
{
    // While a cell is being edited, Escape is left to the cell's editor; only the next one reaches
    // the row.
    if (e.keyCode != 27 || grid_.editActive())
        return;
    // Escape gives up the unit row's changes.
    grid_.setDataChanged(false);
    c_.cmdUpdate.setEnabled(renamePending());
}

// Saves the name first and the unit row second, and a refused rename stops before the row is
// touched. The two are separate writes, so a rename that succeeded stands even if the row then
// fails.
void FrmGrndNames::cmdUpdate_Click()
{
    if (!layout_)
        return;
    const QString typed = typedName();
    bool renamed = false;
    if (typed != layout_->name) {
        // A refusal or failure is told there; the typed name stays in the box.
        if (!RenameCatalogueLayout(app_, layout_->id, typed))
            return;
        // Keeps layout_ in step with the catalogue, so that renamePending no longer reports this
        // name.
        layout_->name = typed;
        renamed = true;
    }
    if (grid_.isDataChanged() && !grid_.update(grid_.row(), false)) {
        if (!grid_.lastWriteError().isEmpty())
            app_.ports.messages->tell(QStringLiteral("Unable to update Ground Unit record\nError Message [") +
                                          grid_.lastWriteError() + QLatin1Char(']'),
                                      QStringLiteral("Ground Layout Update Error"), MsgIcon::Critical);
        // The name has already changed in the catalogue, so the mission's lists are refreshed
        // although the unit row was not written.
        if (renamed)
            FillMissionLayoutLists(app_);
        return;
    }
    // Rereading the lists shows the first layout again, whichever one was updated.
    FillLayoutLists();
    // The editing window lists the layout under its new name.
    if (renamed)
        FillMissionLayoutLists(app_);
    c_.cmdUpdate.setEnabled(false);
}

void FrmGrndNames::cmdDeleteLayout_Click()
{
    if (!layout_ || layout_->isDefault)
        return;
    if (!DeleteCatalogueLayout(app_, layout_->id))
        return;
    // Both the edit and layout_ are dropped before the lists are refilled; otherwise
    // cmbGULayoutName_Click would try to write a row of the deleted layout.
    grid_.setDataChanged(false);
    layout_.reset();
    FillLayoutLists();
}

void FrmGrndNames::cmdDeleteUnits_Click()
{
    if (!layout_ || layout_->isDefault)
        return;
    std::vector<qlonglong> keys;
    for (int r : grid_.selectedRows())
        if (grid_.key(r).isValid())
            keys.push_back(grid_.key(r).toLongLong());
    if (!keys.empty() && !grid_.writePending())
        return;
    if (!DeleteLayoutUnits(app_, layout_->id, keys))
        return;
    grid_.clearSelection();
    readUnits(order_);
}

void FrmGrndNames::cmdClose_Click()
{
    CloseChildWindow(this);
}

void FrmGrndNames::updateStationary(std::int32_t unitType)
{
    const int row = grid_.row();
    if (!layout_ || row < 0 || !grid_.key(row).isValid())
        return;
    const qlonglong key = grid_.key(row).toLongLong();
    if (!grid_.writePending())
        return;
    if (SetLayoutUnitType(app_, layout_->id, key, unitType))
        grid_.requery();
}

// The offsets dx and dy are twips, added before the conversion; the result is in screen
// coordinates, as the pop-up lists are placed by it.
QPoint FrmGrndNames::cellPoint(int row, int col, double dx, double dy) const
{
    return view_->mapToGlobal(QPoint(TwipsToPixels(view_->columnLeft(col) + dx), TwipsToPixels(view_->rowTop(row) + dy)));
}

void FrmGrndNames::grdDataGrid_ButtonClick(int col)
{
    const int row = grid_.row();
    if (!layout_ || row < 0)
        return;
    if (col == kGuColFullName) {
        // The unit's own type is chosen, the first object when the list lacks it.
        const std::int32_t type = grid_.value(row, kGuColUnitType).toInt();
        ListBox& list = c_.lstStationaryName;
        const int own = list.indexOfData(type);
        list.setListIndex(own >= 0 ? own : list.count() > 0 ? 0 : -1);
        // Called directly so that the search box shows the chosen name even when the list already
        // stood on that entry.
        lstStationaryName_Click();
        stationaryPick_->popUpAt(cellPoint(row, col, 0, 0), TwipsToPixels(view_->rowHeight()));
    } else if (col == kGuColDamage) {
        // A damage id outside the choices chooses none of them.
        c_.theDamageList.setListIndex(DamageChoiceIndex(grid_.value(row, kGuColDamageID)));
        damagePick_->popUpAt(cellPoint(row, col, 12, 0), TwipsToPixels(view_->rowHeight()));
    }
}

// The whole name is selected, so the next letter typed replaces it and leaves the single character
// that txtStationaryName_KeyUp looks for.
void FrmGrndNames::lstStationaryName_Click()
{
    TextBox& box = c_.txtStationaryName;
    box.setText(c_.lstStationaryName.selectedText());
    box.setSelection(0, int(box.text().size()));
}

void FrmGrndNames::txtStationaryName_KeyUp()
{
    // Only an empty box or a single letter starts a search. Typing T over the selected name leaves
    // "T"; a match then puts a full name in the box, selected again and ready for another letter.
    // Without a match the choice stays as it is.
    const QString text = c_.txtStationaryName.text();
    if (text.size() > 1)
        return;
    QStringList names;
    for (const ListRow& r : c_.lstStationaryName.rows())
        names << r.text;
    const int at = FirstLetterIndex(names, text.isEmpty() ? QChar() : text.at(0));
    if (at >= 0) {
        c_.lstStationaryName.setListIndex(at);
        lstStationaryName_Click();
    }
}

// The change is made on the mouse release and not in the click handler, which also runs when the
// entry is set by code or by a typed letter.
void FrmGrndNames::lstStationaryName_MouseUp()
{
    const ListBox& list = c_.lstStationaryName;
    if (list.listIndex() >= 0)
        updateStationary(list.itemData(list.listIndex()));
}

void FrmGrndNames::theDamageList_MouseUp()
{
    const int row = grid_.row();
    const ListBox& list = c_.theDamageList;
    if (!layout_ || row < 0 || list.listIndex() < 0)
        return;
    // The id goes into the hidden column and the row is written at once, together with any other
    // edits waiting in it.
    grid_.setValue(row, kGuColDamageID, list.itemData(list.listIndex()));
    grid_.update(row);
}

// Moving to another cell clears whatever message the status line still shows.
void FrmGrndNames::grdDataGrid_RowColChange()
{
    ShowStatus(app_, QString(), kButtonText);
}

void FrmGrndNames::grdDataGrid_SelChange()
{
    ShowStatus(app_, QString(), kButtonText);
}

}  // namespace plotar
