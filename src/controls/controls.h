#pragma once
// The editing window's controls as plain model objects. They hold every value a control has
// (rows, selection, text, value, enabled, shown, caption, tag, geometry, drawing); the Qt widgets
// only mirror them. Firing rule: a value set by code runs the control's handler synchronously,
// after the value is stored, and only when it changed. Adding, removing, replacing rows and
// emptying a list run nothing. A user's action on a widget comes in through the user* setters.

#include "controls/handler.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plotar {

// Windows colour values as the mission code uses them: 0x00BBGGRR, or a system colour with the
// high bit set.
using OleColour = std::uint32_t;
inline constexpr OleColour kRed = 255;
inline constexpr OleColour kButtonText = 0x80000012u;
inline constexpr OleColour kWindowBackground = 0x80000005u;
inline constexpr OleColour kButtonFace = 0x8000000Fu;
inline constexpr OleColour kWhite = 0xFFFFFFu;
inline constexpr OleColour kBlack = 0;
inline constexpr OleColour kLightGrey = 0xC0C0C0u;

constexpr OleColour Rgb(int r, int g, int b)
{
    return OleColour(r & 0xFF) | (OleColour(g & 0xFF) << 8) | (OleColour(b & 0xFF) << 16);
}

// What changed in a control, so that a view updates only that.
enum class ModelChange {
    Rows, Selection, Text, Value, Enabled, Shown, Caption, Tag, ToolTip, Geometry, Colour,
    Drawing, Picture, Focus, ZOrder, Cursor
};

enum class MouseCursor { Default, Cross, Custom };

// A mouse event as the handlers see it, in the control's own twips.
struct MouseEventArgs {
    int button = 0;  // 1 left, 2 right, 4 middle; on a move, the buttons held
    int shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt
    double x = 0, y = 0;  // twips
};

// A key held down or let go over a control: the key's Windows key code and the shift state.
struct KeyEventArgs {
    int keyCode = 0;
    int shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
};

class Control {
public:
    explicit Control(QString name) : name_(std::move(name)) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const QString& name() const { return name_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // The control's own shown flag, not whether it is on screen.
    bool shown() const { return shown_; }
    void setShown(bool on);
    void show() { setShown(true); }
    void hide() { setShown(false); }

    const QString& tag() const { return tag_; }
    void setTag(const QString& tag);
    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& tip);

    // Geometry in twips, relative to the control's container.
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void move(double left, double top);
    void move(double left, double top, double width, double height);
    void resize(double width, double height);

    void bringToFront();
    void sendToBack();
    int zOrder() const { return zOrder_; }

    MouseCursor cursor() const { return cursor_; }
    void setCursor(MouseCursor c);

    // Mouse and key events that the user's actions on the control's widget raise.
    [[nodiscard]] Connection onMouseDown(std::function<void(const MouseEventArgs&)> h) { return down_.connect(slotName("onMouseDown"), std::move(h)); }
    [[nodiscard]] Connection onMouseMove(std::function<void(const MouseEventArgs&)> h) { return move_.connect(slotName("onMouseMove"), std::move(h)); }
    [[nodiscard]] Connection onMouseUp(std::function<void(const MouseEventArgs&)> h) { return up_.connect(slotName("onMouseUp"), std::move(h)); }
    void userMouseDown(const MouseEventArgs& e) const;
    void userMouseMove(const MouseEventArgs& e) const;
    void userMouseUp(const MouseEventArgs& e) const;
    [[nodiscard]] Connection onKeyDown(std::function<void(const KeyEventArgs&)> h) { return keyDown_.connect(slotName("onKeyDown"), std::move(h)); }
    [[nodiscard]] Connection onKeyUp(std::function<void(const KeyEventArgs&)> h) { return keyUp_.connect(slotName("onKeyUp"), std::move(h)); }
    void userKeyDown(const KeyEventArgs& e) const;
    void userKeyUp(const KeyEventArgs& e) const;

    // Drags the control with the mouse from a press on it; where the button is let go, that
    // control's drop handler learns the source and the point in its own twips.
    void drag() const
    {
        if (dragStarter_)
            dragStarter_();
    }
    void setDragStarter(std::function<void()> starter) { dragStarter_ = std::move(starter); }
    [[nodiscard]] Connection onDragDrop(std::function<void(Control& source, double x, double y)> h) { return dragDrop_.connect(slotName("onDragDrop"), std::move(h)); }
    void userDragDrop(Control& source, double x, double y) const;

