#pragma once
// What a load keeps while it reads a file: the aircraft units waiting for their formations, the
// pilots placed from them, the ground elements of the layout being read, and the layouts that are
// new to the catalogue, whose rows are written only once the whole file has been read.

#include "state/layoutrows.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace plotar {

// An aircraft unit of a [unit.N] section.
struct FileUnit {
    std::int16_t section = 0;  // the N of its header, which name_string.N names
    std::int16_t UnitID = 0;
    std::int16_t UnitACType = 0;
    std::uint8_t UnitSpeed = 0;
    std::uint8_t UnitSkill = 0;
    std::uint8_t UnitLevel = 0;
    std::uint8_t UnitPoints = 0;
    std::uint8_t UnitDamage = 0;
    bool isPlayer = false;  // its section carried is_player_aircraft
};

// A pilot that a formation placed, and the unit section it came from.
struct PlacedPilot {
    int group = 0;
    int pilot = 0;
    std::int16_t unitSection = 0;
};

// One ground element: a [unit.N] section with an id of 2000 or more.
struct GroundElement {
    std::int16_t id = 0;
    bool commented = false;     // it carries the writer's ground-layout comment
    std::int16_t layoutId = 0;  // the comment's fields
    std::int16_t runwayId = 0;
    double heading = 360;       // the layout's heading; 360 (no turn) without a comment
    std::int16_t type = 0;
    // Views into the file's text, which the whole read keeps: a layout is closed before it ends.
    QStringView lat, lon;
    std::uint8_t points = 0;
    std::uint8_t damage = 0;
    double unitHeading = 0;     // the heading of position_pbh
};

// A layout the catalogue lacks, stored under a new id once the file has been read.
struct NewLayout {
    struct Unit {
        std::int16_t type = 0;
        std::uint8_t points = 0;
        double heading = 0;
        float north = 0;
        float east = 0;
        std::uint8_t damage = 0;
    };
    std::int32_t id = 0;
    QString name;
    std::int32_t unitTotal = 0;
    std::vector<Unit> units;
    std::vector<int> placedIn;  // the slots it was placed in
};

// A placed slot that a runway section may bind to its airfield by distance: one whose file
// layout had no comment to say where it belongs.
struct ProximitySlot {
    int slot = 0;
    std::int32_t layoutId = 0;
    QString layoutName;
    float nearest = 5.0f;  // miles; a runway binds the slot only when it lies no farther
    bool bound = false;
};

// A runway as GetRunwayByID gives it: its position in the airfield lists and its position texts.
struct RunwayRow {
    std::int16_t position = 0;
    QString lat, lon;
};

// The value kept under `key`, made by `make` the first time it is asked for.
template <class Map, class Key, class Make>
const typename Map::mapped_type& Cached(Map& map, const Key& key, Make&& make)
{
    auto found = map.find(key);
    if (found != map.end())
        return found->second;
    return map.emplace(key, make()).first->second;
}

struct LoadState {
    QStringView line;  // the key line being read, for the trail of a failure that names no detail
    std::vector<QStringView> sectionLines;  // the lines of the section being read
    std::vector<FileUnit> units;
    std::unordered_map<std::int16_t, std::size_t> unitById;  // the first unit of each id
    std::vector<PlacedPilot> pilots;
    std::unordered_multimap<std::int16_t, std::size_t> pilotsByUnitSection;
    std::vector<GroundElement> layout;  // the elements of the layout being read
    std::int32_t lastGroundId = 0;      // the last ground element's id; 0 when none is open
    std::vector<NewLayout> newLayouts;
    std::unordered_multimap<std::int32_t, std::size_t> newLayoutsBySignature;
    LayoutCatalogueCache* layoutCache = nullptr;  // the catalogue's, once this load has checked it
    std::vector<ProximitySlot> proximity;
    std::int32_t nextNewId = 0;         // 0 until the first new layout asks the catalogue
    bool newLayoutsStored = false;
    int layoutsNotPlaced = 0;
    bool stringsRead = false;
    QString crowdedHeader;  // the first header that stood right under a key line
    int crowdedHeaders = 0;
    std::set<int> knownAircraft;        // AcIDs already found in the catalogue during this load
    std::map<std::int16_t, RunwayRow> runways;
};

}  // namespace plotar
