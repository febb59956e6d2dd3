/*
 * Carries out the state changes of the control models. A typical setter compares the new value
 * with the stored one, stores it, tells the view listener, and lastly runs the program's handler
 * where the control has one for that value. The order matters, since a handler may read the
 * control back or set it again, and the early return on an equal value ends such a chain. User
 * actions pass through the same setters, or through a shared store step, and then run the handlers
 * that belong to the user alone. Handler nesting is limited by one depth counter shared by all
 * controls.
 */
#include "controls/controls.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plotar {

namespace {
// Handlers may set other controls, whose handlers may set more; a chain this deep is a loop.
constexpr int kMaxHandlerDepth = 64;
// A plain counter without locking, so handlers must run on one thread.
int gHandlerDepth = 0;

// A static inside a function is built on first use, so a reporter can be installed even while
// other globals are still being initialised.
ModelFaultReporter& faultReporter()
{
    static ModelFaultReporter reporter;
    return reporter;
}
}  // namespace

// Hands back the reporter it replaces, so a caller can put it back later. An empty one sends
// faults to the log again.
ModelFaultReporter SetModelFaultReporter(ModelFaultReporter reporter)
{
    return std::exchange(faultReporter(), std::move(reporter));
}

void ReportModelFault(const QString& fault)
{
    if (const auto& report = faultReporter()) {
        report(fault);
        return;
    }
    // The fault goes in as an argument, not as the format, so a percent sign in it is printed as
    // it stands.
    qCritical("%s", qPrintable(fault));
}

void RunHandler(const std::function<void()>& handler)
{
    if (!handler)
        return;
    // Depths 0 to 63 run, so 64 handlers can be nested and the next one is dropped with a warning.
    // Values stored before that stay as they are.
    if (gHandlerDepth >= kMaxHandlerDepth) {
        qWarning("Control handlers nested too deeply; a handler loop was cut short");
        return;
    }
    ++gHandlerDepth;
    // The destructor lowers the count on every way out, an exception included; a count left too
    // high would in time block all handlers.
    struct Leave { ~Leave() { --gHandlerDepth; } } leave;
    handler();
}

void Control::userMouseDown(const MouseEventArgs& e) const
{
    down_(e);
}

void Control::userMouseMove(const MouseEventArgs& e) const
{
    move_(e);
}

void Control::userMouseUp(const MouseEventArgs& e) const
{
    up_(e);
}

void Control::userKeyDown(const KeyEventArgs& e) const
{
    keyDown_(e);
}

void Control::userKeyUp(const KeyEventArgs& e) const
{
    keyUp_(e);
}

void Control::userDragDrop(Control& source, double x, double y) const
{
    dragDrop_(source, x, y);
}

void Control::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    notify(ModelChange::Enabled);
}

void Control::setShown(bool on)
{
    if (shown_ == on)
        return;
    shown_ = on;
    notify(ModelChange::Shown);
}

// Has no test for an equal tag: the view hears of every call.
void Control::setTag(const QString& tag)
{
    tag_ = tag;
    notify(ModelChange::Tag);
}

void Control::setToolTip(const QString& tip)
{
    if (toolTip_ == tip)
        return;
    toolTip_ = tip;
    notify(ModelChange::ToolTip);
}

void Control::move(double left, double top)
{
    move(left, top, width_, height_);
}

void Control::move(double left, double top, double width, double height)
{
    if (left_ == left && top_ == top && width_ == width && height_ == height)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notify(ModelChange::Geometry);
}

void Control::resize(double width, double height)
{
    move(left_, top_, width, height);
}

// The order is only a mark, 1 for front and -1 for back, not a rank. A repeated call still
// notifies, because another control may have been raised in between.
void Control::bringToFront()
{
    zOrder_ = 1;
    notify(ModelChange::ZOrder);
}

void Control::sendToBack()
{
    zOrder_ = -1;
    notify(ModelChange::ZOrder);
}

void Control::setCursor(MouseCursor c)
{
    if (cursor_ == c)
        return;
    cursor_ = c;
    notify(ModelChange::Cursor);
}

void Captioned::setCaption(const QString& caption)
{
    if (caption_ == caption)
        return;
    caption_ = caption;
    notify(ModelChange::Caption);
}

