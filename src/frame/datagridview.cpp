/*
 * Shows a DataGrid in a QTableView and reports the user's actions to it. The view shares the
 * grid's selection model, so moves and selections reach the grid through that, while keys, clicks
 * and mouse events go through its user* methods. A delegate supplies the cell editor and draws the
 * cell button, and event filters watch the cells and the record selectors. Column settings flow
 * the other way, from the grid through applyColumns, on each model reset or header change.
 */
#include "frame/datagridview.h"

#include "state/picturefile.h"
#include "widgets/binders.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace plotar {

namespace {


// Cells edit as text; the current cell of a button column shows its button at the right.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(DataGrid& grid, QAbstractItemView* view) : QStyledItemDelegate(view), grid_(grid), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // textEdited fires for typing but not for setText, so filling the editor from the model
        // raises no change event.
        connect(editor, &QLineEdit::textEdited, editor, [this] { grid_.userTyping(); });
        grid_.setEditActive(true);
        return editor;
    }
    // Pairs with createEditor; without it the grid would go on reporting an open editor.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        grid_.setEditActive(false);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!hasButton(index))
            return;
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        view_->style()->drawControl(QStyle::CE_PushButton, &button, painter, view_);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (event->type() == QEvent::MouseButtonPress && hasButton(index)) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && buttonRect(option.rect).contains(e->position().toPoint())) {
                grid_.userButtonClick(index.column());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    bool hasButton(const QModelIndex& index) const
    {
        return index.isValid() && grid_.hasCellButton(index.row(), index.column());
    }
    // A square at the right edge, no wider than the cell. right() is the last pixel inside, hence
    // the + 1: a cell from x 0 to 99, 20 high, gives x 80 to 99.
    static QRect buttonRect(const QRect& cell)
    {
        const int w = std::min(cell.height(), cell.width());
        return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
    }

    DataGrid& grid_;
    QAbstractItemView* view_;
};

}  // namespace

DataGridView::DataGridView(DataGrid& grid, QWidget* parent) : QTableView(parent), grid_(grid)
{
    setObjectName(grid.objectName());
    setModel(&grid);
    // Must follow setModel, which installs a selection model of its own.
    setSelectionModel(grid.selectionModel());
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new GridDelegate(grid, this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    // Without tracking, move events would come only while a button is held.
    setMouseTracking(true);

    QHeaderView* selectors = verticalHeader();
    selectors->setSectionResizeMode(QHeaderView::Fixed);
    // A font height of 13 gives rows of 17 pixels, one of 11 the minimum of 16. rowHeight relies
    // on this one size for the rows.
    selectors->setDefaultSectionSize(std::max(16, fontMetrics().height() + 4));
    selectors->setFixedWidth(12);
    selectors->viewport()->installEventFilter(this);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    viewport()->installEventFilter(this);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { grid_.userHeadClick(col); });
    connect(this, &QAbstractItemView::clicked, this, [this] { grid_.userClick(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { grid_.userDoubleClick(); });
    connect(&grid, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
    connect(&grid, &QAbstractItemModel::headerDataChanged, this, [this] { applyColumns(); });
    applyColumns();
}

// Columns can be set up before the records are read, so this runs again after a reset. A width
// changed through DataGrid::column() sends no signal and shows only at the next run.
void DataGridView::applyColumns()
{
    for (int c = 0; c < grid_.columns(); ++c) {
        const DataGridColumn& col = grid_.column(c);
        setColumnHidden(c, col.hidden);
        if (col.width >= 0)
            setColumnWidth(c, TwipsToPixels(col.width));
    }
}

double DataGridView::rowHeight() const
{
    return verticalHeader()->defaultSectionSize() * kTwipsPerPixel;
}

// Includes scrolling, so a row scrolled out at the top gives a smaller or negative value. The
// viewport's offset makes the result relative to the whole view.
double DataGridView::rowTop(int row) const
{
    return (rowViewportPosition(row) + viewport()->y()) * kTwipsPerPixel;
}

double DataGridView::columnLeft(int col) const
{
    return (columnViewportPosition(col) + viewport()->x()) * kTwipsPerPixel;
}


QItemSelectionModel::SelectionFlags DataGridView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const
{
    // Only the record selectors select rows; pressing or moving among cells changes the current
    // cell alone.
    if (event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
            // With extended selection, a plain click on a cell would otherwise replace the
            // selected rows.
            return QItemSelectionModel::NoUpdate;
        default:
            break;
        }
    }
    return QTableView::selectionCommand(index, event);
}

bool DataGridView::event(QEvent* event)
{
    // Del belongs to the grid while it has the focus, not to a menu shortcut of its window.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt deliver Del as an ordinary key press, which reaches
            // keyPressEvent; Del with a modifier stays open to shortcuts.
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    // The grid's handler runs first, so it sees the current cell before an arrow key moves it.
    grid_.userKeyDown({WindowsKeyCode(event->key()), ShiftCode(event->modifiers())});
    QTableView::keyPressEvent(event);
}

// Only observes; the base class decides the result. A filter sees an event before its target, so
// the gesture has begun before the header changes the selection, and the mouse-down handler runs
// before the current cell moves.
bool DataGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == verticalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            grid_.beginUserSelection();
        else if (event->type() == QEvent::MouseButtonRelease)
            grid_.endUserSelection();
    } else if (watched == viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            grid_.userMouseDown(MouseArgs(MouseButtonCode(e->button()), e->modifiers(), e->position()));
        } else if (event->type() == QEvent::MouseMove) {
            const auto* e = static_cast<QMouseEvent*>(event);
            // A move event names no single button, so the set of held buttons is passed.
            grid_.userMouseMove(MouseArgs(MouseButtonsCode(e->buttons()), e->modifiers(), e->position()));
        }
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace plotar
