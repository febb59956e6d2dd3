#pragma once
// Views of the controls model. Each binder mirrors one model control in one Qt widget: a change
// made by code reaches the widget through the model's view listener with the widget's own signals
// blocked, and a user's action on the widget goes to the model's user* methods, which run the
// control's handler once. A binder lives as a child of its widget; the model must outlive it.

#include "controls/controls.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QRadioButton;

namespace plotar {

// The codes the mission code's mouse and key handlers take.
int MouseButtonCode(Qt::MouseButton button);     // 1 left, 2 right, 4 middle
int MouseButtonsCode(Qt::MouseButtons buttons);  // the same codes added up
int ShiftCode(Qt::KeyboardModifiers modifiers);  // 1 Shift, 2 Ctrl, 4 Alt
int WindowsKeyCode(int qtKey);                   // 0 for a key without a code
// A mouse event at a point in pixels of a control, as the model takes it (twips).
MouseEventArgs MouseArgs(int button, Qt::KeyboardModifiers modifiers, QPointF pixels);

class ControlBinder : public QObject {
    Q_OBJECT
public:
    ControlBinder(Control& model, QWidget* widget);
    ~ControlBinder() override;

    Control& model() const { return model_; }
    QWidget* widget() const { return widget_; }
    // The binder of a widget made by these views, or nullptr.
    static ControlBinder* of(const QObject* widget);

    // Where the widget's parent lies in the model's coordinates, in pixels; the model gives a
    // page's controls in the coordinates of the whole page control.
    void setOrigin(std::function<QPoint()> origin) { origin_ = std::move(origin); }
    // A further condition for being on screen, for controls shared between pages.
    void setVisibleWhen(std::function<bool()> condition) { visibleWhen_ = std::move(condition); }
    // A sibling that must stay below the widget when the model sends it to the back.
    void setStackFloor(QWidget* floor) { floor_ = floor; }
    // Called after each change has reached the widget.
    void setObserver(std::function<void(ModelChange)> observer) { observer_ = std::move(observer); }
    // Mouse and key events of this child of the widget (a viewport) count as the control's own.
    void forwardInputFrom(QWidget* source);
    // Widgets that report their own mouse and key events turn the forwarding off.
    void setForwardInput(bool on) { forwardInput_ = on; }

    // Brings every aspect of the widget up to the model, or one of them.
    void refresh();
    void push(ModelChange change) { apply(change); }
    void applyGeometry();
    void applyShown();

protected:
    // Pushes one change to the widget; subclasses handle their kind and call the base.
    virtual void apply(ModelChange change);
    // A release of the left button over the widget, after its own handling; labels click.
    virtual void released(QMouseEvent*) {}
    // A double click, after the press that began it.
    virtual void doubleClicked() {}
    virtual void focusGained() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The widget's palette before the model coloured it.
    const QPalette& basePalette() const { return basePalette_; }
    bool pushing() const { return pushing_ > 0; }
    // Marks a push in progress, for signals that a QSignalBlocker on the widget does not cover.
    struct Push {
        explicit Push(ControlBinder& b) : b_(b) { ++b_.pushing_; }
        ~Push() { --b_.pushing_; }
        ControlBinder& b_;
    };

private:
    void dropDragged(QMouseEvent* event);

    Control& model_;
    QPointer<QWidget> widget_;
    QPalette basePalette_;
    std::function<QPoint()> origin_;
    std::function<bool()> visibleWhen_;
    std::function<void(ModelChange)> observer_;
    QPointer<QWidget> floor_;
    std::vector<QPointer<QWidget>> sources_;
    bool forwardInput_ = true;
    bool dragging_ = false;
    int pushing_ = 0;
};

// Labels, frames, buttons and option buttons: a caption and colours.
enum class CaptionKind { Label, Value, Frame, Button, Option, Check };

class CaptionBinder : public ControlBinder {
    Q_OBJECT
public:
    CaptionBinder(Captioned& model, QWidget* widget, CaptionKind kind);

protected:
    void apply(ModelChange change) override;
    void released(QMouseEvent* event) override;
    void doubleClicked() override;
    Captioned& captioned_;
    CaptionKind kind_;

private:
    void applyColours();
    bool coloured_ = false;
};

class CheckBinder : public CaptionBinder {
    Q_OBJECT
public:
    CheckBinder(CheckBox& model, QCheckBox* widget);

protected:
    void apply(ModelChange change) override;

private:
    CheckBox& check_;
};

class TextBinder : public ControlBinder {
    Q_OBJECT
public:
    TextBinder(TextBox& model, QWidget* widget);

protected:
    void apply(ModelChange change) override;
    void released(QMouseEvent* event) override;
    void focusGained() override;

private:
    QString widgetText() const;
    void userEdited();
    TextBox& text_;
};

// The option buttons of one group in one QButtonGroup, ids the button indexes.
class OptionGroupBinder : public QObject {
    Q_OBJECT
public:
    OptionGroupBinder(OptionGroup& model, std::vector<QRadioButton*> buttons, QObject* parent);
    ~OptionGroupBinder() override;
    QButtonGroup* group() const { return group_; }
    void refresh();

private:
    OptionGroup& model_;
    QButtonGroup* group_;
    std::vector<QPointer<QRadioButton>> buttons_;
};

// Widgets for model controls, each bound to its control and brought up to it.
QLabel* BindLabel(Label& model, QWidget* parent, CaptionKind kind = CaptionKind::Label);
QGroupBox* BindFrame(Frame& model, QWidget* parent);
QPushButton* BindButton(CommandButton& model, QWidget* parent);
QCheckBox* BindCheckBox(CheckBox& model, QWidget* parent);
// A QLineEdit, or a QPlainTextEdit with a vertical scroll bar for a box of several lines.
QWidget* BindTextBox(TextBox& model, QWidget* parent);
// One radio button per option, each in the parent given for it.
OptionGroupBinder* BindOptionGroup(OptionGroup& model, const std::vector<QWidget*>& parents);
// A caption that no code changes, as plain text.
QLabel* MakeFixedLabel(const QString& caption, QWidget* parent);

}  // namespace plotar
