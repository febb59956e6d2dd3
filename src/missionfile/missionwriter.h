#pragma once
// Saving a mission: the whole file is built in memory from the tables, the editing window's
// controls and the catalogue, and only then replaces the file at gMissionPath; then the text copy
// beside it, the recent files and the frame's caption. A failed save leaves the old file as it
// was, with nothing else beside it, and says in its message which step failed and why.

#include "state/app.h"

namespace plotar {

enum class SaveResult {
    Saved,
    SavedWithoutTextCopy,  // the mission file is saved; its text copy could not be written
    Failed,                // nothing was written; the old file is as it was
};

// The frame's File > Save and Save As call it once the mission check has passed and gMissionPath
// is known. Reports its own failures.
SaveResult SaveMissionFile(App& app);

// The file a save writes: gMissionPath, taken from the game folder when it is relative.
QString MissionFilePath(const App& app);

// Writes bytes to a file through a temporary file beside it, which replaces the file only when
// everything was written; throws the file-access failure with the system's description.
void ReplaceFile(const QString& path, const QByteArray& bytes);

}  // namespace plotar