    // One listener per control, the widget that mirrors it.
    void setViewListener(std::function<void(ModelChange)> listener) { listener_ = std::move(listener); }

protected:
    void notify(ModelChange change) const
    {
        if (listener_)
            listener_(change);
    }
    QString slotName(const char* slot) const { return name_ + QLatin1Char('.') + QLatin1String(slot); }

private:
    QString name_;
    bool enabled_ = true;
    bool shown_ = true;
    QString tag_;
    QString toolTip_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int zOrder_ = 0;
    MouseCursor cursor_ = MouseCursor::Default;
    std::function<void(ModelChange)> listener_;
    Handler<const MouseEventArgs&> down_, move_, up_;
    Handler<const KeyEventArgs&> keyDown_, keyUp_;
    std::function<void()> dragStarter_;
    Handler<Control&, double, double> dragDrop_;
};

// Labels, frames and command buttons: a caption; buttons and labels can be clicked.
class Captioned : public Control {
public:
    Captioned(QString name, QString caption) : Control(std::move(name)), caption_(std::move(caption)) {}
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    OleColour foreColour() const { return foreColour_; }
    void setForeColour(OleColour c);
    OleColour backColour() const { return backColour_; }
    void setBackColour(OleColour c);

    [[nodiscard]] Connection onClick(std::function<void()> h) { return click_.connect(slotName("onClick"), std::move(h)); }
    [[nodiscard]] Connection onDoubleClick(std::function<void()> h) { return doubleClick_.connect(slotName("onDoubleClick"), std::move(h)); }
    void userClick() const { click_(); }
    void userDoubleClick() const { doubleClick_(); }
    bool hasClickHandler() const { return bool(click_); }

protected:
    void runClick() const { click_(); }

private:
    QString caption_;
    OleColour foreColour_ = kButtonText;
    OleColour backColour_ = kButtonFace;
    Handler<> click_;
    Handler<> doubleClick_;
};

using Label = Captioned;
using Frame = Captioned;
using CommandButton = Captioned;

class TextBox : public Control {
public:
    TextBox(QString name, bool multiLine = false) : Control(std::move(name)), multiLine_(multiLine) {}
    bool multiLine() const { return multiLine_; }

    const QString& text() const { return text_; }
    // Runs the change handler when the text differs.
    void setText(const QString& text);
    void userEdit(const QString& text) { setText(text); }

    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelection(int start, int length);
    void setFocus();
    int focusRequests() const { return focusRequests_; }

    OleColour backColour() const { return backColour_; }
    void setBackColour(OleColour c);
    // The grey hint shown while the box is empty; never part of the text.
    const QString& placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& hint);

    [[nodiscard]] Connection onChange(std::function<void()> h) { return change_.connect(slotName("onChange"), std::move(h)); }
    [[nodiscard]] Connection onClick(std::function<void()> h) { return click_.connect(slotName("onClick"), std::move(h)); }
    [[nodiscard]] Connection onGotFocus(std::function<void()> h) { return gotFocus_.connect(slotName("onGotFocus"), std::move(h)); }
    void userClick() const { click_(); }
    void userFocus() const { gotFocus_(); }

private:
    bool multiLine_;
    QString text_;
    int selStart_ = 0, selLength_ = 0;
    int focusRequests_ = 0;
    OleColour backColour_ = kWindowBackground;
    QString placeholder_;
    Handler<> change_;
    Handler<> click_;
    Handler<> gotFocus_;
};

class CheckBox : public Captioned {
public:
    using Captioned::Captioned;
    int value() const { return value_; }
    // Runs the click handler when the value differs.
    void setValue(int value);
    // A user's click toggles the box and runs the handler.
    void userToggle() { setValue(value_ ? 0 : 1); }

private:
    int value_ = 0;
};

// One row of a list or combo box: a text and a whole-number datum.
struct ListRow {
    QString text;
    std::int32_t datum = 0;
    bool selected = false;
};

// Lists and combo boxes. Positions are 0-based; -1 means no row.
class ItemList : public Control {
public:
    using Control::Control;

    int count() const { return int(rows_.size()); }
    void addItem(const QString& text, std::int32_t datum = 0);
    void removeItem(int row);
    void clear();
    QString itemText(int row) const;
    void setItemText(int row, const QString& text);
    std::int32_t itemData(int row) const;
    // The first row holding the datum, -1 when none does.
    int indexOfData(std::int32_t datum) const;
    void setItemData(int row, std::int32_t datum);
    const std::vector<ListRow>& rows() const { return rows_; }

