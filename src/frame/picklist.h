#pragma once
// The pick lists the catalogue windows open from a grid's cell button: a popup list over a list
// model's rows, optionally with a type-ahead box above it. The item under the pointer is chosen
// in the model as the pointer moves, and letting the button go over it (or Return) hands the
// choice to the model's mouse-up handler after the popup has closed. Esc or a click elsewhere
// closes it without a choice.

#include "controls/controls.h"

#include <QFrame>

class QListWidget;
class QLineEdit;

namespace plotar {

class PickList : public QFrame {
    Q_OBJECT
public:
    // The models must outlive the popup; typeAhead may be null.
    PickList(ListBox& list, TextBox* typeAhead, QWidget* parent);
    ~PickList() override;

    // Shows the list's rows with its chosen row, the box (if any) and the list below the row whose
    // top left is given, or both above that row when the screen ends first.
    void popUpAt(QPoint globalTopLeft, int rowHeight);
    // Closes it without a choice.
    void dismiss();
    // Takes the row as chosen: closes, then runs the list's mouse-up handler.
    void choose(int row);

    QListWidget* listWidget() const { return view_; }
    QLineEdit* typeAheadBox() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void showChosen();
    bool key(QKeyEvent* event);

    ListBox& list_;
    TextBox* text_;
    QListWidget* view_ = nullptr;
    QLineEdit* box_ = nullptr;
    bool pressed_ = false;  // a press inside the list since it opened
};

}  // namespace plotar
