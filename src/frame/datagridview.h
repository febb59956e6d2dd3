#pragma once
// The view of a DataGrid: a QTableView with record selectors. Rows are selected with their record
// selectors (Ctrl and Shift add and extend); a press on a cell only makes it current. The user's
// edits, header clicks, cell buttons, keys and mouse reach the grid's user* entry points, so the
// grid's events run as the grid has them. Positions and sizes given to it are twips.

#include "frame/datagrid.h"

#include <QTableView>

namespace plotar {

class DataGridView : public QTableView {
    Q_OBJECT
public:
    // The grid must outlive the view.
    explicit DataGridView(DataGrid& grid, QWidget* parent = nullptr);

    DataGrid& grid() const { return grid_; }
    // Applies the columns' widths and hidden state; the view does it after every read.
    void applyColumns();

    // Geometry in twips, as the windows size and place things by it.
    double rowHeight() const;
    double rowTop(int row) const;
    double columnLeft(int col) const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataGrid& grid_;
};

}  // namespace plotar