    int listIndex() const { return listIndex_; }
    // Runs the click handler when the position differs.
    void setListIndex(int row);
    // A user's click on a row: runs the handler even on the row already chosen.
    void userSelect(int row);
    QString selectedText() const { return itemText(listIndex_); }

    [[nodiscard]] Connection onClick(std::function<void()> h) { return click_.connect(slotName("onClick"), std::move(h)); }
    [[nodiscard]] Connection onDoubleClick(std::function<void()> h) { return doubleClick_.connect(slotName("onDoubleClick"), std::move(h)); }
    void userDoubleClick() const { doubleClick_(); }

protected:
    bool storeIndex(int row);
    void runClick() const { click_(); }
    std::vector<ListRow> rows_;
    int listIndex_ = -1;

private:
    Handler<> click_;
    Handler<> doubleClick_;
};

class ListBox : public ItemList {
public:
    ListBox(QString name, bool multiSelect = false) : ItemList(std::move(name)), multiSelect_(multiSelect) {}
    bool multiSelect() const { return multiSelect_; }

    int topIndex() const { return topIndex_; }
    void setTopIndex(int row);
    // The row under a point this far below the list's top edge (rows are 190 twips high unless
    // the widget showing the list says otherwise).
    int rowAt(double y) const;
    static constexpr double kRowHeight = 190;
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double twips) { rowHeight_ = twips > 0 ? twips : kRowHeight; }

    // Whether a row is selected; in a single-selection list that is the chosen row.
    bool isSelected(int row) const;
    // Runs the click handler when the row's state changes.
    void setSelected(int row, bool on);
    std::vector<int> selectedRows() const;
    int selCount() const { return int(selectedRows().size()); }
    // A user's selection in an extended list: the rows chosen and the caret row; one handler run.
    void userSetSelection(const std::vector<int>& rows, int caret);

private:
    bool multiSelect_;
    int topIndex_ = 0;
    double rowHeight_ = kRowHeight;
};

class ComboBox : public ItemList {
public:
    ComboBox(QString name, bool sorted = false) : ItemList(std::move(name)), sorted_(sorted) {}
    OleColour backColour() const { return backColour_; }
    void setBackColour(OleColour c);
    bool sorted() const { return sorted_; }

    // A row highlighted in the open drop-down list, before it is chosen.
    [[nodiscard]] Connection onHighlight(std::function<void(int)> h) { return highlight_.connect(slotName("onHighlight"), std::move(h)); }
    void userHighlight(int row) const;
    [[nodiscard]] Connection onDropDown(std::function<void()> h) { return dropDown_.connect(slotName("onDropDown"), std::move(h)); }
    void userDropDown() const { dropDown_(); }
    // A row chosen by the user, with the mouse or the keys: the click handler runs, then the
    // choice handler. A position set by code runs only the click handler, so a handler that must
    // not act on code's settings listens here.
    [[nodiscard]] Connection onChosen(std::function<void(int)> h) { return chosen_.connect(slotName("onChosen"), std::move(h)); }
    void userSelect(int row)
    {
        ItemList::userSelect(row);
        chosen_(listIndex());
    }
    // The drop-down list closed, or the box lost the focus, without a choice.
    [[nodiscard]] Connection onCloseUp(std::function<void()> h) { return closeUp_.connect(slotName("onCloseUp"), std::move(h)); }
    void userCloseUp() const { closeUp_(); }

private:
    bool sorted_;
    OleColour backColour_ = kWindowBackground;
    Handler<int> highlight_;
    Handler<> dropDown_;
    Handler<int> chosen_;
    Handler<> closeUp_;
};

// The writer's hidden sorted scratch list; no widget.
class SortedTextList {
public:
    QString text = QStringLiteral("Sorting");
    void clear() { items_.clear(); }
    // Keeps the rows in ascending order without regard to case; equal texts keep their order.
    void addItem(const QString& item);
    int count() const { return int(items_.size()); }
    const QString& itemText(int row) const { return items_.at(std::size_t(row)); }
    const QStringList& items() const { return items_; }

private:
    QStringList items_;
};

