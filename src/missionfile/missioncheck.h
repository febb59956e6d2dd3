#pragma once
// The mission check run before a save: paths with enough waypoints, groups with pilots, a
// player and paths, and a title; and nothing that would make the save fail or write a file that
// does not read back (unset pilot choices, layouts the catalogue cannot complete, more pilots
// than a pattern has positions, airfields the catalogue does not have).

#include "state/app.h"

namespace plotar {

// Every problem found, one per line, in the order they are checked; empty when the mission
// may be saved. Reads the catalogue; changes nothing.
QString MissionProblems(App& app);

// True when the mission may be saved; otherwise shows the problems in one message box, titled
// "Unable to Save Mission File", and returns false.
bool ValidateMission(App& app);

}  // namespace plotar
