#include "widgets/binders.h"

#include "state/picturefile.h"
#include "widgets/colours.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace plotar {

namespace {

// The constructor stores the binder under this property name and ControlBinder::of looks it up
// there.
const char* const kBinderProperty = "plotarBinder";

// Tooltips show plain text even when it looks like markup.
QString PlainToolTip(const QString& tip)
{
    // Qt would render a tip such as "<b>x</b>" as bold text. Converting it escapes the tags so
    // they are shown as typed, and WhiteSpaceNormal still lets long lines wrap. Other tips pass
    // through unchanged.
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal) : tip;
}

// A label that keeps the mouse to itself, as a label of the window does, so a press on it is
// never taken for a press on the frame behind it.
class StaticLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Accepting the event stops Qt from offering it to the parent. A binder's event filter runs
    // before these handlers, so a bound label still reports its clicks.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};

QLabel* MakeLabel(const QString& caption, QWidget* parent)
{
    auto* label = new StaticLabel(parent);
    // Set before the text, so that the caption is never examined for markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(caption);
    return label;
}

}  // namespace

// The widget becomes the binder's parent and deletes it. The palette is copied here, before any
// model colour is applied, because later recolouring starts from this copy.
ControlBinder::ControlBinder(Control& model, QWidget* widget)
    : QObject(widget), model_(model), widget_(widget), basePalette_(widget->palette())
{
    widget->setObjectName(model.name());
    // Stored as a QObject pointer because ControlBinder::of asks the variant for exactly that
    // type.
    widget->setProperty(kBinderProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    widget->installEventFilter(this);
    // Without tracking Qt sends moves only while a button is held; the model is to hear of plain
    // hovering too.
    widget->setMouseTracking(true);
    // Each control has its own mouse events; a press on it never counts for its container too.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // The widget is updated before the observer runs, so the observer sees the new state. The
    // check is needed because apply uses widget_ without testing it.
    model.setViewListener([this](ModelChange change) {
        if (!widget_)
            return;
        apply(change);
        if (observer_)
            observer_(change);
    });
    // Starting a drag only sets a flag and a cursor. The drop itself happens in eventFilter at the
    // next button release.
    model.setDragStarter([this] {
        dragging_ = true;
        if (widget_)
            widget_->setCursor(Qt::DragMoveCursor);
    });
}

ControlBinder::~ControlBinder()
{
    // Both callbacks capture this binder, so they must be removed before it goes; the model
    // outlives it and could still call them.
    model_.setViewListener({});
    model_.setDragStarter({});
}

ControlBinder* ControlBinder::of(const QObject* widget)
{
    if (!widget)
        return nullptr;
    // A widget without the property yields a null pointer, which the cast passes on, so any widget
    // may be asked.
    return qobject_cast<ControlBinder*>(widget->property(kBinderProperty).value<QObject*>());
}

void ControlBinder::forwardInputFrom(QWidget* source)
{
    source->installEventFilter(this);
    source->setMouseTracking(true);
    // Otherwise an event the child ignores would go on to the widget, whose filter would report it
    // a second time.
    source->setAttribute(Qt::WA_NoMousePropagation);
    sources_.emplace_back(source);
}

void ControlBinder::refresh()
{
    // Focus is left out on purpose of this list: bringing a widget up to date must not move the
    // keyboard focus to it.
    for (ModelChange c : {ModelChange::Rows, ModelChange::Selection, ModelChange::Text, ModelChange::Value,
                          ModelChange::Enabled, ModelChange::Shown, ModelChange::Caption, ModelChange::ToolTip,
                          ModelChange::Geometry, ModelChange::Colour, ModelChange::Picture, ModelChange::Drawing,
                          ModelChange::Cursor})
        apply(c);
    if (model_.zOrder() != 0)
        apply(ModelChange::ZOrder);
}

void ControlBinder::applyGeometry()
{
    if (!widget_)
        return;
    const QPoint origin = origin_ ? origin_() : QPoint();
    // Only the position is shifted by the origin, not the size. A left edge that converts to 120
    // pixels, with an origin at x = 20, is placed at 100 in the parent.
    const QRect r(TwipsToPixels(model_.left()) - origin.x(), TwipsToPixels(model_.top()) - origin.y(),
                  TwipsToPixels(model_.width()), TwipsToPixels(model_.height()));
    if (widget_->geometry() != r)
        widget_->setGeometry(r);
}

void ControlBinder::applyShown()
{
    if (!widget_)
        return;
    const bool want = model_.shown() && (!visibleWhen_ || visibleWhen_());
    // isHidden tells whether this widget itself is hidden, whereas isVisible would also be false
    // on a hidden page. Equality means a mismatch: hidden though wanted, or shown though not
    // wanted.
    if (widget_->isHidden() == want)
        widget_->setVisible(want);
}

void ControlBinder::apply(ModelChange change)
{
    switch (change) {
    case ModelChange::Enabled:
        widget_->setEnabled(model_.enabled());
        break;
    case ModelChange::Shown:
        applyShown();
        break;
    case ModelChange::ToolTip:
        widget_->setToolTip(PlainToolTip(model_.toolTip()));
        break;
    case ModelChange::Geometry:
        applyGeometry();
        break;
    case ModelChange::ZOrder:
        // Only the sign counts. When lowering, the floor goes down second so that it ends below
        // the widget: from bottom to top, floor, A, widget becomes widget, floor, A and then
        // floor, widget, A.
        if (model_.zOrder() > 0) {
            widget_->raise();
        } else if (model_.zOrder() < 0) {
            widget_->lower();
            if (floor_)
                floor_->lower();
        }
        break;
    case ModelChange::Cursor:
        switch (model_.cursor()) {
        case MouseCursor::Default: widget_->unsetCursor(); break;
        case MouseCursor::Cross: widget_->setCursor(Qt::CrossCursor); break;
        case MouseCursor::Custom: widget_->setCursor(Qt::SizeAllCursor); break;
        }
        break;
    default:
        break;
    }
}

// Watches the widget and its forwarded children. It returns false throughout, so the model hears
// of an event first and the widget still handles it as usual.
bool ControlBinder::eventFilter(QObject* watched, QEvent* event)
{
    auto* source = qobject_cast<QWidget*>(watched);
    if (!source || !widget_)
        return false;
    // Positions from a child are moved into the widget's coordinates: with a viewport at (1, 1),
    // its point (10, 5) is reported as (11, 6).
    const auto at = [&](const QMouseEvent* e) {
        return source == widget_ ? e->position() : QPointF(source->mapTo(widget_, e->position().toPoint()));
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (forwardInput_) {
            auto* e = static_cast<QMouseEvent*>(event);
            model_.userMouseDown(MouseArgs(MouseButtonCode(e->button()), e->modifiers(), at(e)));
        }
        return false;
    case QEvent::MouseButtonDblClick:
        // The second press has come as a press already.
        if (forwardInput_ && source == widget_)
            doubleClicked();
        return false;
    case QEvent::MouseMove:
        if (forwardInput_) {
            auto* e = static_cast<QMouseEvent*>(event);
            // A move carries the sum of the buttons held, not a single one: left and middle
            // together give 1 + 4 = 5, and none gives 0.
            model_.userMouseMove(MouseArgs(MouseButtonsCode(e->buttons()), e->modifiers(), at(e)));
        }
        return false;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (forwardInput_)
            model_.userMouseUp(MouseArgs(MouseButtonCode(e->button()), e->modifiers(), at(e)));
        // The order is mouse-up, then drop, then click, so a handler sees the release before its
        // consequences.
        if (dragging_)
            dropDragged(e);
        // A click needs the left button and a release still inside the widget, so sliding off
        // cancels it. This does not depend on forwardInput_.
        if (widget_ && e->button() == Qt::LeftButton && widget_->rect().contains(at(e).toPoint()))
            released(e);
        return false;
    }
    case QEvent::KeyPress:
        if (forwardInput_) {
            auto* e = static_cast<QKeyEvent*>(event);
            model_.userKeyDown({WindowsKeyCode(e->key()), ShiftCode(e->modifiers())});
        }
        break;
    case QEvent::KeyRelease:
        if (forwardInput_) {
            auto* e = static_cast<QKeyEvent*>(event);
            // Holding a key repeats both events in Qt. The repeated presses are passed on but the
            // repeated releases are not, so the model gets many key-downs and one key-up.
            if (!e->isAutoRepeat())
                model_.userKeyUp({WindowsKeyCode(e->key()), ShiftCode(e->modifiers())});
        }
        break;
    case QEvent::FocusIn:
        if (source == widget_)
            focusGained();
        break;
    default:
        break;
    }
    return false;
}

