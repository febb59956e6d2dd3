#include "widgets/listwidgets.h"

#include "state/picturefile.h"
#include "widgets/colours.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace plotar {

namespace {

// Replaces just the height of Qt's size hint, so that rows are kRowPixels high whatever the font.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListWidget::kRowPixels};
    }
};

class ListBinder : public ControlBinder {
public:
    ListBinder(ListBox& model, ListWidget* widget) : ControlBinder(model, widget), list_(model), view_(widget)
    {
        setForwardInput(false);  // the list reports its own mouse and keys
        // With per-item scrolling the bar's value is the index of the top row, so it goes to the
        // model unchanged. syncingTop_ stops the echo: setTopIndex may come back as a Geometry
        // change, and setting the bar there would call this slot again.
        connect(widget->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
            if (syncingTop_)
                return;
            syncingTop_ = true;
            list_.setTopIndex(top);
            syncingTop_ = false;
        });
    }

protected:
    void apply(ModelChange change) override
    {
        switch (change) {
        // New or rewritten items carry no selection from the model, so the selection follows the
        // rows.
        case ModelChange::Rows:
            applyRows();
            applySelection();
            break;
        case ModelChange::Selection:
            applySelection();
            break;
        case ModelChange::Geometry:
            ControlBinder::apply(change);
            if (!syncingTop_ && view_->verticalScrollBar()->value() != list_.topIndex()) {
                syncingTop_ = true;
                view_->verticalScrollBar()->setValue(list_.topIndex());
                syncingTop_ = false;
            }
            break;
        default:
            ControlBinder::apply(change);
            break;
        }
    }

private:
    void applyRows()
    {
        const Push push(*this);
        const QSignalBlocker block(view_);
        const auto& rows = list_.rows();
        const int shown = view_->count();
        const int wanted = int(rows.size());
        // Counts the leading rows whose text already matches, to leave those items alone. With 3
        // rows shown and 5 wanted, same == 3 means that rows 3 and 4 are just appended; if row 1
        // differs, same is 1 and the list is rebuilt.
        int same = 0;
        while (same < std::min(shown, wanted) && view_->item(same)->text() == rows[std::size_t(same)].text)
            ++same;
        if (shown == wanted) {
            // Rows replaced in place.
            for (int i = same; i < wanted; ++i)
                view_->item(i)->setText(rows[std::size_t(i)].text);
        } else if (same == shown) {
            for (int i = shown; i < wanted; ++i)
                view_->addItem(rows[std::size_t(i)].text);
        } else {
            // The count changed and the old rows are not a prefix of the new ones, which includes
            // a list that got shorter.
            view_->clear();
            for (const auto& row : rows)
                view_->addItem(row.text);
        }
        // Data is set for all rows, since two rows with equal text can differ in their datum.
        for (int i = 0; i < wanted; ++i)
            view_->item(i)->setData(Qt::UserRole, rows[std::size_t(i)].datum);
    }

    void applySelection()
    {
        const Push push(*this);
        const QSignalBlocker block(view_);
        // The selection model has signals of its own, which blocking the view does not stop.
        const QSignalBlocker blockModel(view_->selectionModel());
        const auto& rows = list_.rows();
        for (int i = 0; i < view_->count() && i < int(rows.size()); ++i)
            view_->item(i)->setSelected(rows[std::size_t(i)].selected);
        const int current = list_.listIndex();
        if (current >= 0 && current < view_->count()) {
            // NoUpdate moves the current row without touching the selected rows set just above.
            view_->setCurrentRow(current, QItemSelectionModel::NoUpdate);
            view_->scrollToItem(view_->item(current), QAbstractItemView::EnsureVisible);
        } else {
            view_->setCurrentIndex(QModelIndex());
        }
        // The selection model was blocked, so the view repaints on its own.
        view_->viewport()->update();
    }

    ListBox& list_;
    ListWidget* view_;
    bool syncingTop_ = false;
};

}  // namespace

