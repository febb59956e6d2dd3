#pragma once
// The mission file, as Plotar writes it and reads it back: its lines, section headers, the keys of
// each kind of section in the order they are written, the identifiers that tie the sections
// together, the fixed values and the number forms. The writer and the reader take every one of
// these texts from here, so the two cannot drift apart.
//
// Lines are Windows-1252 text ending in CR LF, the last one too. A line is a header ("[unit.3]"),
// a key line (key, "=", value, no blanks around the "="), a comment line (";..."; the reader takes
// it as a key line whose key is the text before its "=") or empty. Every section but [strings]
// ends with one empty line, which is what ends a section for the reader; [strings] is last and
// runs to the end of the file. Values stand as they are, never quoted, and hold no line break.

#include "state/missiontables.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>

#include <array>
#include <string_view>

namespace plotar::mis {

inline constexpr QLatin1String kLineEnd{"\r\n"};

// Section headers. A numbered section's header is its prefix, the number and "]": [unit.3].
inline constexpr QLatin1String kMissionSection{"[mission]"};
inline constexpr QLatin1String kUnitSection{"[unit."};
inline constexpr QLatin1String kUnitTypeSection{"[unit_type."};
inline constexpr QLatin1String kWaypointPathSection{"[waypoint_path."};
inline constexpr QLatin1String kFormationSection{"[formation."};
inline constexpr QLatin1String kRunwaySection{"[runway."};
inline constexpr QLatin1String kStringsSection{"[strings]"};

// Keys. Those ending in "." are numbered: the number follows the point (waypoint.0).
namespace key {
inline constexpr QLatin1String version{"version"};
inline constexpr QLatin1String title{"title"};
inline constexpr QLatin1String situation{"situation"};
inline constexpr QLatin1String summary{"summary"};
inline constexpr QLatin1String objective{"objective"};
inline constexpr QLatin1String type{"type"};
inline constexpr QLatin1String tip{"tip"};
inline constexpr QLatin1String allegiance{"allegiance"};
inline constexpr QLatin1String player_aircraft{"player_aircraft"};
inline constexpr QLatin1String allowed_aircraft{"allowed_aircraft"};
inline constexpr QLatin1String airfield{"airfield"};
inline constexpr QLatin1String date{"date"};
inline constexpr QLatin1String time{"time"};
inline constexpr QLatin1String map{"map"};
inline constexpr QLatin1String map_1{"map_1"};
inline constexpr QLatin1String map_left{"map_left"};
inline constexpr QLatin1String map_bottom{"map_bottom"};
inline constexpr QLatin1String map_right{"map_right"};
inline constexpr QLatin1String cloud{"cloud"};
inline constexpr QLatin1String visibility{"visibility"};
inline constexpr QLatin1String wind{"wind"};
inline constexpr QLatin1String pre_video{"pre_video"};
inline constexpr QLatin1String post_video{"post_video"};
inline constexpr QLatin1String required_success{"required_success"};

inline constexpr QLatin1String id{"id"};
inline constexpr QLatin1String type_id{"type_id"};
inline constexpr QLatin1String name{"name"};
inline constexpr QLatin1String position_lat{"position_lat"};
inline constexpr QLatin1String position_lon{"position_lon"};
inline constexpr QLatin1String position_alt{"position_alt"};
inline constexpr QLatin1String is_player_aircraft{"is_player_aircraft"};
inline constexpr QLatin1String position_pbh{"position_pbh"};
inline constexpr QLatin1String speed{"speed"};
inline constexpr QLatin1String skill{"skill"};
inline constexpr QLatin1String level{"level"};
inline constexpr QLatin1String points{"points"};
inline constexpr QLatin1String damage{"damage"};
// The comment of a ground unit: layout id, runway id and heading, joined by ",".
inline constexpr QLatin1String ground_layout{"; Ground Layout"};

inline constexpr QLatin1String unit_family{"unit_family"};
inline constexpr QLatin1String gun_ammo{"gun_ammo"};
inline constexpr QLatin1String cannon_ammo{"cannon_ammo"};
inline constexpr QLatin1String rocket_load{"rocket_load"};
inline constexpr QLatin1String bomb_load{"bomb_load"};
inline constexpr QLatin1String addons{"addons"};

inline constexpr QLatin1String waypoint{"waypoint."};
inline constexpr QLatin1String waypointname{"waypointname."};
inline constexpr QLatin1String waypointtip{"waypointtip."};

// The two comments of a group's formation: its name and its pattern's position in the box.
inline constexpr QLatin1String group_name{";Name"};
inline constexpr QLatin1String formation_pattern{";Formation Pattern"};
inline constexpr QLatin1String waypoint_path_id{"waypoint_path_id"};
inline constexpr QLatin1String suspended{"suspended"};
inline constexpr QLatin1String directive{"directive"};
inline constexpr QLatin1String takeoff_runway_id{"takeoff_runway_id"};
inline constexpr QLatin1String landing_runway_id{"landing_runway_id"};
inline constexpr QLatin1String takeoff_land_flag{"takeoff_land_flag"};
inline constexpr QLatin1String players_formation{"players_formation"};
inline constexpr QLatin1String unit_id_position{"unit_id_position."};

inline constexpr QLatin1String heading{"heading"};
inline constexpr QLatin1String units_across{"units_across"};
inline constexpr QLatin1String base_lat{"base_lat"};
inline constexpr QLatin1String base_lon{"base_lon"};
inline constexpr QLatin1String base_alt{"base_alt"};
inline constexpr QLatin1String takeoff_start_pos{"takeoff_start_pos"};
inline constexpr QLatin1String takeoff_stop_pos{"takeoff_stop_pos"};
inline constexpr QLatin1String landing_start_pos{"landing_start_pos"};
inline constexpr QLatin1String landing_touchdown_pos{"landing_touchdown_pos"};
inline constexpr QLatin1String landing_stop_pos{"landing_stop_pos"};
}  // namespace key

// The keys of each kind of section in the order they are written. A key is written in every
// section of its kind except where noted.
inline constexpr std::array kMissionKeys{
    key::version,   key::title,     key::situation,    key::summary,      key::objective,        key::type,
    key::tip,       key::allegiance, key::player_aircraft, key::allowed_aircraft, key::airfield, key::date,
    key::time,      key::map,       key::map_1,        key::map_left,     key::map_bottom,       key::map_right,
    key::cloud,     key::visibility, key::wind,        key::pre_video,    key::post_video,       key::required_success};
// is_player_aircraft stands in place of position_pbh, for the player's aircraft only.
inline constexpr std::array kPilotUnitKeys{key::id,           key::type_id,      key::name,
                                           key::position_lat, key::position_lon, key::position_alt,
                                           key::is_player_aircraft, key::position_pbh, key::speed,
                                           key::skill,        key::level,        key::points,
                                           key::damage};
// The reader completes a ground unit at its damage line, so damage stays last.
inline constexpr std::array kGroundUnitKeys{key::id,           key::ground_layout, key::type_id,
                                            key::name,         key::position_lat,  key::position_lon,
                                            key::position_alt, key::position_pbh,  key::skill,
                                            key::level,        key::points,        key::damage};
inline constexpr std::array kAircraftTypeKeys{key::type_id,  key::unit_family, key::name,
                                              key::allegiance, key::gun_ammo,  key::cannon_ammo,
                                              key::rocket_load, key::bomb_load, key::addons};
inline constexpr std::array kGroundTypeKeys{key::type_id, key::unit_family, key::name, key::allegiance,
                                            key::gun_ammo};
// After the id, the three lines of each waypoint K stand together.
inline constexpr std::array kWaypointPathKeys{key::id, key::waypoint, key::waypointname, key::waypointtip};
// The runway ids are written by the take-off and landing flag, players_formation for the player's
// group only; unit_id_position.K once per pattern position that has a pilot.
inline constexpr std::array kFormationKeys{key::group_name,        key::formation_pattern, key::id,
                                           key::type,              key::waypoint_path_id,  key::suspended,
                                           key::directive,         key::takeoff_runway_id, key::landing_runway_id,
                                           key::takeoff_land_flag, key::players_formation, key::unit_id_position};
inline constexpr std::array kGroundFormationKeys{key::id, key::type, key::waypoint_path_id, key::unit_id_position};
inline constexpr std::array kRunwayKeys{key::id,       key::heading,           key::units_across,
                                        key::base_lat, key::base_lon,          key::base_alt,
                                        key::takeoff_start_pos, key::takeoff_stop_pos, key::landing_start_pos,
                                        key::landing_touchdown_pos, key::landing_stop_pos};

// The texts of [strings]. Each line is the key between double quotes, "=" and the text; other
// sections refer to a text as "%" key "%", written literally.
namespace text {
inline constexpr QLatin1String title_string{"title_string"};
inline constexpr QLatin1String summary_string{"summary_string"};
inline constexpr QLatin1String objective_string{"objective_string"};
inline constexpr QLatin1String type_string{"type_string"};
inline constexpr QLatin1String tip_string{"tip_string"};
inline constexpr QLatin1String airfield_string{"airfield_string"};
inline constexpr QLatin1String date_string{"date_string"};
// The prefix of a unit's name key; its number N follows (see UnitNameKey).
inline constexpr QLatin1String name_string{"name_string."};
}  // namespace text
// The seven summary texts, in the order they open [strings].
inline constexpr std::array kSummaryTexts{text::title_string, text::summary_string, text::objective_string,
                                          text::type_string,  text::tip_string,     text::airfield_string,
                                          text::date_string};
// "name_string." and N: the name of [unit.N].
inline constexpr QLatin1String kUnitNamePrefix{"name_string."};
// "waypointname.K_string.P" and "waypointtip.K_string.P": waypoint K (from 0) of path P. The
// reader takes K from the 15th and 16th characters of a name line and the 14th and 15th of a
// tip line, counting the opening quote.
QString WaypointNameKey(int waypoint, int path);
QString WaypointTipKey(int waypoint, int path);
// "%" key "%".
QString TextReference(const QString& textKey);
// The [strings] line of a text: "\"" key "\"=" text.
QString TextLine(const QString& textKey, const QString& text);

// Identifiers.
inline constexpr int kPilotIdBase = 1000;
inline constexpr int kPilotIdsPerGroup = 20;  // slots 0 to 19 keep the groups' ranges apart
inline constexpr int kGroundElementIdBase = 2000;
inline constexpr int kElementIdsPerLayout = 60;  // a layout's units before the next layout's ids
inline constexpr int kPathIdBase = 5000;
inline constexpr int kGroupIdBase = 6000;
inline constexpr int kGroundFormationId = 6999;
constexpr int PilotUnitId(int group, int pilot) { return kPilotIdBase + kPilotIdsPerGroup * group + pilot; }
constexpr int GroundElementId(int slot, int element)
{
    return kGroundElementIdBase + kElementIdsPerLayout * slot + element;
}
using plotar::PathId;
static_assert(PathId(0) == kPathIdBase);
constexpr int GroupId(int group) { return kGroupIdBase + group; }
// Unit ids from 2000 up are ground units; below, aircraft.
constexpr bool IsGroundElementId(int unitId) { return unitId >= kGroundElementIdBase; }

// Fixed values.
inline constexpr QLatin1String kVersion{"0.1"};
inline constexpr QLatin1String kTipText{"God save the King!"};
inline constexpr QLatin1String kDefaultTime{"10:00"};
inline constexpr int kDefaultRequiredSuccess = 50;
inline constexpr QLatin1String kAddons{"0000000000000000000000000000000"};  // 31 zeros
inline constexpr QLatin1String kGroundUnitFamily{"4"};
inline constexpr QLatin1String kAirFormationType{"air"};
inline constexpr QLatin1String kGroundFormationType{"ground"};
inline constexpr QLatin1String kGroundFormationPath{"-1"};
inline constexpr QLatin1String kPbhPrefix{"0.0,0.0,"};  // pitch and bank of a ground unit
struct FixedKey {
    QLatin1String key;
    QLatin1String value;
};
// The five position lines that close every runway section, in order.
inline constexpr std::array kRunwayPositions{
    FixedKey{key::takeoff_start_pos, QLatin1String("-600,0")},
    FixedKey{key::takeoff_stop_pos, QLatin1String("1600,200")},
    FixedKey{key::landing_start_pos, QLatin1String("5000,350")},
    FixedKey{key::landing_touchdown_pos, QLatin1String("600,0")},
    FixedKey{key::landing_stop_pos, QLatin1String("-250,0")},
};

// Number forms.
inline constexpr std::string_view kAltitudeFormat = "###0.000";       // position_alt of a ground unit
inline constexpr std::string_view kUnitHeadingFormat = "###0.0";      // the heading in position_pbh
inline constexpr std::string_view kUnitMinutesFormat = "00.0000";     // ground unit positions: N51 30.1234
inline constexpr std::string_view kWaypointMinutesFormat = "00.00";   // waypoints and runways: N51 30.25

// A catalogue value in the shortest form of its stored number: whole numbers as they are,
// real numbers with up to 15 significant digits and no trailing zeros ("245", "51.7667"); an
// empty value gives an empty text and a text stays as it is.
QString CatalogueNumberText(const QVariant& value);
// A formation pattern position: the shortest form, followed by ".0" when it has no point
// ("40.0", "-40.0", "12.5").
QString PatternPositionText(const QVariant& value);

}  // namespace plotar::mis