void ControlBinder::dropDragged(QMouseEvent* event)
{
    // Cleared before the target's handler runs, so that one drag gives one drop. Applying the
    // cursor then replaces the drag cursor with the model's own.
    dragging_ = false;
    apply(ModelChange::Cursor);
    const QPointF global = event->globalPosition();
    ControlBinder* target = nullptr;
    // Climbs from the innermost widget under the pointer to the first one with a binder, so a drop
    // on a text box's viewport reaches the text box. Outside the application widgetAt returns null
    // and the drop is ignored.
    for (QWidget* w = QApplication::widgetAt(global.toPoint()); w && !target; w = w->parentWidget())
        target = of(w);
    if (!target)
        return;
    // The model receives the drop point relative to the target's top left corner, converted from
    // pixels to twips.
    const QPointF p = target->widget()->mapFromGlobal(global);
    target->model().userDragDrop(model_, p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
}

CaptionBinder::CaptionBinder(Captioned& model, QWidget* widget, CaptionKind kind)
    : ControlBinder(model, widget), captioned_(model), kind_(kind)
{
    // Only push buttons are connected here, which covers mouse and keyboard. Labels click through
    // released, check boxes through CheckBinder and option buttons through their group.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        connect(button, &QPushButton::clicked, this, [this] { captioned_.userClick(); });
}

void CaptionBinder::apply(ModelChange change)
{
    switch (change) {
    case ModelChange::Caption:
        if (auto* label = qobject_cast<QLabel*>(widget()))
            label->setText(captioned_.caption());
        else if (auto* frame = qobject_cast<QGroupBox*>(widget()))
            frame->setTitle(captioned_.caption());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget()))
            button->setText(captioned_.caption());
        break;
    case ModelChange::Colour:
        applyColours();
        break;
    default:
        ControlBinder::apply(change);
        break;
    }
}

