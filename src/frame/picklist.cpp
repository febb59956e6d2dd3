#include "frame/picklist.h"

#include "widgets/binders.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace plotar {

namespace {

// Longer lists scroll: 30 rows open 12 high, and an empty list still opens 1 high.
constexpr int kVisibleRows = 12;

}  // namespace

PickList::PickList(ListBox& list, TextBox* typeAhead, QWidget* parent)
    : QFrame(parent, Qt::Popup), list_(list), text_(typeAhead)
{
    setObjectName(list.name());
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    if (text_) {
        box_ = qobject_cast<QLineEdit*>(BindTextBox(*text_, this));
        box_->installEventFilter(this);
        layout->addWidget(box_);
    }
    view_ = new QListWidget(this);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, moves arrive only while a button is held, and the row under the pointer
    // would not be followed.
    view_->setMouseTracking(true);
    // With a type-ahead box the focus stays there, and its key filter passes the arrows, Return
    // and Esc to the list.
    view_->setFocusPolicy(text_ ? Qt::NoFocus : Qt::StrongFocus);
    // Mouse events arrive at the viewport but keys at the view itself, so both are filtered.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    layout->addWidget(view_);
    list_.setViewListener([this](ModelChange change) {
        if (change == ModelChange::Rows)
            fill();
        else if (change == ModelChange::Selection)
            showChosen();
    });
}

PickList::~PickList()
{
    // The model outlives the popup, and its listener holds `this`.
    list_.setViewListener(nullptr);
}

void PickList::fill()
{
    const QSignalBlocker block(view_);
    view_->clear();
    for (const ListRow& r : list_.rows())
        view_->addItem(r.text);
    showChosen();
}

void PickList::showChosen()
{
    const QSignalBlocker block(view_);
    const int row = list_.listIndex();
    // A model row the view lacks, such as 5 with 3 items, becomes -1; item() then gives null and
    // nothing scrolls.
    view_->setCurrentRow(row >= 0 && row < view_->count() ? row : -1);
    if (row < 0)
        view_->clearSelection();
    else if (QListWidgetItem* item = view_->item(row))
        view_->scrollToItem(item);
}

void PickList::popUpAt(QPoint at, int rowHeight)
{
    pressed_ = false;
    fill();
    const int rows = std::clamp(list_.count(), 1, kVisibleRows);
    const int itemHeight = std::max(view_->sizeHintForRow(0), rowHeight);
    const int listHeight = rows * itemHeight + 2 * view_->frameWidth();
    const int boxHeight = box_ ? box_->sizeHint().height() + 1 : 0;
    const int width = std::max({view_->sizeHintForColumn(0) + 2 * view_->frameWidth() + 24, 160,
                                box_ ? box_->sizeHint().width() : 0});
    const int height = listHeight + boxHeight + 2;
    resize(width, height);
    // The box and the list open below the cell's row, or above it near the screen's foot, so the
    // row's cell button stays free for the click that closes them again.
    QPoint topLeft = at + QPoint(0, rowHeight);
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        if (topLeft.y() + height > area.bottom())
            topLeft.setY(std::max(area.top(), at.y() - height));
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width)));
    }
    move(topLeft);
    show();
    raise();
    if (box_) {
        box_->setFocus();
        box_->selectAll();
    } else {
        view_->setFocus();
    }
    showChosen();
}

// The index last pointed at stays in the model; only the mouse-up handler is left out.
void PickList::dismiss()
{
    hide();
}

void PickList::choose(int row)
{
    // A release below the last item arrives as -1 and leaves the popup open.
    if (row < 0 || row >= list_.count())
        return;
    list_.setListIndex(row);
    hide();
    list_.userMouseUp({1, 0, 0, 0});
}

// Returns true for a key used up here. With nothing chosen (-1), Up and Down both go to row 0, and
// Return does nothing but is still used up.
bool PickList::key(QKeyEvent* event)
{
    const int row = list_.listIndex();
    switch (event->key()) {
    case Qt::Key_Up:
        if (list_.count() > 0)
            list_.setListIndex(std::max(0, row - 1));
        return true;
    case Qt::Key_Down:
        if (list_.count() > 0)
            list_.setListIndex(std::min(list_.count() - 1, row + 1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row >= 0)
            choose(row);
        return true;
    case Qt::Key_Escape:
        dismiss();
        return true;
    default:
        return false;
    }
}

void PickList::keyPressEvent(QKeyEvent* event)
{
    if (!key(event))
        QFrame::keyPressEvent(event);
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            // The item under the pointer is the one chosen so far.
            const auto* e = static_cast<QMouseEvent*>(event);
            const int row = view_->row(view_->itemAt(e->position().toPoint()));
            if (row >= 0 && row != list_.listIndex())
                list_.setListIndex(row);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed_ = true;
            return true;
        case QEvent::MouseButtonRelease: {
            // The release of the click that opened the list chooses nothing.
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && pressed_)
                choose(view_->row(view_->itemAt(e->position().toPoint())));
            return true;
        }
        default:
            break;
        }
    } else if ((watched == box_ || watched == view_) && event->type() == QEvent::KeyPress) {
        if (key(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace plotar
