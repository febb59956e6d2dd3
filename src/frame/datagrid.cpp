#include "frame/datagrid.h"

#include "state/catalogue.h"
#include "state/numbers.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <set>

namespace plotar {

namespace {

// A typed number in the C locale: blanks around it are allowed, nothing else.
std::optional<double> StrictNumber(const QVariant& value)
{
    // Numbers pass as they are; other values are read as text, so " 2.5 " gives 2.5 and an empty
    // text gives no number.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ||
        value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return value.toDouble();
    bool ok = false;
    const double d = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

QString ErrorText(const QSqlError& e)
{
    const QString text = e.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

}  // namespace

DataGrid::DataGrid(App& app, QObject* parent)
    : QSqlQueryModel(parent), app_(app), writer_(app.db), selection_(new QItemSelectionModel(this, this))
{
    connect(selection_, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { currentMoved(current); });
    connect(selection_, &QItemSelectionModel::selectionChanged, this, [this] { selectionMoved(); });
}

DataGrid::~DataGrid() = default;

void DataGrid::setRecordSource(const QString& sql, const QVariantList& bindings)
{
    sql_ = sql;
    bindings_ = bindings;
}

bool DataGrid::requery()
{
    return reread(std::nullopt);
}

bool DataGrid::reread(const std::optional<QVariant>& wanted)
{
    QSqlQuery q(app_.db.gDB());
    if (!q.prepare(sql_)) {
        dataError(ErrorText(q.lastError()));
        return false;
    }
    for (int i = 0; i < bindings_.size(); ++i)
        q.bindValue(i, bindings_[i]);
    if (!q.exec()) {
        dataError(ErrorText(q.lastError()));
        return false;
    }

    // The place, to be found again among the new rows; the new row stays the new row.
    const bool onNewRow = !wanted && isNewRow(row_);
    const QVariant currentKey = wanted ? *wanted : key(row_);
    const int oldRow = row_;
    std::vector<QVariant> selectedKeys;
    std::vector<int> selectedPositions = selectOrder_;
    for (int r : selectOrder_)
        selectedKeys.push_back(key(r));

    ++quiet_;
    edits_.clear();
    setQuery(std::move(q));
    while (canFetchMore())
        fetchMore();
    const QSqlError error = lastError();
    if (int(columns_.size()) < record().count())
        columns_.resize(std::size_t(record().count()));

    const auto find = [&](const QVariant& k, int position) {
        if (keyColumn_ >= 0)
            return k.isValid() ? rowOfKey(k) : -1;
        return position < rowCount() ? position : -1;
    };
    std::vector<int> again;
    for (std::size_t i = 0; i < selectedPositions.size(); ++i) {
        const int r = find(i < selectedKeys.size() ? selectedKeys[i] : QVariant(), selectedPositions[i]);
        if (r >= 0)
            again.push_back(r);
    }
    select(again, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selectOrder_ = again;
    const int found = oldRow < 0 ? -1 : onNewRow ? newRow() : find(currentKey, oldRow);
    const int lastRow = row_, lastCol = col_;
    row_ = -1;
    if (found >= 0)
        selection_->setCurrentIndex(index(found, std::max(col_, 0)), QItemSelectionModel::NoUpdate);
    row_ = found;
    if (found < 0)
        col_ = lastCol;
    --quiet_;

    if (error.isValid()) {
        dataError(ErrorText(error));
        return false;
    }
    if (row_ != lastRow)
        rowColChange_(lastRow, lastCol);
    reposition_();
    return true;
}

void DataGrid::setAllowAddNew(bool on)
{
    if (allowAddNew_ == on)
        return;
    beginResetModel();
    allowAddNew_ = on;
    endResetModel();
}

int DataGrid::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return QSqlQueryModel::rowCount() + (allowAddNew_ ? 1 : 0);
}

QVariant DataGrid::stored(int row, int col) const
{
    if (row < 0 || row >= recordCount())
        return {};
    return QSqlQueryModel::data(index(row, col), Qt::EditRole);
}

bool DataGrid::hasCellButton(int row, int col) const
{
    if (col < 0 || col >= int(columns_.size()) || row < 0 || row != row_ || col != col_)
        return false;
    const DataGridColumn& c = columns_[std::size_t(col)];
    return c.button && (!c.buttonOnNewRowOnly || isNewRow(row));
}

void DataGrid::setBaseTable(const QString& table, const QString& keyField, int keyColumn)
{
    writer_.setTable(table, keyField);
    keyColumn_ = keyColumn;
}

// Grows the list on demand, so columns can be set up before the first read. Growing can invalidate
// references handed out earlier.
DataGridColumn& DataGrid::column(int col)
{
    if (col >= int(columns_.size()))
        columns_.resize(std::size_t(col + 1));
    return columns_.at(std::size_t(col));
}

const DataGridColumn& DataGrid::column(int col) const
{
    return columns_.at(std::size_t(col));
}

void DataGrid::setColumns(std::vector<DataGridColumn> columns)
{
    columns_ = std::move(columns);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DataGrid::setCaption(int col, const QString& caption)
{
    column(col).caption = caption;
    if (col < columnCount())
        emit headerDataChanged(Qt::Horizontal, col, col);
}

void DataGrid::setLocked(int col, bool locked)
{
    column(col).locked = locked;
    if (col < columnCount() && rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

QString DataGrid::fieldName(int col) const
{
    return record().fieldName(col);
}

QVariant DataGrid::value(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    const auto edit = edits_.find({row, col});
    if (edit != edits_.end())
        return edit->second;
    return stored(row, col);
}

QVariant DataGrid::key(int row) const
{
    if (keyColumn_ < 0)
        return {};
    return stored(row, keyColumn_);
}

int DataGrid::rowOfKey(const QVariant& k) const
{
    if (keyColumn_ < 0 || !k.isValid())
        return -1;
    for (int r = 0; r < recordCount(); ++r)
        if (key(r) == k)
            return r;
    return -1;
}

// A cell outside the grid means no current row, though col_ still takes the column passed. That
// case raises the cell event itself, as quiet_ silences currentMoved; a valid cell leaves the rest
// to currentMoved.
void DataGrid::setCurrentCell(int row, int col)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) {
        if (row_ < 0 && col_ == col)
            return;
        const int lastRow = row_, lastCol = col_;
        {
            ++quiet_;
            selection_->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            --quiet_;
        }
        row_ = -1;
        col_ = col;
        rowColChange_(lastRow, lastCol);
        return;
    }
    selection_->setCurrentIndex(index(row, col), QItemSelectionModel::NoUpdate);
}

void DataGrid::currentMoved(const QModelIndex& current)
{
    if (quiet_ > 0)
        return;
    const int lastRow = row_, lastCol = col_;
    row_ = current.isValid() ? current.row() : -1;
    col_ = current.isValid() ? current.column() : col_;
    if (row_ == lastRow && col_ == lastCol)
        return;
    // Moving to another row leaves an edit of the row before unwritten; the grid writes it first.
    if (lastRow >= 0 && row_ != lastRow && isDataChanged()) {
        if (!update(lastRow) && bufferRows_ && isDataChanged()) {
            // The row keeps its edits and stays current until they are stored or given up.
            ++quiet_;
            selection_->setCurrentIndex(index(lastRow, std::max(lastCol, 0)), QItemSelectionModel::NoUpdate);
            --quiet_;
            row_ = lastRow;
            col_ = lastCol;
            return;
        }
    }
    rowColChange_(lastRow, lastCol);
    if (row_ != lastRow)
        reposition_();
}

std::vector<int> DataGrid::selectedRows() const
{
    return selectOrder_;
}

void DataGrid::selectionMoved()
{
    // Keep the order of selection: rows still selected keep their place, new ones come last.
    std::set<int> now;
    for (const QModelIndex& i : selection_->selectedRows())
        now.insert(i.row());
    std::vector<int> order;
    // erase returns 1 for a row still selected and removes it, so only new rows remain, ascending:
    // {5, 2} with 2, 5, 7 and 9 selected gives {5, 2, 7, 9}.
    for (int r : selectOrder_)
        if (now.erase(r))
            order.push_back(r);
    order.insert(order.end(), now.begin(), now.end());
    selectOrder_ = std::move(order);
    if (quiet_ == 0 && !gesture_)
        selChange_();
}

void DataGrid::select(const std::vector<int>& rows, QItemSelectionModel::SelectionFlags how)
{
    // A counter and not a flag, so that a call from within requery does not end its quiet early.
    ++quiet_;
    for (int r : rows)
        if (r >= 0 && r < rowCount())
            selection_->select(index(r, 0), how);
    --quiet_;
}

void DataGrid::selectRows(const std::vector<int>& rows)
{
    select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DataGrid::deselectRow(int row)
{
    select({row}, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void DataGrid::clearSelection()
{
    ++quiet_;
    selection_->clearSelection();
    --quiet_;
}

void DataGrid::beginUserSelection()
{
    gesture_ = true;
}

void DataGrid::endUserSelection()
{
    if (!gesture_)
        return;
    gesture_ = false;
    selChange_();
}

bool DataGrid::writable(int col) const
{
    return allowUpdate_ && col >= 0 && col < int(columns_.size()) && !columns_[std::size_t(col)].locked;
}

// Checks neither locks nor number formats, which bind only the user. Unwritten edits of other rows
// are discarded, not saved.
bool DataGrid::setValue(int row, int col, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return false;
    // One row is edited at a time, as a recordset edits its current record.
    for (auto it = edits_.begin(); it != edits_.end();)
        it = it->first.first != row ? edits_.erase(it) : std::next(it);
    edits_[{row, col}] = value;
    emit dataChanged(index(row, col), index(row, col));
    return true;
}

void DataGrid::dropEdits()
{
    if (edits_.empty())
        return;
    // Cleared before signalling, since a view that reads the cell again goes through value() and
    // must find the stored value.
    const auto changed = edits_;
    edits_.clear();
    for (const auto& [cell, value] : changed)
        emit dataChanged(index(cell.first, cell.second), index(cell.first, cell.second));
}

void DataGrid::setDataChanged(bool changed)
{
    if (!changed)
        dropEdits();
}

bool DataGrid::update(int row, bool report)
{
    writeError_.clear();
    writeNumber_ = 0;
    const auto fieldsOf = [&] {
        DataGridWriter::Fields fields;
        for (const auto& [cell, v] : edits_)
            if (cell.first == row && cell.second < int(columns_.size()) &&
                !columns_[std::size_t(cell.second)].field.isEmpty())
                fields.emplace_back(columns_[std::size_t(cell.second)].field, v);
        return fields;
    };
    if (fieldsOf().empty()) {
        // Only columns that write no field were edited: nothing to store.
        dropEdits();
        return true;
    }
    bool cancel = false;
    writing_ = row;
    beforeUpdate_(cancel);
    writing_ = -1;
    if (cancel) {
        if (!bufferRows_)
            dropEdits();
        return false;
    }
    QVariant k = key(row);
    if (!writer_.hasTable() || (!isNewRow(row) && !k.isValid())) {
        dropEdits();
        dataError(QStringLiteral("This grid cannot be changed."));
        return false;
    }
    try {
        if (isNewRow(row))
            k = writer_.insert(fieldsOf());
        else
            writer_.update(k, fieldsOf());
    } catch (const CatalogueError& e) {
        if (!bufferRows_)
            dropEdits();
        writeError_ = QString::fromStdString(e.what());
        writeNumber_ = e.number();
        if (report)
            dataError(writeError_);
        return false;
    }
    const bool wasCurrent = row == row_;
    dropEdits();
    afterUpdate_();
    // The computed columns show the stored values again; the written row stays current.
    reread(wasCurrent ? std::optional<QVariant>(k) : std::nullopt);
    return true;
}

bool DataGrid::writePending()
{
    return !isDataChanged() || update(row_);
}

void DataGrid::cancelCellEdit()
{
    if (lastEdit_.first < 0)
        return;
    if (beforeLastEdit_)
        edits_[lastEdit_] = *beforeLastEdit_;
    else
        edits_.erase(lastEdit_);
    emit dataChanged(index(lastEdit_.first, lastEdit_.second), index(lastEdit_.first, lastEdit_.second));
}

bool DataGrid::deleteRows(const std::vector<int>& rows)
{
    std::vector<QVariant> keys;
    for (int r : rows)
        if (key(r).isValid())
            keys.push_back(key(r));
    if (keys.empty())
        return false;
    if (!writer_.hasTable()) {
        dataError(QStringLiteral("This grid cannot be changed."));
        return false;
    }
    bool ok = true;
    QString error;
    try {
        writer_.remove(keys);
    } catch (const CatalogueError& e) {
        ok = false;
        error = QString::fromStdString(e.what());
    }
    clearSelection();
    selectOrder_.clear();
    requery();
    if (!ok)
        dataError(error);
    return ok;
}

bool DataGrid::userEdit(int row, int col, const QVariant& typed)
{
    if (!writable(col) || row < 0 || row >= rowCount())
        return false;
    QVariant v = typed;
    const QVariant was = stored(row, col);
    const bool number = !column(col).numberFormat.isEmpty() || was.typeId() == QMetaType::Double ||
                        was.typeId() == QMetaType::LongLong || was.typeId() == QMetaType::Int;
    if (number) {
        const auto n = StrictNumber(typed);
        if (!n) {
            dataError(QStringLiteral("\"%1\" is not a number.").arg(typed.toString()));
            return false;
        }
        v = *n;
    }
    const auto before = edits_.find({row, col});
    beforeLastEdit_ = before != edits_.end() ? std::optional<QVariant>(before->second) : std::nullopt;
    setValue(row, col, v);
    lastEdit_ = {row, col};
    afterColUpdate_(col);
    lastEdit_ = {-1, -1};
    if (!bufferRows_ && isDataChanged())
        update(row);
    return true;
}

void DataGrid::dataError(const QString& text) const
{
    app_.ports.messages->ask(QLatin1String(kDataErrorPrefix) + text, QStringLiteral("Plotar"), MsgButtons::Ok,
                             MsgIcon::None);
}

QVariant DataGrid::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid())
        return {};
    const int col = idx.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QVariant v = value(idx.row(), col);
        if (v.isNull())
            return QString();
        const QString& format = col < int(columns_.size()) ? columns_[std::size_t(col)].numberFormat : QString();
        if (!format.isEmpty()) {
            const auto n = StrictNumber(v);
            if (n)
                return FormatFixed(*n, format.toStdString());
        }
        if (col < int(columns_.size()) && columns_[std::size_t(col)].single && v.typeId() == QMetaType::Double)
            return ShortestText(float(v.toDouble()));
        if (role == Qt::EditRole || v.typeId() == QMetaType::Double)
            return v.typeId() == QMetaType::Double ? ShortestText(v.toDouble()) : v.toString();
        return v;
    }
    if (role == Qt::TextAlignmentRole) {
        const QVariant v = value(idx.row(), col);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

bool DataGrid::setData(const QModelIndex& idx, const QVariant& v, int role)
{
    if (!idx.isValid() || role != Qt::EditRole)
        return false;
    return userEdit(idx.row(), idx.column(), v);
}

Qt::ItemFlags DataGrid::flags(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the view opens no editor; userEdit checks writable() again for callers
    // without a view.
    if (writable(idx.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Record selectors: a blank button per row, a star on the new row.
        if (role != Qt::DisplayRole)
            return {};
        return isNewRow(section) ? QStringLiteral("*") : QString();
    }
    if (role != Qt::DisplayRole)
        return QSqlQueryModel::headerData(section, orientation, role);
    if (section < int(columns_.size()) && !columns_[std::size_t(section)].caption.isEmpty())
        return columns_[std::size_t(section)].caption;
    return fieldName(section);
}

}  // namespace plotar
