/*
 * Feeds clicks on two arrow buttons to the model as steps of one up or down, and splits the
 * widget's area between them along the model's orientation.
 */
#include "widgets/updownwidget.h"

#include <QToolButton>

namespace plotar {

UpDownWidget::UpDownWidget(UpDown& model, QWidget* parent)
    : QWidget(parent), model_(model), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(model.horizontal() ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(model.horizontal() ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // A click then leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { model_.userStep(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { model_.userStep(-1); });
    binder_ = new ControlBinder(model, this);
    binder_->forwardInputFrom(up_);
    binder_->forwardInputFrom(down_);
    binder_->refresh();
}

void UpDownWidget::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    if (model_.horizontal()) {
        down_->setGeometry(0, 0, w / 2, h);
        // The second button takes the remainder, so an odd size leaves no gap: a width of 17 gives
        // 8 and 9.
        up_->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
        up_->setGeometry(0, 0, w, h / 2);
        down_->setGeometry(0, h / 2, w, h - h / 2);
    }
}

}  // namespace plotar
