#pragma once
// List and combo box views. A user's click or key on a list reaches the model once, after Qt has
// moved its selection; a right press selects nothing, a press below the rows changes nothing.
// Combo boxes report a choice (activated) and a row browsed in the open list (highlighted).

#include "controls/controls.h"
#include "widgets/binders.h"

#include <QComboBox>
#include <QListWidget>

#include <functional>

namespace plotar {

class ListWidget : public QListWidget {
    Q_OBJECT
public:
    // Rows are this high, so that the model finds the row under the pointer as the list shows it.
    static constexpr int kRowPixels = 13;

    explicit ListWidget(ListBox& model, QWidget* parent = nullptr);
    ListBox& model() const { return model_; }
    ControlBinder* binder() const { return binder_; }
    // The mouse press and move handlers run after Qt has moved the selection, for lists whose
    // handlers read the row just pressed or dragged to (the waypoint lists).
    void setMouseAfterSelection(bool on) { mouseAfterSelection_ = on; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void selectionTouched();
    void reportSelection();
    // Reports a mouse event to the model before or after Qt's own handling moves the selection.
    template <class Base>
    void mouseAction(const MouseEventArgs& e, void (Control::*report)(const MouseEventArgs&) const, bool qtHandles,
                     Base&& base);
    MouseEventArgs args(int button, const QMouseEvent* event) const;

    ListBox& model_;
    ControlBinder* binder_ = nullptr;
    int action_ = 0;        // nesting of a user's press, move or key being handled by Qt
    bool touched_ = false;  // Qt changed the selection during it
    bool pressOnRow_ = false;
    bool reported_ = false;
    bool mouseAfterSelection_ = false;
};

class ComboWidget : public QComboBox {
    Q_OBJECT
public:
    explicit ComboWidget(ComboBox& model, QWidget* parent = nullptr);
    ComboBox& model() const { return model_; }
    // Tells the model the list drops down, then shows it.
    void showPopup() override;
    // Tells the model, once the event that closed the list is over, when it closed without a
    // choice (Qt closes the list before it reports the row chosen in it).
    void hidePopup() override;
    // While the list opens, Qt highlights the chosen row; that is no row the user browsed to.
    bool opening() const { return opening_; }

protected:
    virtual void popupShown() {}
    // A wheel turned over a closed box does not change the mission.
    void wheelEvent(QWheelEvent* event) override;
    // Leaving the box ends a browse of it.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void chosenWhileClosing() { closingChosen_ = true; }
    bool listOpen() const;
    friend class ComboBinder;

    ComboBox& model_;
    bool popupMade_ = false;  // once the list has been shown
    bool opening_ = false;
    bool closingChosen_ = false;
};

// The aircraft box, whose list can be stretched: the hook gets the list's screen rectangle, the
// box's and the screen's, and gives the list's new rectangle.
class AircraftCombo : public ComboWidget {
    Q_OBJECT
public:
    using StretchHook = std::function<QRect(QRect popup, QRect box, QRect screen)>;
    using ComboWidget::ComboWidget;
    void setStretch(StretchHook hook) { stretch_ = std::move(hook); }
    // The list window as last shown, for tests.
    QWidget* popupWindow() const;

protected:
    void popupShown() override;

private:
    StretchHook stretch_;
};

}  // namespace plotar
