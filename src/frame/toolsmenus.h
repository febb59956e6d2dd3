#pragma once
// The Tools commands of the frame's menus: compacting the catalogue, and the options (the
// aircraft list's size, auto update, the distance units, sound and its volume, tooltips). They
// change the catalogue or the options held in the mission state and the menu items that show
// them; none needs a window of its own.

#include "state/app.h"

namespace plotar {

// The largest list size and the step of Increase and Decrease Size.
inline constexpr double kMaxListScale = 2.5;
inline constexpr double kListScaleStep = 0.25;

// The distance option's caption, factor, unit and speed label.
void SetDistanceUnits(App& app);

class ToolsMenus {
public:
    explicit ToolsMenus(App& app) : app_(app) {}
    ToolsMenus(const ToolsMenus&) = delete;
    ToolsMenus& operator=(const ToolsMenus&) = delete;

    // Puts the commands on their menu items; they stay while the connections are kept, which must
    // not outlive this object.
    [[nodiscard]] Connections wire();

    void mnuCompact_Click();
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
