#include "frame/aircraftwindow.h"

#include "frame/childwindow.h"
#include "frame/datagridview.h"
#include "frame/picklist.h"
#include "state/picturefile.h"
#include "state/catalogue.h"
#include "state/lookups.h"
#include "state/sound.h"
#include "state/status.h"
#include "widgets/binders.h"
#include "widgets/listwidgets.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {

// The window's design, in twips.
constexpr double kBarHeight = 720;
// The strip left free between the bottom of the grid and the button bar; resizeEvent takes it off
// the grid's height.
constexpr double kGridGap = 120;

const QString kAppTitle = QStringLiteral("Plotar");

// The box's choice as a filter: its item datum, 0 for its "All" entry or no choice.
std::int32_t FilterChoice(const ComboBox& box)
{
    // No choice and the "All" entry both give 0, so the callers need not tell them apart.
    return box.listIndex() >= 0 ? box.itemData(box.listIndex()) : 0;
}

}  // namespace

// Places the controls in twips, measured within the button bar. Update and Delete start disabled:
// grdDataGrid_Change enables the first, grdDataGrid_SelChange the second once a row that can be
// deleted is selected. The two lists stay hidden until showPick opens them under a cell.
AircraftControls::AircraftControls()
{
    cmbUnitRole.move(60, 300, 1900, 330);
    cmbAirforce.move(2040, 300, 1900, 330);
    cmdAdd.move(4260, 255, 1080, 375);
    cmdUpdate.move(5400, 255, 1080, 375);
    cmdDelete.move(6540, 255, 1080, 375);
    cmdClose.move(7680, 255, 1080, 375);
    cmdUpdate.setEnabled(false);
    cmdDelete.setEnabled(false);
    theFamList.hide();
    theAllyList.hide();
}

FrmAircraft::FrmAircraft(App& app, QWidget* parent) : CatalogueWindow(app, parent)
{
    setObjectName(QStringLiteral("frmAircraft"));
    setWindowTitle(QStringLiteral("Aircrafts"));

    std::vector<DataGridColumn> columns(kAircraftColumnCount);
    const auto col = [&](int c, const char* caption, double width, bool locked = false, bool hidden = false) {
        columns[std::size_t(c)] = {QLatin1String(caption), width, locked, hidden, false, {}, AircraftField(c)};
    };
    col(kAcColID, "A/C ID", 720, true);
    col(kAcColShortName, "A/C Filename", 1500, true);
    col(kAcColLongName, "Descriptive Name", 2700);
    // The names are chosen from their pick lists, never typed.
    col(kAcColFamilyName, "Family", 960, true);
    col(kAcColFamily, "F. ID", -1, false, true);
    col(kAcColAllegianceName, "Allegiance", 1080, true);
    col(kAcColAllegiance, "A. ID", -1, false, true);
    col(kAcColGun, "Gun", 720);
    col(kAcColCannon, "Cannon", 720);
    col(kAcColRockets, "Rockets", 720);
    col(kAcColBombs, "Bombs", 720);
    // The names come from the joined tables; the grid writes the ids beside them.
    columns[kAcColFamilyName].field.clear();
    columns[kAcColAllegianceName].field.clear();
    columns[kAcColFamilyName].button = true;
    columns[kAcColAllegianceName].button = true;
    // The browse button of the new unit's folder name.
    columns[kAcColShortName].button = true;
    columns[kAcColShortName].buttonOnNewRowOnly = true;
    grid_.setColumns(std::move(columns));
    grid_.setBaseTable(QStringLiteral("Aircraft"), QStringLiteral("AcID"), kAcColID);
    grid_.setAllowUpdate(true);
    grid_.setAllowAddNew(true);
    grid_.setBufferRows(true);

    build();
    wiring_ += c_.cmbUnitRole.onClick([this] { cmbUnitRole_Click(); });
    wiring_ += c_.cmbAirforce.onClick([this] { cmbAirforce_Click(); });
    wiring_ += c_.cmdAdd.onClick([this] { cmdAdd_Click(); });
    wiring_ += c_.cmdUpdate.onClick([this] { cmdUpdate_Click(); });
    wiring_ += c_.cmdDelete.onClick([this] { cmdDelete_Click(); });
    wiring_ += c_.cmdClose.onClick([this] { cmdClose_Click(); });
    wiring_ += c_.theFamList.onMouseUp([this](const MouseEventArgs&) { theFamList_MouseUp(); });
    wiring_ += c_.theAllyList.onMouseUp([this](const MouseEventArgs&) { theAllyList_MouseUp(); });
    wiring_ += grid_.onReposition([this] { datPrimaryRS_Reposition(); });
    wiring_ += grid_.onClick([this] { grdDataGrid_Click(); });
    wiring_ += grid_.onChange([this] { grdDataGrid_Change(); });
    wiring_ += grid_.onAfterColUpdate([this](int c) { ValidateACColumn(c); });
    wiring_ += grid_.onBeforeUpdate([this](bool& cancel) { grdDataGrid_BeforeUpdate(cancel); });
    wiring_ += grid_.onAfterUpdate([this] { grdDataGrid_AfterUpdate(); });
    wiring_ += grid_.onRowColChange([this](int, int) { grdDataGrid_RowColChange(); });
    wiring_ += grid_.onSelChange([this] { grdDataGrid_SelChange(); });
    wiring_ += grid_.onHeadClick([this](int c) { grdDataGrid_HeadClick(c); });
    wiring_ += grid_.onButtonClick([this](int c) { grdDataGrid_ButtonClick(c); });
    wiring_ += grid_.onKeyDown([this](const KeyEventArgs& e) { grdDataGrid_KeyDown(e); });
}