// Option buttons of one frame; they exclude each other. Each button keeps its own state.
class OptionGroup {
public:
    OptionGroup(QString name, const QStringList& captions);
    const QString& name() const { return name_; }
    int size() const { return int(buttons_.size()); }
    Captioned& button(int index) { return *buttons_.at(std::size_t(index)); }
    const Captioned& button(int index) const { return *buttons_.at(std::size_t(index)); }

    int chosen() const { return chosen_; }
    bool value(int index) const { return chosen_ == index; }
    // Chooses a button; runs the click handler when it was not chosen before.
    void choose(int index);
    void userChoose(int index) { choose(index); }
    [[nodiscard]] Connection onClick(std::function<void(int)> h) { return click_.connect(name_ + QStringLiteral(".onClick"), std::move(h)); }
    void setViewListener(std::function<void(ModelChange)> listener) { listener_ = std::move(listener); }

private:
    QString name_;
    std::vector<std::unique_ptr<Captioned>> buttons_;
    int chosen_ = -1;
    Handler<int> click_;
    std::function<void(ModelChange)> listener_;
};

// An up-down control: a whole number between fixed bounds, step 1.
class UpDown : public Control {
public:
    UpDown(QString name, int minimum, int maximum, int value, bool horizontal = false);
    int value() const { return value_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    bool horizontal() const { return horizontal_; }
    // Clamped to the bounds; runs the change handler when the value differs.
    void setValue(int value);
    // A click on an arrow: the up or down handler runs even at the bounds.
    void userStep(int direction);

    [[nodiscard]] Connection onChange(std::function<void()> h) { return change_.connect(slotName("onChange"), std::move(h)); }
    [[nodiscard]] Connection onUpClick(std::function<void()> h) { return up_.connect(slotName("onUpClick"), std::move(h)); }
    [[nodiscard]] Connection onDownClick(std::function<void()> h) { return down_.connect(slotName("onDownClick"), std::move(h)); }

private:
    int min_, max_, value_;
    bool horizontal_;
    Handler<> change_, up_, down_;
};

// A straight line shape.
class LineShape : public Control {
public:
    using Control::Control;
    QPointF end1() const { return a_; }
    QPointF end2() const { return b_; }
    void setEnds(QPointF a, QPointF b);

private:
    QPointF a_, b_;
};

enum class FillStyle { Solid, Transparent };

// One drawing operation of a picture box, in twips, with every colour resolved when it was drawn.
struct DrawOp {
    enum class Kind { Line, Circle, Text } kind = Kind::Line;
    QPointF a, b;          // line ends; circle centre in a; text top-left in a
    double radius = 0;
    OleColour colour = 0;  // line colour, circle outline, text colour
    std::optional<OleColour> fill;  // a solid circle's fill
    int lineWidth = 1;     // in pixels
    QString text;
};

// Measures a text in twips; the window uses its font, tests a fixed metric.
using TextMetrics = std::function<QSizeF(const QString&)>;
// Reports a picture file's size in twips, or nothing when it cannot be read.
using PictureProbe = std::function<std::optional<QSizeF>(const QString& path)>;

// A picture box as a retained canvas: the loaded picture stays when the drawing is cleared.
class PictureBox : public Control {
public:
    using Control::Control;

    // Shows a picture file; false when it could not be read, which leaves no picture.
    bool loadPicture(const QString& path);
    void clearPicture();
    const QString& pictureFile() const { return pictureFile_; }
    std::optional<QSizeF> pictureSize() const { return pictureSize_; }
    // Inner drawing size: the control's size.
    double scaleWidth() const { return width(); }
    double scaleHeight() const { return height(); }
    // The picture scales with the box when stretched (the map previews).
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

