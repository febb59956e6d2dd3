#include "widgets/timerdriver.h"

#include <QTimer>

namespace plotar {

TimerDriver::TimerDriver(Timer& model, QObject* parent) : QObject(parent), model_(model), timer_(new QTimer(this))
{
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { model_.tick(); });
    model.setViewListener([this](ModelChange) { sync(); });
    sync();
}

TimerDriver::~TimerDriver()
{
    model_.setViewListener({});
}

void TimerDriver::sync()
{
    // An interval of 0 holds a timer still, as the window's timers do.
    const bool run = model_.enabled() && model_.interval() > 0;
    if (run && timer_->interval() != model_.interval())
        timer_->setInterval(model_.interval());  // restarts a running timer, as a new interval does
    if (run && !timer_->isActive())
        timer_->start();
    else if (!run)
        timer_->stop();
}

}  // namespace plotar