FrmAircraft::~FrmAircraft()
{
    teardown();
}

// Makes the widgets that show the models in c_ and grid_. They are children of this window or of
// its bar, and the destructor deletes them by hand while those members still exist.
void FrmAircraft::build()
{
    view_ = new DataGridView(grid_, this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("picButtons"));
    MakeFixedLabel(QStringLiteral("Show Family"), bar)->setGeometry(TwipsToPixels(60), TwipsToPixels(30), TwipsToPixels(1900), TwipsToPixels(255));
    MakeFixedLabel(QStringLiteral("Show Allegiance"), bar)
        ->setGeometry(TwipsToPixels(2040), TwipsToPixels(30), TwipsToPixels(1900), TwipsToPixels(255));
    new ComboWidget(c_.cmbUnitRole, bar);
    new ComboWidget(c_.cmbAirforce, bar);
    addButton_ = BindButton(c_.cmdAdd, bar);
    // Qt sends drag events only to a widget that accepts drops; eventFilter then handles them for
    // the button.
    addButton_->setAcceptDrops(true);
    addButton_->installEventFilter(this);
    BindButton(c_.cmdUpdate, bar);
    BindButton(c_.cmdDelete, bar);
    BindButton(c_.cmdClose, bar);
    famPick_ = new PickList(c_.theFamList, nullptr, this);
    allyPick_ = new PickList(c_.theAllyList, nullptr, this);
}

void FrmAircraft::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Form_Resize: the grid takes the height above the button bar.
    const int bar = TwipsToPixels(kBarHeight);
    // The bar is found by the object name build gave it, so the two names must match.
    if (auto* buttons = findChild<QWidget*>(QStringLiteral("picButtons"), Qt::FindDirectChildrenOnly))
        buttons->setGeometry(0, height() - bar, width(), bar);
    // A window lower than the bar and the gap gives the grid a height of 0 and not a negative one.
    view_->setGeometry(0, 0, width(), std::max(0, height() - bar - TwipsToPixels(kGridGap)));
}