    OleColour backColour() const { return backColour_; }
    void setBackColour(OleColour c);
    OleColour foreColour() const { return foreColour_; }
    void setForeColour(OleColour c) { foreColour_ = c; }
    OleColour fillColour() const { return fillColour_; }
    void setFillColour(OleColour c) { fillColour_ = c; }
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle s) { fillStyle_ = s; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    QPointF currentPos() const { return pos_; }
    void setCurrentPos(QPointF p) { pos_ = p; }

    // Clears every drawing; the picture stays and the position returns to the top left.
    void cls();
    void line(QPointF a, QPointF b);
    void line(QPointF a, QPointF b, OleColour colour);
    // Outline in the fore colour, filled with the fill colour when the fill style is solid.
    void circle(QPointF centre, double radius);
    void circle(QPointF centre, double radius, OleColour outline);
    // Writes a text at the current position, then moves one line down to the left edge.
    void print(const QString& text);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    const std::vector<DrawOp>& drawing() const { return ops_; }

    // While a batch is open the drawing changes without telling the view; when the outermost
    // batch closes the view hears once, so a whole redraw is painted once.
    void beginDrawing() { ++batch_; }
    void endDrawing();

    void setTextMetrics(TextMetrics m) { metrics_ = std::move(m); }
    void setPictureProbe(PictureProbe p) { probe_ = std::move(p); }

    [[nodiscard]] Connection onDoubleClick(std::function<void()> h) { return dbl_.connect(slotName("onDoubleClick"), std::move(h)); }
    void userDoubleClick() const { dbl_(); }

    // The default fixed metric: 90 twips a character, 195 twips a line.
    static QSizeF fixedMetrics(const QString& text);

private:
    QSizeF measure(const QString& text) const;
    void addOp(DrawOp op);
    void drawingChanged();

    QString pictureFile_;
    std::optional<QSizeF> pictureSize_;
    bool autoSize_ = false;
    OleColour backColour_ = kButtonFace;
    OleColour foreColour_ = kBlack;
    OleColour fillColour_ = kBlack;
    FillStyle fillStyle_ = FillStyle::Transparent;
    int drawWidth_ = 1;
    QPointF pos_;
    std::vector<DrawOp> ops_;
    int batch_ = 0;
    bool drawnInBatch_ = false;
    TextMetrics metrics_;
    PictureProbe probe_;
    Handler<> dbl_;
};

// Holds a picture's drawing notices for a scope (see PictureBox::beginDrawing).
class DrawingBatch {
public:
    explicit DrawingBatch(PictureBox& picture) : picture_(picture) { picture_.beginDrawing(); }
    ~DrawingBatch() { picture_.endDrawing(); }
    DrawingBatch(const DrawingBatch&) = delete;
    DrawingBatch& operator=(const DrawingBatch&) = delete;

private:
    PictureBox& picture_;
};

class Timer {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    void setInterval(int ms);
    const QString& tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    [[nodiscard]] Connection onTimer(std::function<void()> h) { return tick_.connect(QStringLiteral("Timer.onTimer"), std::move(h)); }
    // One tick, as the clock behind the timer delivers it.
    void tick() const;
    void setViewListener(std::function<void(ModelChange)> listener) { listener_ = std::move(listener); }

private:
    bool enabled_ = false;
    int interval_ = 100;
    QString tag_;
    Handler<> tick_;
    std::function<void(ModelChange)> listener_;
};

// The tabbed page control.
class TabControl : public Control {
public:
    TabControl(QString name, QStringList captions) : Control(std::move(name)), captions_(std::move(captions)) {}
    int tab() const { return tab_; }
    // Runs the click handler with the previous page when the page differs.
    void setTab(int page);
    // A page chosen by the user, with the mouse on the tab strip (also the page already shown)
    // or with the keyboard: the page is set as by code, then the page-chosen handler runs.
    void userChooseTab(int page, bool byMouse);
    // Files dropped on the pages, once the drop is over.
    void userDropFiles(const QStringList& paths) const { filesDropped_(paths); }
    int tabs() const { return int(captions_.size()); }
    const QString& tabCaption(int page) const { return captions_.at(page); }
    [[nodiscard]] Connection onClick(std::function<void(int previous)> h) { return click_.connect(slotName("onClick"), std::move(h)); }
    [[nodiscard]] Connection onPageChosen(std::function<void(bool byMouse)> h) { return pageChosen_.connect(slotName("onPageChosen"), std::move(h)); }
    [[nodiscard]] Connection onFilesDropped(std::function<void(const QStringList&)> h) { return filesDropped_.connect(slotName("onFilesDropped"), std::move(h)); }

private:
    QStringList captions_;
    int tab_ = 0;
    Handler<int> click_;
    Handler<bool> pageChosen_;
    Handler<const QStringList&> filesDropped_;
};

// A set of like controls under one name, told apart by an index.
template <class T>
class ControlArray {
public:
    ControlArray() = default;
    T& operator[](int i) { return *items_.at(std::size_t(i)); }
    const T& operator[](int i) const { return *items_.at(std::size_t(i)); }
    int size() const { return int(items_.size()); }
    void add(std::unique_ptr<T> item) { items_.push_back(std::move(item)); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace plotar
