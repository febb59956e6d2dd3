#pragma once
// The seven writers of a mission file's sections, run by SaveMissionFile in this order, each
// appending its sections to the file being built. They complete the mission from the catalogue
// and throw on the first failure; the save reports it with the step and detail under way.

#include "missionfile/missiontext.h"
#include "state/app.h"

#include <QStringList>

#include <vector>

namespace plotar {

// A mission file being built, and what one writer leaves for a later one.
struct MissionSave {
    MissionText file;
    // The names of the ground units in the order of their unit sections. A layout's units come
    // from one ordered statement, which gives both their sections and these names.
    QStringList groundUnitNames;
    // The unit types of each placed layout's units, in the same order.
    std::vector<std::vector<int>> layoutUnitTypes;
};

// [mission]: the summary, the player's aircraft and the briefing map's bounds.
void SaveSummarySection(App& app, MissionSave& save);
// [unit.N] for every pilot of every group, then for every unit of every placed layout. Sets
// gPlayerGroupSaved and leaves gRwyROT, gRwyElevation, the turn state, gGULatStr and gGULonStr
// as the last layout set them.
void SaveUnitSections(App& app, MissionSave& save);
// [unit_type.N] for each aircraft type of the pilots, then for each ground type of the placed
// layouts, each kind once per type in text order of the type id.
void SaveUnitTypeSections(App& app, MissionSave& save);
// [waypoint_path.P] for each path with waypoints; speeds in km/h.
void SaveWaypointPathSections(App& app, MissionSave& save);
// [formation.G] for each group, then the ground formation when a layout is placed.
void SaveFormationSections(App& app, MissionSave& save);
// [runway.N] for each runway a group takes off from or lands on, in text order of its id.
void SaveRunwaySections(App& app, MissionSave& save);
// [strings], the last section, with no empty line after it.
void SaveStringsSection(App& app, MissionSave& save);

// The runway at a position of the airfield lists, its lookup named in the trail's detail.
struct AirfieldRunway {
    QString lat, lon;  // two-digit degrees, two decimals of minutes
    std::int16_t type = 0;
    std::int16_t elevation = 0;
    double heading = 0;
    std::int16_t runwayId = 0;
};
AirfieldRunway LookUpAirfieldRunway(App& app, int position);

}  // namespace plotar