void FrmAircraft::Form_Load()
{
    auto& v = app_.vars;
    v.gAircraftChanged = false;
    ShowStatus(app_, QString(), kButtonText);
    sortBase_ = AircraftSortBase(AircraftRecordSource({}));
    try {
        FillListFromSQL(app_, c_.cmbUnitRole, QStringLiteral("SELECT UnitRole,Family FROM tblFamily"));
        FillListFromSQL(app_, c_.cmbAirforce, QStringLiteral("SELECT AirforceName,Allegiance FROM tblAllegiance"));
        // The pick lists offer the same families and allegiances.
        FillListFromSQL(app_, c_.theFamList, QStringLiteral("SELECT UnitRole,Family FROM tblFamily"));
        FillListFromSQL(app_, c_.theAllyList, QStringLiteral("SELECT AirforceName,Allegiance FROM tblAllegiance"));
    } catch (const CatalogueError& e) {
        grid_.dataError(QString::fromStdString(e.what()));
    }
    c_.cmbUnitRole.addItem(QStringLiteral("All Families"), 0);
    c_.cmbAirforce.addItem(QStringLiteral("All Allegiances"), 0);
    {
        // Choosing "All" shows what the grid shows already: no filter runs.
        const GateGuard quiet(app_.gates.gEventsOn, false);
        c_.cmbUnitRole.setListIndex(c_.cmbUnitRole.count() - 1);
        c_.cmbAirforce.setListIndex(c_.cmbAirforce.count() - 1);
    }
    const RecordSource all = AircraftRecordSource({});
    grid_.setRecordSource(all);
    grid_.requery();
    // The window opens on its first record, as a data control does.
    if (grid_.recordCount() > 0)
        grid_.setCurrentCell(0, 0);
    setLoaded();
    v.gAircraftWinOpen = true;
    ApplyMenuRules(app_);
}

void FrmAircraft::unload()
{
    famPick_->dismiss();
    allyPick_->dismiss();
    ShowStatus(app_, QString(), kButtonText);
    auto& v = app_.vars;
    if (v.gAircraftChanged) {
        RefillAircraftBox(app_);
        showPilotsAircraft();
    }
    v.gAircraftChanged = false;
    v.gAircraftWinOpen = false;
    ApplyMenuRules(app_);
}

void FrmAircraft::showPilotsAircraft()
{
    // The refill chose nothing; the pilot on the Formations page goes on showing its unit, and
    // choosing it here is no edit of the pilot.
    auto& f = app_.frm;
    const auto& v = app_.vars;
    if (f.lstPilotName.listIndex() < 0 || v.gCurGroup < 0 || v.gCurGroup >= kGroupSlots || v.gCurPilot < 0
        || v.gCurPilot >= kPilotSlots)
        return;
    const std::int16_t type = app_.mission.PilotRec[std::size_t(v.gCurGroup)][std::size_t(v.gCurPilot)].PilotACType;
    if (type == kUnset)
        return;
    const GateGuard quiet(app_.gates.gEventsOn, false);
    f.cmbMovingType.setListIndex(FindAircraftIndex(app_, type));
}

AircraftFilter FrmAircraft::filter() const
{
    return {FilterChoice(c_.cmbUnitRole), FilterChoice(c_.cmbAirforce)};
}

void FrmAircraft::FilterAircraftList()
{
    if (!app_.gates.gEventsOn)
        return;
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
    if (!grid_.writePending())
        return;
    const RecordSource source = AircraftRecordSource(filter());
    grid_.setRecordSource(source);
    grid_.requery();
    sortBase_ = AircraftSortBase(source);
}

void FrmAircraft::cmbUnitRole_Click()
{
    FilterAircraftList();
}

void FrmAircraft::cmbAirforce_Click()
{
    FilterAircraftList();
}

void FrmAircraft::grdDataGrid_HeadClick(int col)
{
    if (!grid_.writePending())
        return;
    const RecordSource ordered = AircraftOrderedBy(sortBase_, col);
    grid_.setRecordSource(ordered);
    grid_.requery();
}

// The id and the folder name can be typed only on the new row; datPrimaryRS_Reposition locks them
// again on an existing record.
void FrmAircraft::LockKeyColumns(bool lock)
{
    grid_.setLocked(kAcColID, lock);
    grid_.setLocked(kAcColShortName, lock);
}