void CaptionBinder::applyColours()
{
    // These two system colours stand for "not coloured" and leave the palette's own colours in
    // place.
    const bool fore = captioned_.foreColour() != kButtonText;
    const bool back = captioned_.backColour() != kButtonFace;
    // Frames are opaque, so a frame opened over others hides what lies behind it; data labels
    // read as fields over a page's picture.
    const bool opaque = kind_ == CaptionKind::Frame || kind_ == CaptionKind::Value;
    // A widget that was never coloured keeps its palette untouched. After a colour has been set,
    // coloured_ is true, so going back to the defaults skips this exit, restores the base palette
    // below and resets the flag.
    if (!fore && !back && !coloured_) {
        widget()->setAutoFillBackground(opaque);
        return;
    }
    QPalette pal = basePalette();
    if (fore) {
        const QColor c = ToQColor(captioned_.foreColour(), basePalette());
        // The disabled group is left alone, so a disabled control keeps its greyed text.
        for (auto group : {QPalette::Active, QPalette::Inactive})
            for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                pal.setColor(group, role, c);
    }
    if (back) {
        // The background stays in every state: a path's button shows its colour even when off.
        const QColor c = ToQColor(captioned_.backColour(), basePalette());
        for (auto role : {QPalette::Window, QPalette::Button})
            pal.setColor(role, c);
    }
    widget()->setAutoFillBackground(back || opaque);
    widget()->setPalette(pal);
    coloured_ = fore || back;
}

void CaptionBinder::released(QMouseEvent*)
{
    // Push buttons are excluded because their clicked signal has already reported the click;
    // counting the release as well would run the handler twice.
    if (kind_ == CaptionKind::Label || kind_ == CaptionKind::Value)
        captioned_.userClick();
}

void CaptionBinder::doubleClicked()
{
    if (kind_ == CaptionKind::Label || kind_ == CaptionKind::Value || kind_ == CaptionKind::Frame)
        captioned_.userDoubleClick();
}