class ComboBinder : public ControlBinder {
public:
    ComboBinder(ComboBox& model, ComboWidget* widget) : ControlBinder(model, widget), combo_(model), view_(widget)
    {
        // activated is a user's choice only; setCurrentIndex from code never emits it.
        connect(widget, &QComboBox::activated, this, [this](int row) {
            // Must come before the queued call from hidePopup runs, which would otherwise report
            // this choice as a close without one.
            view_->chosenWhileClosing();
            combo_.userSelect(row);
            // Shows the row the model now holds, even if that is not the one picked.
            apply(ModelChange::Selection);
        });
        connect(widget, &QComboBox::highlighted, this, [this](int row) {
            if (!view_->opening())
                combo_.userHighlight(row);
        });
    }

protected:
    void apply(ModelChange change) override
    {
        switch (change) {
        case ModelChange::Rows: {
            const QSignalBlocker block(view_);
            const auto& rows = combo_.rows();
            // Compared with the rows this binder put in the box rather than read back from it:
            // a fill adds one row at a time, and reading and rewriting every row at each one
            // made a long fill quadratic.
            bool same = shown_.size() <= rows.size();
            for (std::size_t i = 0; same && i < shown_.size(); ++i)
                same = shown_[i].text == rows[i].text;
            if (!same) {
                view_->clear();
                shown_.clear();
            }
            for (std::size_t i = shown_.size(); i < rows.size(); ++i) {
                view_->addItem(rows[i].text);
                view_->setItemData(int(i), rows[i].datum);
                shown_.push_back(rows[i]);
            }
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (shown_[i].datum != rows[i].datum) {
                    view_->setItemData(int(i), rows[i].datum);
                    shown_[i].datum = rows[i].datum;
                }
            }
            applySelection();
            break;
        }
        case ModelChange::Selection:
            applySelection();
            break;
        case ModelChange::Colour: {
            QPalette pal = basePalette();
            if (combo_.backColour() != kWindowBackground) {
                const QColor c = ToQColor(combo_.backColour(), basePalette());
                for (auto group : {QPalette::Active, QPalette::Inactive})
                    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
                        pal.setColor(group, role, c);
            }
            view_->setPalette(pal);
            break;
        }
        default:
            ControlBinder::apply(change);
            break;
        }
    }

private:
    void applySelection()
    {
        const QSignalBlocker block(view_);
        const int row = combo_.listIndex();
        // A row outside the list becomes -1, which shows no choice.
        view_->setCurrentIndex(row >= 0 && row < view_->count() ? row : -1);
    }

    ComboBox& combo_;
    ComboWidget* view_;
    std::vector<ListRow> shown_;
};

ListWidget::ListWidget(ListBox& model, QWidget* parent) : QListWidget(parent), model_(model)
{
    setItemDelegate(new FixedRowDelegate(this));
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(model.multiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // Gives the model the same row height as the delegate, in the model's own units.
    model.setRowHeight(kRowPixels * kTwipsPerPixel);
    viewport()->setMouseTracking(true);
    connect(this, &QListWidget::itemSelectionChanged, this, &ListWidget::selectionTouched);
    connect(this, &QListWidget::currentRowChanged, this, &ListWidget::selectionTouched);
    binder_ = new ListBinder(model, this);
    binder_->refresh();
}

MouseEventArgs ListWidget::args(int button, const QMouseEvent* event) const
{
    return MouseArgs(button, event->modifiers(), event->position());
}

// One click can raise both connected signals. While a handler is inside Qt (action_ above 0) they
// merely set touched_, and the handler reports once afterwards; a change outside any handler is
// reported at once.
void ListWidget::selectionTouched()
{
    touched_ = true;
    if (action_ == 0)
        reportSelection();
}

void ListWidget::reportSelection()
{
    touched_ = false;
    if (model_.multiSelect()) {
        std::vector<int> rows;
        // selectedIndexes comes in no fixed order, hence the sort below.
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        // A single list with no current row tells the model nothing, but the push below still
        // restores the model's choice.
        model_.userSetSelection(rows, currentRow());
    } else if (currentRow() >= 0) {
        model_.userSelect(currentRow());
    }
    // Qt may have cleared a row the model keeps chosen (a Ctrl click in a single list).
    binder_->push(ModelChange::Selection);
}

template <class Base>
void ListWidget::mouseAction(const MouseEventArgs& e, void (Control::*report)(const MouseEventArgs&) const,
                             bool qtHandles, Base&& base)
{
    if (!mouseAfterSelection_)
        (model_.*report)(e);
    if (qtHandles) {
        ++action_;
        touched_ = false;
        base();
        --action_;
        if (touched_) {
            reportSelection();
            reported_ = true;
        }
    }
    if (mouseAfterSelection_)
        (model_.*report)(e);
}

void ListWidget::mousePressEvent(QMouseEvent* event)
{
    // The mission code decides what a right press does; a press below the rows does nothing.
    pressOnRow_ = event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid();
    reported_ = false;
    if (!pressOnRow_)
        event->accept();
    mouseAction(args(MouseButtonCode(event->button()), event), &Control::userMouseDown, pressOnRow_,
                [&] { QListWidget::mousePressEvent(event); });
}

void ListWidget::mouseMoveEvent(QMouseEvent* event)
{
    const bool dragging = (event->buttons() & Qt::LeftButton) && pressOnRow_;
    if (!dragging)
        event->accept();
    mouseAction(args(MouseButtonsCode(event->buttons()), event), &Control::userMouseMove, dragging,
                [&] { QListWidget::mouseMoveEvent(event); });
}

void ListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicking the row already chosen leaves touched_ and reported_ false through the press, so
    // the report is made here. In each case the selection is settled before the model's mouse-up.
    if (event->button() == Qt::LeftButton && pressOnRow_) {
        ++action_;
        touched_ = false;
        QListWidget::mouseReleaseEvent(event);
        --action_;
        // A click that left the selection as it was still clicks the row, once.
        if (touched_ || !reported_)
            reportSelection();
        pressOnRow_ = false;
    } else {
        event->accept();
    }
    model_.userMouseUp(args(MouseButtonCode(event->button()), event));
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is the double click only.
    pressOnRow_ = false;
    // Qt sends one more release after the double click; with pressOnRow_ false it skips the
    // selection report and gives the model a plain mouse-up.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        model_.userDoubleClick();
    event->accept();
}

