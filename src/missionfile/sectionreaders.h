#pragma once
// The readers of the sections of a mission file. Each takes the lines of its section after the
// header, up to and including the line that ended it, and puts what it finds into the mission
// tables and the editing window's controls; failures are thrown to the load, which reports them
// with its trail.

#include "missionfile/missionlines.h"
#include "missionfile/readerstate.h"
#include "state/app.h"

#include <vector>

namespace plotar {

using SectionLines = std::vector<QStringView>;

// [mission]: time, map, the player's aircraft, weather and required success.
void LoadSummarySection(App& app, LoadState& s, const SectionLines& lines);
// [unit.N]: an aircraft unit waits in the unit table for its formation; a ground element joins
// the layout being read (ground layouts from a file).
void LoadUnitSection(App& app, LoadState& s, std::int16_t section, const SectionLines& lines);
// [waypoint_path.N]: the waypoints of path N.
void LoadWaypointPathSection(App& app, LoadState& s, std::int16_t section, const SectionLines& lines);
// [formation.N]: one group and its pilots; the ground formation is passed over.
void LoadFormationSection(App& app, LoadState& s, const SectionLines& lines);
// [strings]: the texts, the pilots' names and the waypoints' names and tips, to the end of the
// file.
void LoadStringsSection(App& app, LoadState& s, const SectionLines& lines);

// After the reading: the one pilot flagged as the player's becomes gPlayerGroup and
// gPlayerPilot (a later flag on the same unit is cleared); with none the mission has no player.
void SettlePlayer(App& app);

}  // namespace plotar
