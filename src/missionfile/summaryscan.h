#pragma once
// The mission-summary scan: one row of tblMissions for every mission file in the game's missions
// folder.

#include "state/app.h"

namespace plotar {

// The progress line stops growing at this many marks, more than the widest status line shows: a
// text that grew with every file would cost its length again on every file shown.
inline constexpr int kMostProgressMarks = 500;

// Asks first, then replaces the table's rows with the summaries of every ".mis" file (any case)
// in the missions folder, in one transaction, with one progress mark per file on the status
// line until it is full. A file that cannot be read is left out, and the files left out are named at the end. A
// failure stops the scan with its message and keeps the rows saved before it; the program goes
// on. gSummariesLoaded says afterwards whether the table holds rows. True when the scan ran to
// its end, after which the mission-summary browser is shown.
bool LoadMissionSummaries(App& app);

// Tools > Missions Summary: runs the scan; View > Missions Summary is on while the table holds
// rows.
void ScanMissionSummaries(App& app);

}  // namespace plotar