void Captioned::setForeColour(OleColour c)
{
    if (foreColour_ == c)
        return;
    foreColour_ = c;
    notify(ModelChange::Colour);
}

void Captioned::setBackColour(OleColour c)
{
    if (backColour_ == c)
        return;
    backColour_ = c;
    notify(ModelChange::Colour);
}

void TextBox::setText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    notify(ModelChange::Text);
    change_();
}

void TextBox::setSelection(int start, int length)
{
    // The start is limited first, since the room left for the length depends on it. In a text of 5
    // characters, start 3 and length 10 become 3 and 2.
    selStart_ = std::clamp(start, 0, int(text_.size()));
    selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
    notify(ModelChange::Selection);
}

void TextBox::setFocus()
{
    ++focusRequests_;
    notify(ModelChange::Focus);
}

void TextBox::setBackColour(OleColour c)
{
    if (backColour_ == c)
        return;
    backColour_ = c;
    notify(ModelChange::Colour);
}

void TextBox::setPlaceholder(const QString& hint)
{
    if (placeholder_ == hint)
        return;
    placeholder_ = hint;
    notify(ModelChange::Text);
}

void CheckBox::setValue(int value)
{
    // Any non-zero value counts as 1, so setting 2 on a ticked box changes nothing and runs no
    // handler.
    value = value ? 1 : 0;
    if (value_ == value)
        return;
    value_ = value;
    notify(ModelChange::Value);
    runClick();
}

void ItemList::addItem(const QString& text, std::int32_t datum)
{
    rows_.push_back({text, datum, false});
    notify(ModelChange::Rows);
}

void ItemList::removeItem(int row)
{
    if (row < 0 || row >= count())
        return;
    rows_.erase(rows_.begin() + row);
    // Keeps the chosen position on the same row as the rows move up: with row 4 chosen, removing
    // row 2 gives 3, and removing row 4 itself gives -1. No click handler runs.
    if (listIndex_ == row)
        listIndex_ = -1;
    else if (listIndex_ > row)
        --listIndex_;
    notify(ModelChange::Rows);
}

void ItemList::clear()
{
    rows_.clear();
    listIndex_ = -1;
    notify(ModelChange::Rows);
}

QString ItemList::itemText(int row) const
{
    return row >= 0 && row < count() ? rows_[std::size_t(row)].text : QString();
}

void ItemList::setItemText(int row, const QString& text)
{
    if (row < 0 || row >= count())
        return;
    rows_[std::size_t(row)].text = text;
    notify(ModelChange::Rows);
}

std::int32_t ItemList::itemData(int row) const
{
    // A row out of range gives 0, which is also the default datum, so the result alone does not
    // show that the row exists.
    return row >= 0 && row < count() ? rows_[std::size_t(row)].datum : 0;
}

int ItemList::indexOfData(std::int32_t datum) const
{
    for (int row = 0; row < count(); ++row)
        if (rows_[std::size_t(row)].datum == datum)
            return row;
    return -1;
}

// Unlike a new row text, a new datum is not announced to the view.
void ItemList::setItemData(int row, std::int32_t datum)
{
    if (row < 0 || row >= count())
        return;
    rows_[std::size_t(row)].datum = datum;
}

// Stores the position without running the click handler and returns whether anything changed, so
// that each caller decides about the handler. A row out of range becomes -1.
bool ItemList::storeIndex(int row)
{
    if (row < -1 || row >= count())
        row = -1;
    // The same position can still be a change. In an extended list with rows 1 and 3 selected and
    // 3 chosen, storing 3 deselects row 1 and returns true.
    bool changed = row != listIndex_;
    // The chosen row is the one selected row, in extended lists too.
    for (int i = 0; i < count(); ++i) {
        bool want = i == row;
        if (rows_[std::size_t(i)].selected != want) {
            rows_[std::size_t(i)].selected = want;
            changed = true;
        }
    }
    listIndex_ = row;
    if (changed)
        notify(ModelChange::Selection);
    return changed;
}

void ItemList::setListIndex(int row)
{
    if (storeIndex(row))
        runClick();
}

void ItemList::userSelect(int row)
{
    storeIndex(row);
    runClick();
}

