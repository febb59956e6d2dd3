#pragma once
// The mission held in memory: fixed tables of groups, pilots, paths, waypoints and placed ground
// layouts. Sizes never change; a choice is a list position and 255 marks an unset one (an
// airfield choice uses kNoRunway).

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace plotar {

inline constexpr int kGroupSlots = 17;       // the window makes 16; a file may bring a 17th
inline constexpr int kPilotSlots = 21;
inline constexpr int kPathSlots = 17;        // the window offers 16
inline constexpr int kPointSlots = 17;       // start point, 15 waypoints, end point
inline constexpr int kGroundSlots = 21;      // the window places 20
inline constexpr int kUnset = 255;
// An airfield choice is a position in the airfield lists, which may run past 255 rows; this marks
// a path end or a group without one.
inline constexpr int kNoRunway = -1;

struct GroupRecord {
    std::uint8_t GrpPattern = 0;
    std::uint8_t GrpSuspended = 0;
    std::uint8_t GrpDirective = 0;
    std::uint8_t GrpTOLandFlag = 0;
    std::int16_t GrpTakeoffRwy = 0;
    std::int16_t GrpLandingRwy = 0;
    QString GrpPathStr;
    std::uint8_t GrpPilotIsAC = 0;
};

struct PilotRecord {
    QString PilotName;
    std::int16_t PilotACType = 0;
    std::uint8_t PilotSkill = 0;
    std::uint8_t PilotLevel = 0;
    std::uint8_t PilotDamage = 0;
    std::uint8_t PilotIsPlayer = 0;
    std::uint8_t PilotPoints = 0;
};

struct PathRecord {
    std::uint8_t PathWPCount = 0;
    std::int16_t PathStartRwy = 0;
    std::int16_t PathEndRwy = 0;
    std::uint8_t PathGroup = 0;
    std::int16_t PathSelPoint = 0;
};

struct WaypointRecord {
    QString WPLat, WPLon;
    float WPMapX = 0, WPMapY = 0;
    std::int32_t WPAlt = 0;
    std::int16_t WPSpeed = 0;
    std::uint8_t WPShowOnMap = 0;
    std::uint8_t WPWarp = 0;
    std::uint8_t WPIsCAP = 0;
    QString WPName, WPTip;
};

struct GroundUnitRecord {
    QString GULat, GULon;
    float GUMapX = 0, GUMapY = 0;
    float GUYOffset = 0;   // north shift, km
    float GUXOffset = 0;   // east shift, km
    float GUSpread = 0;
    float GURotation = 0;  // degrees
    std::uint8_t GUScored = 0;
};

struct MissionTables {
    std::array<GroupRecord, kGroupSlots> GroupRec;
    std::array<std::array<PilotRecord, kPilotSlots>, kGroupSlots> PilotRec;
    std::array<PathRecord, kPathSlots> PathRec;
    std::array<std::array<WaypointRecord, kPointSlots>, kPathSlots> WaypointRec;
    std::array<GroundUnitRecord, kGroundSlots> GroundUnitRec;
};

// A path's identifier in mission files and path strings; the mission-file format holds the rest.
constexpr int PathId(int path) { return 5000 + path; }

// A placed layout's row in the list of mission units: its slot number from 1, at least two digits,
// then ". " and the layout's name.
inline QString GroundSlotRowText(int slot, const QString& layoutName)
{
    return QStringLiteral("%1. %2").arg(slot + 1, 2, 10, QLatin1Char('0')).arg(layoutName);
}

// A placed layout's item datum: its catalogue id, plus 10000 x (airfield position + 1) when it is
// bound to an airfield (airfieldPosition -1 for a landscape layout).
constexpr std::int32_t GroundSlotDatum(std::int32_t layoutId, int airfieldPosition)
{
    return layoutId + (airfieldPosition >= 0 ? 10000 * (airfieldPosition + 1) : 0);
}

// Catalogue ids stay below 10000, so a datum above it is a layout bound to an airfield.
constexpr bool IsAirfieldDatum(std::int32_t datum) { return datum > 10000; }

// A placed layout's item datum split into its catalogue id and, for an airfield layout, the
// airfield's position in the airfield lists.
constexpr std::int32_t LayoutIdOf(std::int32_t datum) { return IsAirfieldDatum(datum) ? datum % 10000 : datum; }
constexpr std::optional<int> LayoutAirfieldOf(std::int32_t datum)
{
    if (!IsAirfieldDatum(datum))
        return std::nullopt;
    return datum / 10000 - 1;
}

}  // namespace plotar
