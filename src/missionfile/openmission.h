#pragma once
// Opening a mission file named by a path: the command line, files dropped on the editing window,
// File > Open, the recent files and the mission-summary browser all come in here; and
// remembering an opened or saved mission in the recent files.

#include "state/app.h"

namespace plotar {

// Opens the file when the path ends in ".mis" in any case, under the name the file system gives
// it (empty when there is no such file); any other path is ignored quietly. True when a mission
// was loaded.
bool OpenMissionFromPath(App& app, const QString& path);

// Empties the mission and loads the file at `path`; `fileName` is the name the caption, the error
// title and the new layouts' names show. The path is kept absolute, so that it still names the
// file once the game folder has been made current. A file that cannot be read is reported and
// leaves the mission, its path and its name as they were; a load that fails part-way leaves what
// was read under no file and the caption "Plotar". True when the load went through.
bool OpenMissionFile(App& app, const QString& path, const QString& fileName);

// Enters gMissionPath in the recent files: by its bare name when it lies in the game's own
// missions folder, else by its path.
void RememberMissionFile(App& app);

}  // namespace plotar
