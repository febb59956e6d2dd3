#pragma once
// Hands the map operations to the mission state's services, which call them when a page with a
// map is shown.

#include "state/app.h"

namespace plotar {

// Installs SetMap, DrawPaths (on mapWayPoints), DrawGUMarkers (without a selected slot) and
// ShowPathRunways.
void InstallMapServices(App& app);

}  // namespace plotar
