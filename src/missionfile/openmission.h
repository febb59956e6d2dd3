#pragma once
// Opening a mission file named by a path: the command line and files dropped on the editing
// window; and remembering an opened or saved mission in the recent files.

#include "state/app.h"

namespace plotar {

// Opens the file when the path ends in ".mis" in any case; any other path is ignored quietly.
void OpenMissionFromPath(App& app, const QString& path);

// Enters gMissionPath in the recent files: by its bare name when it lies in the game's own
// missions folder, else by its path.
void RememberMissionFile(App& app);

}  // namespace plotar
