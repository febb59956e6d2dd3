#pragma once
// A path shown for a moment on the Waypoints map, laid over the page where the right mouse button
// is held (the group list, a path box of the path-assignment frame). The release puts the map
// back where it stood, hidden, with the overlay flag as it was, and leaves the shown path the
// current one with its path button switched on, so the buttons always name the current path.

#include "state/app.h"

#include <functional>

namespace plotar {

class PathPreview {
public:
    // showPath makes a path current and draws it as the Waypoints page's path choice does,
    // without switching the path buttons.
    PathPreview(App& app, std::function<void(int path)> showPath);

    bool active() const { return active_; }
    int path() const { return path_; }

    // Shows path 0..15 with the map's top left corner at (left, top) in the page's twips, moved
    // as little as needed to lie inside the window. A second press while one is shown keeps the
    // first press's saved place.
    void begin(int path, double left, double top);
    // Ends the preview under way, wherever the button is let go; false when none was shown.
    bool end();
    // Makes a path current as the Waypoints page's path choice does, also when its button is
    // already on.
    void choosePath(int path);

    double SavedMapLeft = 0;
    double SavedMapTop = 0;
    bool SavedOverlayOn = false;

private:
    App& app_;
    std::function<void(int)> showPath_;
    bool active_ = false;
    int path_ = -1;
};

}  // namespace plotar
