#pragma once
// The data-bound grid of the catalogue windows, the unit-offsets window and the mission-summary
// browser: a record source (a statement with bound values, read through a QSqlQueryModel on the
// catalogue's connection), its columns by position with their captions, widths, locks, hidden
// state, number format and cell button, the current row and column, the selected rows and the
// grid's events. This part has no widget: DataGridView shows it, and a user's action on the view
// comes in through the user* entry points (or the shared selection model), so the handlers run
// the same way with and without a window.
//
// An editable grid names the base table behind its record source and the column holding each
// row's key; DataGridWriter stores its edits there. A grid may show an empty new row after its
// records, whose edits become a new record of the base table. Edits are written after each cell,
// or, for a grid that buffers its rows, when the row is left or code writes it; a buffered row
// whose write fails keeps its edits and stays current. A data error (a statement that fails, a
// value that is not a number) shows "Data error event hit err:" with the error's text and the
// grid goes on with the rows it has.

#include "controls/handler.h"
#include "frame/datagridwriter.h"
#include "state/app.h"
#include "state/services.h"

#include <QItemSelectionModel>
#include <QSqlQueryModel>

#include <map>
#include <optional>
#include <vector>

namespace plotar {

// One column of the grid; column i shows field i of the record source.
struct DataGridColumn {
    QString caption;       // the header; empty shows the field's name
    double width = -1;     // twips; below 0 leaves the view's own width
    bool locked = false;   // the user cannot edit it
    bool hidden = false;
    bool button = false;   // the current cell shows a button that raises the cell-button event
    QString numberFormat;  // a fixed number format ("0.0"); also makes typed values numbers
    QString field;         // the base table's field an edit of the column writes; empty writes none
    bool buttonOnNewRowOnly = false;  // the button shows on the new row alone
    bool single = false;  // holds single-precision numbers: shown with the digits a single has
};

// The text a data error shows, before the error's own text.
inline constexpr char kDataErrorPrefix[] = "Data error event hit err:";

class DataGrid : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit DataGrid(App& app, QObject* parent = nullptr);
    ~DataGrid() override;

    // The record source and reading it. requery() runs the statement again; the current cell and
    // the selected rows stay on the same rows (by key when a key column is set), quietly. On a
    // failure the error is shown and the grid keeps the rows it had; false then.
    void setRecordSource(const QString& sql, const QVariantList& bindings = {});
    void setRecordSource(const RecordSource& source) { setRecordSource(source.sql, source.bindings); }
    bool requery();
    // The records read, without the new row.
    int recordCount() const { return QSqlQueryModel::rowCount(); }

    // Where edits and deletions go: the table behind the record source, its key field and the
    // column of the record source that holds it.
    void setBaseTable(const QString& table, const QString& keyField, int keyColumn);
    void setAllowUpdate(bool on) { allowUpdate_ = on; }
    // An empty row after the records; its edits are inserted into the base table.
    void setAllowAddNew(bool on);
    bool isNewRow(int row) const { return allowAddNew_ && row == recordCount(); }
    // The new row's position, -1 without one.
    int newRow() const { return allowAddNew_ ? recordCount() : -1; }
    // Edits wait in the row until the row is left or code writes it, and a failed write keeps them.
    void setBufferRows(bool on) { bufferRows_ = on; }

    // Columns by position, as many as the record source has fields (or set before it is read).
    int columns() const { return int(columns_.size()); }
    DataGridColumn& column(int col);
    const DataGridColumn& column(int col) const;
    void setColumns(std::vector<DataGridColumn> columns);
    void setCaption(int col, const QString& caption);
    void setLocked(int col, bool locked);
    QString fieldName(int col) const;

    // A cell's value: the edit not yet written when there is one, else the value read.
    QVariant value(int row, int col) const;
    // Whether the cell shows its button now: the current cell of a button column.
    bool hasCellButton(int row, int col) const;
    // The row's key, invalid without a key column or row (and on the new row).
    QVariant key(int row) const;
    int rowOfKey(const QVariant& key) const;

    // The current cell; -1 for none. Setting it from code runs the current-cell event when it
    // changes, as a user's move does.
    int row() const { return row_; }
    int col() const { return col_; }
    void setCurrentCell(int row, int col);
    void setCol(int col) { setCurrentCell(row_, col); }