void ListBox::setTopIndex(int row)
{
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp must not get an upper
    // bound below the lower one.
    topIndex_ = std::clamp(row, 0, std::max(0, count() - 1));
    notify(ModelChange::Geometry);
}

int ListBox::rowAt(double y) const
{
    // With top row 5 and rows of 190 twips, y = 400 gives 5 + 2 = 7. Rounding down makes y = -10
    // give row 4, where a plain cast would give 5. The result is not checked against the row
    // count, so callers must do that.
    return topIndex_ + int(std::floor(y / rowHeight_));
}

bool ListBox::isSelected(int row) const
{
    return row >= 0 && row < count() && rows_[std::size_t(row)].selected;
}

void ListBox::setSelected(int row, bool on)
{
    if (row < 0 || row >= count())
        return;
    if (!multiSelect()) {
        // A single-selection list has one selected row: its chosen row.
        if (on)
            setListIndex(row);
        else if (listIndex_ == row)
            setListIndex(-1);
        return;
    }
    auto& r = rows_[std::size_t(row)];
    if (r.selected == on)
        return;
    r.selected = on;
    // The position follows the row last changed, even one just deselected, so in an extended list
    // it does not prove that the row is selected.
    listIndex_ = row;
    notify(ModelChange::Selection);
    runClick();
}

std::vector<int> ListBox::selectedRows() const
{
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (rows_[std::size_t(i)].selected)
            out.push_back(i);
    return out;
}

void ListBox::userSetSelection(const std::vector<int>& rows, int caret)
{
    if (!multiSelect()) {
        userSelect(caret);
        return;
    }
    // The rows passed in are the whole new selection, so the old flags go first; rows out of range
    // are skipped.
    for (auto& r : rows_)
        r.selected = false;
    for (int row : rows)
        if (row >= 0 && row < count())
            rows_[std::size_t(row)].selected = true;
    // Set directly, because storeIndex would cut the selection down to the caret row.
    listIndex_ = caret >= 0 && caret < count() ? caret : -1;
    notify(ModelChange::Selection);
    runClick();
}

void ComboBox::setBackColour(OleColour c)
{
    if (backColour_ == c)
        return;
    backColour_ = c;
    notify(ModelChange::Colour);
}

void ComboBox::userHighlight(int row) const
{
    highlight_(row);
}

