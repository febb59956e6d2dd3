#pragma once
// The text copy of a saved mission: a semicolon-separated table of its groups and pilots, placed
// ground layouts and waypoint paths, beside the mission file, for a spreadsheet. Nothing reads it
// back.

#include "state/app.h"

namespace plotar {

// The copy's path: the mission's path with its extension replaced by ".txt" (".txt" added when it
// has none). It is never the mission file itself: a mission saved as "Notes.txt" gets
// "Notes.txt.txt".
QString TextCopyPath(const QString& missionPath);

// Writes the copy for the mission file just saved; throws on a failure, which the save reports.
// Choices are written through their boxes' item data; a choice the box does not hold leaves its
// cell empty.
void SaveExcelImportFile(App& app);

}  // namespace plotar
