#include "editor/pathpreview.h"

#include "state/pathstring.h"

#include <algorithm>

namespace plotar {

PathPreview::PathPreview(App& app, std::function<void(int path)> showPath) : app_(app), showPath_(std::move(showPath))
{
}

void PathPreview::begin(int path, double left, double top)
{
    if (path < 0 || path >= kPathButtons)
        return;
    PictureBox& map = app_.frm.mapWayPoints;
    if (!active_) {
        SavedMapLeft = map.left();
        SavedMapTop = map.top();
        SavedOverlayOn = app_.vars.gOverlayOn;
    }
    active_ = true;
    path_ = path;
    app_.vars.gOverlayOn = false;
    if (showPath_)
        showPath_(path);
    else
        app_.frm.optColor.choose(path);
    // The whole path stays in view, also near the window's edges.
    left = std::clamp(left, 0.0, std::max(0.0, MissionControls::kWidth - map.width()));
    top = std::clamp(top, 0.0, std::max(0.0, MissionControls::kHeight - map.height()));
    map.move(left, top);
    // Shown before it is raised: the window lays the map over the page when it comes to the front.
    map.show();
    map.bringToFront();
}

bool PathPreview::end()
{
    if (!active_)
        return false;
    active_ = false;
    PictureBox& map = app_.frm.mapWayPoints;
    app_.vars.gOverlayOn = SavedOverlayOn;
    map.move(SavedMapLeft, SavedMapTop);
    map.hide();
    choosePath(path_);
    return true;
}

void PathPreview::choosePath(int path)
{
    if (path < 0 || path >= kPathButtons)
        return;
    OptionGroup& buttons = app_.frm.optColor;
    if (buttons.chosen() != path) {
        buttons.choose(path);
        return;
    }
    // The button is on already, so choosing it runs nothing: the page is shown for it directly.
    if (showPath_)
        showPath_(path);
}

}  // namespace plotar
