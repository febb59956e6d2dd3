#pragma once
// Compacting the catalogue: the catalogue is copied compacted into a new file beside it, which
// then replaces the old one in one step; the catalogue is opened again whatever happened, so the
// program is never left without it.

#include "state/app.h"

namespace plotar {

// The file the compacted copy is written to: the catalogue's path with its last three characters
// replaced by "tmp".
QString CompactionTempPath(const QString& databasePath);

// Compacts the catalogue at gDBPath with the message window shown. On failure the old file is
// kept, the user is told why, and false is returned.
bool CompactDatabase(App& app);

}  // namespace plotar
