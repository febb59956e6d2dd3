#pragma once
// The Tools > Options commands of the frame's menus: the aircraft list's size, auto update, the
// distance units, sound and its volume, and tooltips. They change the options held in the
// mission state and the menu items that show them; none needs a window of its own.

#include "state/app.h"

namespace plotar {

// The largest list size and the step of Increase and Decrease Size.
inline constexpr double kMaxListScale = 2.5;
inline constexpr double kListScaleStep = 0.25;

// The distance option's caption, factor, unit and speed label.
void SetDistanceUnits(App& app);

class OptionMenus {
public:
    explicit OptionMenus(App& app) : app_(app) {}
    OptionMenus(const OptionMenus&) = delete;
    OptionMenus& operator=(const OptionMenus&) = delete;

    // Puts the commands on their menu items; they stay while the connections are kept, which must
    // not outlive this object.
    [[nodiscard]] Connections wire();

    void mnuACListNorm_Click();
    void mnuACListInc_Click();
    void mnuACListDec_Click();
    void mnuAutoUpdate_Click();
    void mnuDist_Click();
    void mnuSndOn_Click();
    void mnuIncVol_Click();
    void mnuDecVol_Click();
    void mnuTooltips_Click();

private:
    void stepVolume(int change);
    MenuItem& item(const char* name) { return app_.menus(QLatin1String(name)); }

    App& app_;
};

}  // namespace plotar