CheckBinder::CheckBinder(CheckBox& model, QCheckBox* widget)
    : CaptionBinder(model, widget, CaptionKind::Check), check_(model)
{
    // clicked comes from the mouse and the keyboard, never from setChecked.
    connect(widget, &QCheckBox::clicked, this, [this] {
        // Qt has already flipped the box by now. Pushing the value back makes it show what the
        // model settled on, even if a handler changed that.
        check_.userToggle();
        apply(ModelChange::Value);
    });
}

void CheckBinder::apply(ModelChange change)
{
    if (change == ModelChange::Value) {
        auto* box = static_cast<QCheckBox*>(widget());
        const QSignalBlocker block(box);
        // Any nonzero value shows as checked, so 2 looks the same as 1.
        box->setChecked(check_.value() != 0);
        return;
    }
    CaptionBinder::apply(change);
}

TextBinder::TextBinder(TextBox& model, QWidget* widget) : ControlBinder(model, widget), text_(model)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // textEdited comes from the user's edits and not from setText, so no guard against pushes
        // is needed here.
        connect(line, &QLineEdit::textEdited, this, [this] { userEdited(); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        // textChanged also comes from setPlainText, which runs blocked or under a push.
        connect(plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!pushing())
                userEdited();
        });
        // In a QPlainTextEdit the mouse events go to the viewport, so without this the model would
        // miss them.
        forwardInputFrom(plain->viewport());
    }
}

QString TextBinder::widgetText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(widget()))
        return line->text();
    // Relies on the constructor having been given one of the two supported widget types.
    return static_cast<QPlainTextEdit*>(widget())->toPlainText();
}

void TextBinder::userEdited()
{
    // If the handler's change has already reached the widget through the listener, the texts are
    // equal and the second push below is skipped.
    text_.userEdit(widgetText());
    // A handler may have changed the text it was given.
    if (widgetText() != text_.text())
        apply(ModelChange::Text);
}

void TextBinder::apply(ModelChange change)
{
    auto* line = qobject_cast<QLineEdit*>(widget());
    auto* plain = qobject_cast<QPlainTextEdit*>(widget());
    switch (change) {
    case ModelChange::Text: {
        const Push push(*this);
        const QSignalBlocker block(widget());
        if (widgetText() != text_.text()) {
            if (line) {
                // A handler that only changes the letters' case keeps the caret where it was.
                const int caret = line->cursorPosition();
                const bool sameLength = line->text().size() == text_.text().size();
                line->setText(text_.text());
                if (sameLength)
                    line->setCursorPosition(caret);
            } else
                plain->setPlainText(text_.text());
        }
        if (line)
            line->setPlaceholderText(text_.placeholder());
        else
            plain->setPlaceholderText(text_.placeholder());
        break;
    }
    case ModelChange::Selection:
        if (line) {
            if (text_.selLength() > 0)
                line->setSelection(text_.selStart(), text_.selLength());
            else
                line->setCursorPosition(text_.selStart());
        } else {
            QTextCursor cursor(plain->document());
            cursor.setPosition(std::min(text_.selStart(), plain->document()->characterCount() - 1));
            cursor.setPosition(std::min(text_.selStart() + text_.selLength(), plain->document()->characterCount() - 1),
                               QTextCursor::KeepAnchor);
            plain->setTextCursor(cursor);
        }
        break;
    case ModelChange::Focus:
        // A box on a page that is not shown would take the keys typed for the page shown.
        if (widget()->isVisibleTo(widget()->window()))
            widget()->setFocus(Qt::OtherFocusReason);
        break;
    case ModelChange::Colour: {
        QPalette pal = basePalette();
        if (text_.backColour() != kWindowBackground)
            for (auto group : {QPalette::Active, QPalette::Inactive})
                pal.setColor(group, QPalette::Base, ToQColor(text_.backColour(), basePalette()));
        widget()->setPalette(pal);
        break;
    }
    default:
        ControlBinder::apply(change);
        break;
    }
}

void TextBinder::released(QMouseEvent*)
{
    text_.userClick();
}

void TextBinder::focusGained()
{
    text_.userFocus();
}

