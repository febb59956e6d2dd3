#pragma once
// The view of an up-down control: two arrow buttons, one above the other or side by side. Each
// click (and each repeat while held) is one step of the model, which runs its handlers even at
// the bounds; the value itself is shown by whatever label the mission code writes it into.

#include "controls/controls.h"
#include "widgets/binders.h"

#include <QWidget>

class QToolButton;

namespace plotar {

class UpDownWidget : public QWidget {
    Q_OBJECT
public:
    explicit UpDownWidget(UpDown& model, QWidget* parent = nullptr);
    UpDown& model() const { return model_; }
    ControlBinder* binder() const { return binder_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    UpDown& model_;
    QToolButton* up_;
    QToolButton* down_;
    ControlBinder* binder_ = nullptr;
};

}  // namespace plotar
