#pragma once
// The editing window's handlers on its controls, without the window: the window's own events
// and the four pages' handlers, wired as the frame wires them. For tools that open missions on
// the controls model alone.

#include "editor/editorevents.h"
#include "editor/formations.h"
#include "editor/groundunits.h"
#include "editor/layouteditor.h"
#include "editor/runwaychoices.h"
#include "editor/waypointspage.h"

namespace plotar {

class WindowHandlers {
public:
    // Wires every handler, then runs the window's load (lists filled, the mission reset) and opens
    // the gates as the frame's load leaves them.
    explicit WindowHandlers(App& app);
    ~WindowHandlers() { wiring_.clear(); }
    WindowHandlers(const WindowHandlers&) = delete;
    WindowHandlers& operator=(const WindowHandlers&) = delete;

private:
    FrmMissionEvents events_;
    WaypointsPage waypoints_;
    RunwayChoices runways_;
    FormationsPage formations_;
    GroundUnitsPage groundUnits_;
    LayoutEditor layoutEditor_;
    Connections wiring_;
};

}  // namespace plotar
