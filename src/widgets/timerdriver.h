#pragma once
// Drives a timer of the controls model with a QTimer: it runs while the model's timer is on, at
// the model's interval, and each timeout is one tick of the model.

#include "controls/controls.h"

#include <QObject>

class QTimer;

namespace plotar {

class TimerDriver : public QObject {
    Q_OBJECT
public:
    explicit TimerDriver(Timer& model, QObject* parent = nullptr);
    ~TimerDriver() override;
    Timer& model() const { return model_; }
    QTimer* timer() const { return timer_; }

private:
    void sync();

    Timer& model_;
    QTimer* timer_;
};

}  // namespace plotar