void FrmAircraft::ValidateACColumn(int col)
{
    ShowStatus(app_, QString(), kButtonText);
    const int row = grid_.row();
    const QVariant typed = grid_.value(row, col);
    switch (col) {
    case kAcColID: {
        std::int32_t id = 0;
        std::optional<Refusal> refusal;
        try {
            refusal = CheckNewAcID(app_, typed.toString(), id);
        } catch (const CatalogueError& e) {
            refusal = Refusal{QString::fromStdString(e.what()), kAppTitle};
        }
        if (refusal) {
            ShowRefusal(app_, *refusal);
            grid_.cancelCellEdit();
        } else {
            grid_.setValue(row, col, id);
        }
        app_.vars.gAircraftChanged = true;
        break;
    }
    case kAcColShortName:
        if (const auto refusal = CheckShortName(typed.toString())) {
            ShowRefusal(app_, *refusal);
            grid_.cancelCellEdit();
            break;
        }
        if (grid_.value(row, kAcColLongName).toString().isEmpty())
            grid_.setValue(row, kAcColLongName, typed);
        app_.vars.gAircraftChanged = true;
        cmdUpdate_Click();
        if (!grid_.isDataChanged() && grid_.row() >= 0) {
            // The write reads the rows again, which ends the cell edit and its move: the user
            // goes on typing in the next cell of the same row, in this window.
            grid_.setCurrentCell(grid_.row(), kAcColLongName);
            if (view_)
                view_->setFocus();
        }
        break;
    case kAcColGun:
    case kAcColCannon:
    case kAcColRockets:
    case kAcColBombs: {
        std::int32_t load = 0;
        if (const auto refusal = CheckLoad(grid_.column(col).caption, typed, load)) {
            ShowRefusal(app_, *refusal);
            grid_.cancelCellEdit();
        } else {
            grid_.setValue(row, col, load);
        }
        break;
    }
    default:
        break;
    }
}

// The last check before a new row is written; an existing row passes straight through. Setting
// cancel stops the write and leaves the row pending. The id is checked before the folder name, so
// only one message appears at a time.
void FrmAircraft::grdDataGrid_BeforeUpdate(bool& cancel)
{
    const int row = grid_.writingRow();
    // Remembered for grdDataGrid_AfterUpdate, which has to know whether the row just written was
    // an insertion.
    inserting_ = grid_.isNewRow(row);
    if (!inserting_)
        return;
    // A new unit takes the filter's family and allegiance unless it was given its own.
    const AircraftFilter f = filter();
    grid_.setValue(row, kAcColFamily, NewUnitChoice(grid_.value(row, kAcColFamily), f.family));
    grid_.setValue(row, kAcColAllegiance, NewUnitChoice(grid_.value(row, kAcColAllegiance), f.allegiance));
    if (grid_.value(row, kAcColID).toString().isEmpty()) {
        app_.ports.messages->ask(QStringLiteral("You must enter an unique ID first before entering any data"), kAppTitle,
                                 MsgButtons::Ok, MsgIcon::None);
        cancel = true;
    } else if (const auto refusal = CheckShortName(grid_.value(row, kAcColShortName).toString())) {
        app_.ports.messages->ask(refusal->text + QStringLiteral(", or press Esc to give up the new unit"),
                                 refusal->title, MsgButtons::Ok, refusal->icon);
        cancel = true;
    }
    // A cancelled insertion must not be counted as a new unit by a later write.
    if (cancel)
        inserting_ = false;
}

void FrmAircraft::grdDataGrid_AfterUpdate()
{
    c_.cmdUpdate.setEnabled(false);
    // A new unit is one more for the editing window's aircraft box.
    if (inserting_)
        app_.vars.gAircraftChanged = true;
    inserting_ = false;
}