OptionGroupBinder::OptionGroupBinder(OptionGroup& model, std::vector<QRadioButton*> buttons, QObject* parent)
    : QObject(parent), model_(model), group_(new QButtonGroup(this))
{
    group_->setExclusive(true);
    for (int i = 0; i < int(buttons.size()); ++i) {
        // The id is the option's index, so the id of a clicked button can go to userChoose as it
        // is.
        group_->addButton(buttons[std::size_t(i)], i);
        buttons_.emplace_back(buttons[std::size_t(i)]);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        // The refresh afterwards makes the buttons follow the model's choice, even if that is not
        // the button clicked.
        model_.userChoose(id);
        refresh();
    });
    model.setViewListener([this](ModelChange change) {
        if (change == ModelChange::Value)
            refresh();
    });
}

OptionGroupBinder::~OptionGroupBinder()
{
    // The listener captures this object, so it has to be removed before the model can call it
    // again.
    model_.setViewListener({});
}

void OptionGroupBinder::refresh()
{
    const int chosen = model_.chosen();
    // An exclusive group cannot show no choice, which the model allows.
    group_->setExclusive(false);
    // A chosen value that matches no index, such as -1, leaves every button unchecked. Buttons
    // destroyed earlier have become null and are skipped.
    for (int i = 0; i < int(buttons_.size()); ++i) {
        if (!buttons_[std::size_t(i)])
            continue;
        const QSignalBlocker block(buttons_[std::size_t(i)]);
        buttons_[std::size_t(i)]->setChecked(i == chosen);
    }
    // Exclusive again, so that the user's next click unchecks the previous button.
    group_->setExclusive(true);
}

QLabel* BindLabel(Label& model, QWidget* parent, CaptionKind kind)
{
    auto* label = MakeLabel(model.caption(), parent);
    if (kind == CaptionKind::Value) {
        // Labels that show data read as fields.
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setIndent(3);
    }
    auto* binder = new CaptionBinder(model, label, kind);
    // Called here rather than in the binder's constructor, because a virtual call made while the
    // base is being built would not reach the subclass's apply.
    binder->refresh();
    return label;
}

QGroupBox* BindFrame(Frame& model, QWidget* parent)
{
    auto* frame = new QGroupBox(parent);
    auto* binder = new CaptionBinder(model, frame, CaptionKind::Frame);
    binder->refresh();
    return frame;
}

QPushButton* BindButton(CommandButton& model, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    // In a dialog an auto-default button could be pressed by Enter while the focus is elsewhere.
    button->setAutoDefault(false);
    auto* binder = new CaptionBinder(model, button, CaptionKind::Button);
    binder->refresh();
    return button;
}

QCheckBox* BindCheckBox(CheckBox& model, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    auto* binder = new CheckBinder(model, box);
    binder->refresh();
    return box;
}

QWidget* BindTextBox(TextBox& model, QWidget* parent)
{
    QWidget* widget = nullptr;
    if (model.multiLine()) {
        auto* plain = new QPlainTextEdit(parent);
        plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Wrapping goes with the missing horizontal scroll bar, since long lines could not be
        // scrolled to otherwise.
        plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves on to the next control instead of entering a tab character.
        plain->setTabChangesFocus(true);
        widget = plain;
    } else {
        widget = new QLineEdit(parent);
    }
    // A file dropped on a box goes to the page, which opens missions; it is no text to insert.
    widget->setAcceptDrops(false);
    auto* binder = new TextBinder(model, widget);
    binder->refresh();
    return widget;
}

// Needs at least one parent, and one for each option: at throws if the list is too short. The
// group binder belongs to the first parent.
OptionGroupBinder* BindOptionGroup(OptionGroup& model, const std::vector<QWidget*>& parents)
{
    std::vector<QRadioButton*> buttons;
    for (int i = 0; i < model.size(); ++i) {
        auto* radio = new QRadioButton(parents.at(std::size_t(i)));
        // Each button has its own binder for caption, colours and input, while the choice is left
        // to the group binder below.
        auto* binder = new CaptionBinder(model.button(i), radio, CaptionKind::Option);
        binder->refresh();
        buttons.push_back(radio);
    }
    auto* group = new OptionGroupBinder(model, buttons, parents.front());
    group->refresh();
    return group;
}

QLabel* MakeFixedLabel(const QString& caption, QWidget* parent)
{
    // There is no binder, so ControlBinder::of gives null for this label and a drop on it goes to
    // the nearest bound ancestor.
    return MakeLabel(caption, parent);
}

}  // namespace plotar