    // The selected rows, in the order they were selected. Code changes them quietly; a user's
    // selection runs the selection event.
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int>& rows);
    void deselectRow(int row);
    void clearSelection();
    QItemSelectionModel* selectionModel() const { return selection_; }

    // Code edits of the current row's buffer. dataChanged() is the changed-data flag: an edit not
    // yet written; clearing it drops the edits. update() writes the row's edits by key, or inserts
    // the new row's (row about to be written, row written), and then the written row is current
    // when it was; false on a failure or when the row-about-to-be-written event cancels, which
    // drops the edits unless rows are buffered. A failed write is shown as a data error unless
    // the caller reports it itself from lastWriteError(). During the row-about-to-be-written event
    // writingRow() is the row.
    bool setValue(int row, int col, const QVariant& value);
    bool isDataChanged() const { return !edits_.empty(); }
    void setDataChanged(bool changed);
    bool update(int row, bool report = true);
    // Writes the current row's edits when there are any, as leaving the row would; false when
    // that fails.
    bool writePending();
    const QString& lastWriteError() const { return writeError_; }
    int lastWriteNumber() const { return writeNumber_; }
    int writingRow() const { return writing_; }
    // In the cell event: gives up the edit of the cell just ended; the row's other edits stay.
    void cancelCellEdit();
    // Deletes rows from the base table by key, all or none, then reads the rows again.
    bool deleteRows(const std::vector<int>& rows);
    // Whether a cell editor is open in the view (the view reports it).
    bool editActive() const { return editActive_; }

    // A user's actions, as the view reports them.
    bool userEdit(int row, int col, const QVariant& value);
    void userTyping() const { change_(); }
    void userHeadClick(int col) const { headClick_(col); }
    void userButtonClick(int col) const { buttonClick_(col); }
    void userKeyDown(const KeyEventArgs& e) const { keyDown_(e); }
    void userMouseDown(const MouseEventArgs& e) const { mouseDown_(e); }
    void userMouseMove(const MouseEventArgs& e) const { mouseMove_(e); }
    void userClick() const { click_(); }
    void userDoubleClick() const { doubleClick_(); }
    // A selection gesture with the mouse on the record selectors: the selection event runs once,
    // at its end, also when the rows chosen were selected already.
    void beginUserSelection();
    void endUserSelection();
    void setEditActive(bool on) { editActive_ = on; }

    // The events, one handler each.
    [[nodiscard]] Connection onChange(std::function<void()> h) { return change_.connect(name("Change"), std::move(h)); }
    [[nodiscard]] Connection onAfterColUpdate(std::function<void(int col)> h) { return afterColUpdate_.connect(name("AfterColUpdate"), std::move(h)); }
    [[nodiscard]] Connection onBeforeUpdate(std::function<void(bool& cancel)> h) { return beforeUpdate_.connect(name("BeforeUpdate"), std::move(h)); }
    [[nodiscard]] Connection onAfterUpdate(std::function<void()> h) { return afterUpdate_.connect(name("AfterUpdate"), std::move(h)); }
    [[nodiscard]] Connection onRowColChange(std::function<void(int lastRow, int lastCol)> h) { return rowColChange_.connect(name("RowColChange"), std::move(h)); }
    [[nodiscard]] Connection onSelChange(std::function<void()> h) { return selChange_.connect(name("SelChange"), std::move(h)); }
    [[nodiscard]] Connection onHeadClick(std::function<void(int col)> h) { return headClick_.connect(name("HeadClick"), std::move(h)); }
    [[nodiscard]] Connection onButtonClick(std::function<void(int col)> h) { return buttonClick_.connect(name("ButtonClick"), std::move(h)); }
    [[nodiscard]] Connection onKeyDown(std::function<void(const KeyEventArgs&)> h) { return keyDown_.connect(name("KeyDown"), std::move(h)); }
    [[nodiscard]] Connection onMouseDown(std::function<void(const MouseEventArgs&)> h) { return mouseDown_.connect(name("MouseDown"), std::move(h)); }
    [[nodiscard]] Connection onMouseMove(std::function<void(const MouseEventArgs&)> h) { return mouseMove_.connect(name("MouseMove"), std::move(h)); }
    [[nodiscard]] Connection onClick(std::function<void()> h) { return click_.connect(name("Click"), std::move(h)); }
    [[nodiscard]] Connection onDoubleClick(std::function<void()> h) { return doubleClick_.connect(name("DblClick"), std::move(h)); }
    // The current record moved: another row became current, or the rows were read again.
    [[nodiscard]] Connection onReposition(std::function<void()> h) { return reposition_.connect(name("Reposition"), std::move(h)); }

    // Shows a data error and lets the grid go on.
    void dataError(const QString& text) const;

    // The model the view shows.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;

private:
    QString name(const char* event) const { return objectName() + QLatin1Char('.') + QLatin1String(event); }
    bool writable(int col) const;
    bool reread(const std::optional<QVariant>& currentKey);
    QVariant stored(int row, int col) const;
    void currentMoved(const QModelIndex& current);
    void selectionMoved();
    void select(const std::vector<int>& rows, QItemSelectionModel::SelectionFlags how);
    void dropEdits();

    App& app_;
    QString sql_;
    QVariantList bindings_;
    DataGridWriter writer_;
    int keyColumn_ = -1;
    bool allowUpdate_ = false;
    bool allowAddNew_ = false;
    bool bufferRows_ = false;
    int writing_ = -1;
    QString writeError_;
    int writeNumber_ = 0;
    // The cell whose edit the cell event is running for, and what it held before.
    std::pair<int, int> lastEdit_{-1, -1};
    std::optional<QVariant> beforeLastEdit_;
    std::vector<DataGridColumn> columns_;
    QItemSelectionModel* selection_;
    std::vector<int> selectOrder_;
    std::map<std::pair<int, int>, QVariant> edits_;
    int row_ = -1, col_ = -1;
    int quiet_ = 0;  // code is changing the selection or the current cell
    bool gesture_ = false;
    bool editActive_ = false;

    Handler<> change_;
    Handler<int> afterColUpdate_;
    Handler<bool&> beforeUpdate_;
    Handler<> afterUpdate_;
    Handler<int, int> rowColChange_;
    Handler<> selChange_;
    Handler<int> headClick_;
    Handler<int> buttonClick_;
    Handler<const KeyEventArgs&> keyDown_;
    Handler<const MouseEventArgs&> mouseDown_;
    Handler<const MouseEventArgs&> mouseMove_;
    Handler<> click_;
    Handler<> doubleClick_;
    Handler<> reposition_;
};

}  // namespace plotar