void SortedTextList::addItem(const QString& item)
{
    // upper_bound finds the place after all equal texts: "ALPHA" added to "alpha", "Beta" lands
    // between them. This relies on the list being sorted already.
    auto at = std::upper_bound(items_.begin(), items_.end(), item, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    items_.insert(at, item);
}

OptionGroup::OptionGroup(QString name, const QStringList& captions) : name_(std::move(name))
{
    // Uses the member name_, as the parameter has been moved from. A group "opt" gets buttons
    // "opt(0)", "opt(1)" and so on.
    for (int i = 0; i < captions.size(); ++i)
        buttons_.push_back(std::make_unique<Captioned>(QStringLiteral("%1(%2)").arg(name_).arg(i), captions[i]));
}

void OptionGroup::choose(int index)
{
    // An index out of range is ignored, not turned into -1 as in the lists, so once a button is
    // chosen the group cannot go back to none.
    if (index < 0 || index >= size() || chosen_ == index)
        return;
    chosen_ = index;
    if (listener_)
        listener_(ModelChange::Value);
    click_(index);
}

// The minimum must not exceed the maximum, or std::clamp has no defined result.
UpDown::UpDown(QString name, int minimum, int maximum, int value, bool horizontal)
    : Control(std::move(name)), min_(minimum), max_(maximum), value_(std::clamp(value, minimum, maximum)),
      horizontal_(horizontal)
{
}

void UpDown::setValue(int value)
{
    value = std::clamp(value, min_, max_);
    if (value_ == value)
        return;
    value_ = value;
    notify(ModelChange::Value);
    change_();
}

// Only the sign of the direction counts. The value is stored and the change handler run before the
// arrow's own handler; at a bound only the latter runs.
void UpDown::userStep(int direction)
{
    if (direction > 0) {
        setValue(value_ + 1);
        up_();
    } else if (direction < 0) {
        setValue(value_ - 1);
        down_();
    }
}

void LineShape::setEnds(QPointF a, QPointF b)
{
    if (a_ == a && b_ == b)
        return;
    a_ = a;
    b_ = b;
    notify(ModelChange::Geometry);
}

bool PictureBox::loadPicture(const QString& path)
{
    // The old picture goes first, so an empty path, a missing probe or a failed read leaves none.
    // The view is told in each case.
    pictureFile_.clear();
    pictureSize_.reset();
    if (!path.isEmpty() && probe_) {
        pictureSize_ = probe_(path);
        if (pictureSize_)
            pictureFile_ = path;
    }
    notify(ModelChange::Picture);
    return pictureSize_.has_value();
}

void PictureBox::clearPicture()
{
    pictureFile_.clear();
    pictureSize_.reset();
    notify(ModelChange::Picture);
}

void PictureBox::setBackColour(OleColour c)
{
    backColour_ = c;
    notify(ModelChange::Colour);
}

void PictureBox::cls()
{
    ops_.clear();
    pos_ = {};
    drawingChanged();
}

void PictureBox::addOp(DrawOp op)
{
    // The pen width is fixed into the operation here, so a later setDrawWidth leaves earlier
    // drawings alone.
    op.lineWidth = drawWidth_;
    ops_.push_back(std::move(op));
    drawingChanged();
}

void PictureBox::drawingChanged()
{
    if (batch_ > 0)
        drawnInBatch_ = true;
    else
        notify(ModelChange::Drawing);
}

void PictureBox::endDrawing()
{
    // An end without a begin is ignored, and an inner batch only lowers the count.
    if (batch_ == 0 || --batch_ > 0)
        return;
    // The flag is reset before the view is told, and a batch that drew nothing stays silent.
    if (std::exchange(drawnInBatch_, false))
        notify(ModelChange::Drawing);
}

void PictureBox::line(QPointF a, QPointF b)
{
    line(a, b, foreColour_);
}

void PictureBox::line(QPointF a, QPointF b, OleColour colour)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.a = a;
    op.b = b;
    op.colour = colour;
    addOp(std::move(op));
    // The position moves to the line's end, where a following print starts.
    pos_ = b;
}

void PictureBox::circle(QPointF centre, double radius)
{
    circle(centre, radius, foreColour_);
}

void PictureBox::circle(QPointF centre, double radius, OleColour outline)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.a = centre;
    op.radius = radius;
    op.colour = outline;
    if (fillStyle_ == FillStyle::Solid)
        op.fill = fillColour_;
    addOp(std::move(op));
    pos_ = centre;
}

void PictureBox::print(const QString& text)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.a = pos_;
    op.colour = foreColour_;
    op.text = text;
    double h = textHeight(text);
    addOp(std::move(op));
    // With the fixed metric, printing at (300, 400) leaves the position at (0, 595).
    pos_ = QPointF(0, pos_.y() + h);
}

QSizeF PictureBox::fixedMetrics(const QString& text)
{
    return QSizeF(90.0 * double(text.size()), 195.0);
}

QSizeF PictureBox::measure(const QString& text) const
{
    return metrics_ ? metrics_(text) : fixedMetrics(text);
}

double PictureBox::textWidth(const QString& text) const
{
    return measure(text).width();
}

double PictureBox::textHeight(const QString& text) const
{
    return measure(text).height();
}


void Timer::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    // The model has no clock of its own; whoever listens learns here that the timer was switched.
    if (listener_)
        listener_(ModelChange::Value);
}

void Timer::setInterval(int ms)
{
    if (interval_ == ms)
        return;
    interval_ = ms;
    if (listener_)
        listener_(ModelChange::Value);
}

void Timer::tick() const
{
    // A tick that arrives after the timer was switched off is dropped.
    if (enabled_)
        tick_();
}

void TabControl::setTab(int page)
{
    if (page < 0 || page >= tabs() || page == tab_)
        return;
    // The new page is stored before the handler runs, so the handler reads it from tab() and gets
    // the old one as its argument.
    int previous = tab_;
    tab_ = page;
    notify(ModelChange::Value);
    click_(previous);
}

void TabControl::userChooseTab(int page, bool byMouse)
{
    // The click handler runs only if the page changes, but the page-chosen handler follows every
    // time.
    setTab(page);
    pageChosen_(byMouse);
}

}  // namespace plotar
