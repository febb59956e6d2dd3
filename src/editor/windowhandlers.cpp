/*
 * Connects all page handlers before loading the window, so the load runs with them in place;
 * formations_ reaches the path choice through waypoints_.
 */
#include "editor/windowhandlers.h"

#include "state/mission.h"

namespace plotar {

WindowHandlers::WindowHandlers(App& app)
    : events_(app),
      waypoints_(app),
      runways_(app),
      formations_(app, [this](int path) { waypoints_.optColor_Click(path); }),
      groundUnits_(app),
      layoutEditor_(app, groundUnits_)
{
    wiring_ = waypoints_.wire();
    wiring_ += runways_.wire();
    wiring_ += formations_.wire();
    wiring_ += groundUnits_.wire();
    wiring_ += layoutEditor_.wire();
    wiring_ += events_.wire();
    events_.Form_Load();
    SetMissionDefaults(app);
    // The gates open last, after the load and the reset have finished filling controls.
    app.gates.gUIReady = true;
    app.gates.gEventsOn = true;
}

}  // namespace plotar
