#pragma once
// The hourglass for as long as a mission file is read or written, also when that ends in a
// failure; a failure message is shown after release().

#include "state/app.h"

namespace plotar {

class BusyPointer {
public:
    explicit BusyPointer(App& app) : app_(app) { set(true); }
    ~BusyPointer() { release(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void release()
    {
        if (busy_)
            set(false);
    }

private:
    void set(bool on)
    {
        busy_ = on;
        if (app_.services.SetBusyPointer)
            app_.services.SetBusyPointer(on);
    }
    App& app_;
    bool busy_ = false;
};

}  // namespace plotar
