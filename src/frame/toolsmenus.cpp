/*
 * Carries out the Tools menu commands by changing an option in the app's shared variables and then
 * bringing the menu items into line with it. wire() ties each menu item to its handler, and
 * nothing happens on a click until it has been called. The size commands share one scale in which
 * 0 means the normal list, and both volume commands go through one stepping routine.
 */
#include "frame/toolsmenus.h"

#include "state/compaction.h"
#include "state/geodesy.h"
#include "state/services.h"
#include "state/sound.h"
#include "state/tooltips.h"

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {
// List sizes are singles stepped by quarters; a stored size like 1.1 never lands on 2.5 exactly,
// so sizes are compared with a margin.
constexpr double kScaleMargin = 1e-4;
}  // namespace

void SetDistanceUnits(App& app)
{
    ApplyUnitModel(app);
    app.menus(QStringLiteral("mnuDist"))
        .setCaption(app.vars.gMetric ? QStringLiteral("Metric &Distance") : QStringLiteral("Imperial &Distance"));
}

Connections ToolsMenus::wire()
{
    Connections c;
    c += item("mnuCompact").onClick([this] { mnuCompact_Click(); });
    c += item("mnuACListNorm").onClick([this] { mnuACListNorm_Click(); });
    c += item("mnuACListInc").onClick([this] { mnuACListInc_Click(); });
    c += item("mnuACListDec").onClick([this] { mnuACListDec_Click(); });
    c += item("mnuAutoUpdate").onClick([this] { mnuAutoUpdate_Click(); });
    c += item("mnuDist").onClick([this] { mnuDist_Click(); });
    c += item("mnuSndOn").onClick([this] { mnuSndOn_Click(); });
    c += item("mnuIncVol").onClick([this] { mnuIncVol_Click(); });
    c += item("mnuDecVol").onClick([this] { mnuDecVol_Click(); });
    c += item("mnuTooltips").onClick([this] { mnuTooltips_Click(); });
    return c;
}

void ToolsMenus::mnuCompact_Click()
{
    CompactDatabase(app_);
}

void ToolsMenus::mnuACListNorm_Click()
{
    item("mnuACListDec").setEnabled(false);
    item("mnuACListInc").setEnabled(true);
    app_.vars.gACListScale = 0;
    item("mnuACListNorm").setChecked(true);
}

void ToolsMenus::mnuACListInc_Click()
{
    double& scale = app_.vars.gACListScale;
    // The normal size counts as 1.0 for stepping, so the first Increase gives 1.25 and not 0.25.
    if (scale == 0)
        scale = 1.0;
    scale = std::min(scale + kListScaleStep, kMaxListScale);
    item("mnuACListDec").setEnabled(true);
    // Near the limit the scale is set to the exact maximum, since SetACListMenus tests for
    // equality with 2.5. A stored 1.1 climbs to 2.35, and the next step is capped from 2.6 to 2.5.
    if (scale >= kMaxListScale - kScaleMargin) {
        scale = kMaxListScale;
        item("mnuACListInc").setEnabled(false);
    }
    item("mnuACListNorm").setChecked(false);
}

void ToolsMenus::mnuACListDec_Click()
{
    double& scale = app_.vars.gACListScale;
    scale -= kListScaleStep;
    // Stepping down from 1.25 leaves 1.0, which is kept; the next step gives 0.75 and falls back
    // to 0, the normal size. The margin keeps a value a hair under 1.0 from being taken for a step
    // below it.
    if (scale < 1.0 - kScaleMargin) {
        scale = 0;
        item("mnuACListDec").setEnabled(false);
        item("mnuACListNorm").setChecked(true);
    } else {
        // 1.0 reached from 1.25 is a stretched list, not the normal one.
        item("mnuACListNorm").setChecked(false);
    }
    item("mnuACListInc").setEnabled(true);
}

void ToolsMenus::mnuAutoUpdate_Click()
{
    MenuItem& m = item("mnuAutoUpdate");
    m.setChecked(!m.checked());
    app_.vars.gAutoUpdate = m.checked();
}

void ToolsMenus::mnuDist_Click()
{
    auto& v = app_.vars;
    // The flag must flip first, because SetDistanceUnits reads it for the caption. The open
    // offsets and the paths are refreshed only after the units have changed.
    v.gMetric = !v.gMetric;
    SetDistanceUnits(app_);
    ConvertSpeedUnits(app_);
    if (v.gGUOffsetsOpen)
        RefreshGUOffsets(app_);
    if (app_.services.DrawPaths)
        app_.services.DrawPaths();
}

void ToolsMenus::mnuSndOn_Click()
{
    auto& v = app_.vars;
    // The caption names what the next click does.
    v.gSoundOn = !v.gSoundOn;
    item("mnuSndOn").setCaption(v.gSoundOn ? QStringLiteral("Dis&abled") : QStringLiteral("&Enabled"));
}

void ToolsMenus::stepVolume(int change)
{
    // Each step starts from the volume read back now, not from a remembered percentage. At 95
    // percent, a step of 10 gives 105, which is clamped to 100 and disables Increase.
    const int volume = GetSoundVolume(app_, app_.vars.gSndCheckbox);
    int percent = int(std::lround(PercentForVolume(volume) + change));
    percent = std::clamp(percent, 0, 100);
    // Both items are set on every step, so moving away from one limit enables its item again.
    item("mnuIncVol").setEnabled(percent < 100);
    item("mnuDecVol").setEnabled(percent > 0);
    SetSoundVolume(app_, percent);
}

void ToolsMenus::mnuIncVol_Click()
{
    stepVolume(10);
}

void ToolsMenus::mnuDecVol_Click()
{
    stepVolume(-10);
}

void ToolsMenus::mnuTooltips_Click()
{
    ToggleToolTips(app_);
}

}  // namespace plotar