void FrmAircraft::cmdUpdate_Click()
{
    if (!grid_.isDataChanged())
        return;
    if (!grid_.update(grid_.row(), false) && !grid_.lastWriteError().isEmpty()) {
        app_.ports.messages->ask(QStringLiteral("Unable to update Aircraft Record\nError Message [") +
                                     grid_.lastWriteError() + QStringLiteral("]\nErrror Number [") +
                                     QString::number(grid_.lastWriteNumber()) + QLatin1Char(']'),
                                 QStringLiteral("Aircraft Record Update Error"), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void FrmAircraft::grdDataGrid_Change()
{
    c_.cmdUpdate.setEnabled(true);
}

// Keeps the user in the id column of a new row until it has an id. The move back cannot repeat the
// message, since the test fails once the column is the id's.
void FrmAircraft::grdDataGrid_RowColChange()
{
    const int row = grid_.row();
    if (!grid_.isNewRow(row))
        return;
    if (grid_.value(row, kAcColID).toString().isEmpty() && grid_.col() != kAcColID) {
        app_.ports.messages->ask(QStringLiteral("You must enter an unique ID first before entering any data"), kAppTitle,
                                 MsgButtons::Ok, MsgIcon::None);
        if (view_)
            view_->setFocus();
        grid_.setCol(kAcColID);
    }
}

// Selected rows without a valid key are left out, as they have no stored record to delete.
std::vector<AircraftRow> FrmAircraft::rowsToDelete() const
{
    std::vector<AircraftRow> rows;
    for (int r : grid_.selectedRows())
        if (grid_.key(r).isValid())
            rows.push_back({std::int32_t(grid_.key(r).toLongLong()), grid_.value(r, kAcColShortName).toString()});
    return rows;
}

void FrmAircraft::grdDataGrid_SelChange()
{
    c_.cmdDelete.setEnabled(!rowsToDelete().empty());
}

void FrmAircraft::cmdDelete_Click()
{
    const std::vector<AircraftRow> rows = rowsToDelete();
    if (rows.empty())
        return;
    std::vector<int> positions = grid_.selectedRows();
    if (!grid_.writePending())
        return;
    if (!DeleteAircraft(app_, rows))
        return;
    // The record after the first one deleted becomes current, or the last when none follows.
    const int first = *std::min_element(positions.begin(), positions.end());
    const int col = std::max(grid_.col(), 0);
    grid_.clearSelection();
    grid_.requery();
    if (grid_.recordCount() > 0)
        grid_.setCurrentCell(std::min(first, grid_.recordCount() - 1), col);
    c_.cmdDelete.setEnabled(false);
}

void FrmAircraft::cmdClose_Click()
{
    CloseChildWindow(this);
}

void FrmAircraft::datPrimaryRS_Reposition()
{
    const int row = grid_.row();
    const bool onNewRow = grid_.isNewRow(row);
    LockKeyColumns(!onNewRow);
    // The new row has no record position; the status line counts from 1.
    const int n = onNewRow || row < 0 ? 0 : row + 1;
    // Row 0 shows as "Record: 1" and row 4 as "Record: 5"; the new row, or no row, shows "Record:
    // 0".
    ShowStatus(app_, QStringLiteral("Record: %1").arg(n), kButtonText);
}

void FrmAircraft::grdDataGrid_Click()
{
    PlaySoundFx(app_, app_.vars.gSndClick);
}

void FrmAircraft::grdDataGrid_KeyDown(const KeyEventArgs& e)
{
    // While a cell is being edited, Delete and Escape belong to its text.
    if (grid_.editActive())
        return;
    // Key 46 is Delete and counts only without Shift, Ctrl or Alt; key 27 is Escape.
    if (e.keyCode == 46 && e.shift == 0) {
        // The grid's own deletion is Delete's, question and all.
        cmdDelete_Click();
    } else if (e.keyCode == 27) {
        // Escape gives up the row's changes; on a pick column it moves on to the next column.
        const int col = grid_.col();
        grid_.setDataChanged(false);
        c_.cmdUpdate.setEnabled(false);
        // The column after a pick column is its hidden id, so the step is two columns there and
        // one if the next column is visible.
        if (col == kAcColFamilyName || col == kAcColAllegianceName)
            grid_.setCol(col + 1 < grid_.columns() && !grid_.column(col + 1).hidden ? col + 1 : col + 2);
    }
}

}  // namespace plotar
