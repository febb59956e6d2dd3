#pragma once
// Opening a mission file named by a path: the command line and files dropped on the editing
// window.

#include "state/app.h"

namespace plotar {

// Opens the file when the path ends in ".mis" in any case; any other path is ignored quietly.
void OpenMissionFromPath(App& app, const QString& path);

}  // namespace plotar