void ListWidget::keyPressEvent(QKeyEvent* event)
{
    // The model sees the key while the old row is still selected; the row that Qt moves to is
    // reported after it.
    model_.userKeyDown({WindowsKeyCode(event->key()), ShiftCode(event->modifiers())});
    ++action_;
    touched_ = false;
    QListWidget::keyPressEvent(event);
    --action_;
    if (touched_)
        reportSelection();
}

void ListWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Repeated releases of a held key are not passed to the model.
    if (!event->isAutoRepeat())
        model_.userKeyUp({WindowsKeyCode(event->key()), ShiftCode(event->modifiers())});
    QListWidget::keyReleaseEvent(event);
}

ComboWidget::ComboWidget(ComboBox& model, QWidget* parent) : QComboBox(parent), model_(model)
{
    setEditable(false);
    setMaxVisibleItems(16);
    auto* binder = new ComboBinder(model, this);
    binder->refresh();
}

void ComboWidget::showPopup()
{
    model_.userDropDown();
    popupMade_ = true;
    opening_ = true;
    QComboBox::showPopup();
    opening_ = false;
    popupShown();
}

bool ComboWidget::listOpen() const
{
    // view() makes the list and its window the first time it is asked for: a box whose list
    // never opened, as most at start-up, asks nothing.
    return popupMade_ && view() && view()->isVisible();
}

void ComboWidget::hidePopup()
{
    const bool wasOpen = listOpen();
    closingChosen_ = false;
    QComboBox::hidePopup();
    if (!wasOpen)
        return;
    QPointer<ComboWidget> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && !std::exchange(self->closingChosen_, false))
                self->model_.userCloseUp();
        },
        Qt::QueuedConnection);
}

void ComboWidget::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The list opening takes the focus for a while; that is no leaving.
    if (event->reason() != Qt::PopupFocusReason && !listOpen())
        model_.userCloseUp();
}

void ComboWidget::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent widget.
    event->ignore();
}

QWidget* AircraftCombo::popupWindow() const
{
    return view() ? view()->window() : nullptr;
}

void AircraftCombo::popupShown()
{
    QWidget* popup = popupWindow();
    // If the view sat in the combo's own top-level window, setGeometry would move that whole
    // window.
    if (!stretch_ || !popup || popup == window())
        return;
    // In screen coordinates, like the popup's geometry.
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QRect screenRect = screen() ? screen()->availableGeometry() : QRect();
    const QRect wanted = stretch_(popup->geometry(), box, screenRect);
    // An empty rectangle from the hook leaves the list where Qt put it.
    if (wanted.isValid() && wanted != popup->geometry())
        popup->setGeometry(wanted);
}

}  // namespace plotar
