#include "missionfile/sectionreaders.h"

#include "missionfile/fileerror.h"
#include "missionfile/filelayouts.h"
#include "missionfile/keyline.h"
#include "missionfile/missionformat.h"
#include "state/catalogue.h"
#include "state/coordinates.h"
#include "state/geodesy.h"
#include "state/lookups.h"

#include <optional>

namespace plotar {

namespace {

namespace key = mis::key;

// Name compares without regard to case in the catalogue's own collation.
const QString kMapByNameSQL = QStringLiteral("SELECT Recnum,Name FROM Maps Where Name=?");

PilotRecord& Pilot(App& app, int group, int pilot)
{
    return app.mission.PilotRec.at(std::size_t(group)).at(std::size_t(pilot));
}

// The key part's text after the first occurrence of `key` (which it holds).
QStringView TextAfter(const KeyLine& k, QLatin1String key)
{
    // The callers come here only after the key table has matched this same key, so the search
    // finds it.
    return k.keyPart.mid(k.indexOf(key) + key.size());
}

}  // namespace

void LoadSummarySection(App& app, LoadState& s, const SectionLines& lines)
{
    static constexpr KeyTable keys{{key::time},  {key::map, true}, {key::player_aircraft},   {key::cloud},
                               {key::visibility}, {key::wind},  {key::required_success}};
    enum { Time, Map, PlayerAircraft, Cloud, Visibility, Wind, RequiredSuccess };
    auto& f = app.frm;
    for (QStringView line : lines) {
        s.line = line;
        const KeyLine k(line);
        if (k.value.isEmpty())
            continue;
        switch (keys.match(k)) {
        case Time: f.txtTime.setText(k.value.toString()); break;
        case Map: {
            app.vars.gLoadDetail = QStringLiteral(": Accessing MDB.Maps Table");
            int recnum = 0;
            QString name;
            {
                Snapshot rs(app.db, kMapByNameSQL, {k.value.toString()});
                rs.first();
                recnum = rs.value(0).toInt();
                name = rs.value(1).toString();
            }
            f.lblMap.setCaption(name);
            f.cmbSelectMap.setListIndex(recnum - 1);
            app.vars.gLoadDetail.clear();
            break;
        }
        case PlayerAircraft: {
            app.vars.gLoadDetail = QStringLiteral(": Setting Combobox to Player Aircraft");
            const std::int16_t index = FindAircraftIndex(app, ReadShortValue(k.value));
            if (index >= 0)
                f.lblAC.setCaption(f.cmbMovingType.itemText(index));
            break;
        }
        case Cloud: f.cmbClouds.setListIndex(ClampByte(ReadByteValue(k.value), 0, 3)); break;
        case Visibility: f.cmbVisibility.setListIndex(ClampByte(ReadByteValue(k.value), 0, 4)); break;
        case Wind: f.cmbWinds.setListIndex(ClampByte(ReadByteValue(k.value), 0, 3)); break;
        case RequiredSuccess: f.txtPctReqd.setText(k.value.toString()); break;
        }
    }
}

void LoadWaypointPathSection(App& app, LoadState& s, std::int16_t section, const SectionLines& lines)
{
    if (section < 0 || section >= kPathSlots)
        ThrowOutOfRange();
    const int p = section;
    auto& path = app.mission.PathRec[std::size_t(p)];
    auto& points = app.mission.WaypointRec[std::size_t(p)];
    static constexpr KeyTable keys{{key::id}, {key::waypoint}};
    int k = 1;
    for (QStringView line : lines) {
        s.line = line;
        const KeyLine kl(line);
        if (kl.value.isEmpty())
            continue;
        const int matched = keys.match(kl);
        if (matched == 0) {
            app.vars.gLoadDetail = kl.value.toString();
        } else if (matched == 1) {
            if (k > 15)
                continue;  // a path holds fifteen waypoints
            const QStringView v = kl.value;
            auto& w = points[std::size_t(k)];
            w.WPWarp = ClampByte(ReadByteValue(v.mid(0, 1)), 0, 1);
            w.WPShowOnMap = ClampByte(ReadByteValue(v.mid(2, 1)), 0, 1);
            w.WPIsCAP = ClampByte(ReadByteValue(v.right(1)), 0, 1);
            // Each field up to the comma that ends it; a field without its comma is refused.
            qsizetype from = std::min<qsizetype>(4, v.size());
            auto field = [&]() {
                const qsizetype comma = IndexOfChar(v, u',', from);
                if (comma < 0)
                    throw MissionFileError(QStringLiteral("Invalid argument"), kErrUnexpected);
                const QStringView text = v.mid(from, comma - from);
                from = comma + 1;
                return text;
            };
            w.WPLat = FormatLatLonMinutes(RequireCoordinate(field(), true), mis::kWaypointMinutesFormat);
            w.WPLon = FormatLatLonMinutes(RequireCoordinate(field(), false), mis::kWaypointMinutesFormat);
            w.WPAlt = ReadLongValue(field());
            field();
            field();
            field();
            w.WPSpeed = ReadShortValue(field());
            ++k;
            path.PathWPCount = std::uint8_t(k);
        }
    }
    points[0].WPLat = points[1].WPLat;
    points[0].WPLon = points[1].WPLon;
    points[std::size_t(k)].WPLat = points[std::size_t(k - 1)].WPLat;
    points[std::size_t(k)].WPLon = points[std::size_t(k - 1)].WPLon;
    // Paths in any order keep the highest one in use.
    app.vars.gLastPath = std::max<std::int16_t>(app.vars.gLastPath, std::int16_t(p));
}

namespace {

// The paths named by a group's path string: each item is "5000"-style, four digits, after the
// start and after each ",".
std::vector<int> FurtherPaths(QStringView pathString)
{
    // The first path is left out, as it follows no comma. With kPathIdBase at 5000,
    // "5000,5003,5004" gives 3 and 4. The numbers are not checked here, so callers pass them
    // through CheckPath before using them as indexes.
    std::vector<int> paths;
    for (qsizetype at = pathString.indexOf(u','); at >= 0; at = pathString.indexOf(u',', at + 1))
        paths.push_back(ReadShortValue(pathString.mid(at + 1, 4)) - mis::kPathIdBase);
    return paths;
}

// The runway of a formation, looked up once per load.
const RunwayRow& Runway(App& app, LoadState& s, std::int16_t runwayID)
{
    // The reference stays good while other runways are added, because a std::map does not move its
    // entries. A lookup that throws leaves nothing cached.
    return Cached(s.runways, runwayID, [&] {
        RunwayRow r;
        GetRunwayByID(app, r.lat, r.lon, r.position, runwayID);
        return r;
    });
}

void CheckPath(int path)
{
    if (path < 0 || path >= kPathSlots)
        ThrowOutOfRange();
}

}  // namespace

namespace {

// The id of a formation section, told before any table is touched; none without an id line.
std::optional<std::int16_t> FormationId(const SectionLines& lines)
{
    for (QStringView line : lines) {
        const KeyLine k(line);
        if (!k.value.isEmpty() && k.isIdLine())
            return ReadShortValue(k.value);
    }
    return std::nullopt;
}

// One group's formation section as it is read: the group's row, its path string and first path.
class FormationReader {
public:
    FormationReader(App& app, LoadState& s, int group, std::int16_t id)
        : app_(app), s_(s), g_(group), groupId_(Num(id)), group_(app.mission.GroupRec[std::size_t(group)])
    {
        group_.GrpPattern = 0;
        app_.vars.gCurPilot = 0;
    }

    void read(const SectionLines& lines);

private:
    // False for the ground formation's path string, which ends the section.
    bool pathString(QStringView line, QStringView value);
    // The take-off or landing runway, for the group and each of its paths.
    void runway(QStringView value, bool takeoff);
    // The pilot of the next slot, from the aircraft unit the value names.
    void pilot(QStringView value);

    App& app_;
    LoadState& s_;
    const int g_;
    const QString groupId_;
    GroupRecord& group_;
    QString name_;
    bool listed_ = false;
    int firstPath_ = 0;
};

void FormationReader::read(const SectionLines& lines)
{
    static constexpr KeyTable keys{{key::group_name},        {key::formation_pattern}, {key::waypoint_path_id},
                                   {key::suspended},         {key::directive},         {key::takeoff_runway_id},
                                   {key::landing_runway_id}, {key::takeoff_land_flag}, {key::players_formation},
                                   {key::unit_id_position}};
    enum { GroupName, Pattern, PathString, Suspended, Directive, Takeoff, Landing, Flag, PlayersFormation,
           UnitPosition, Id };
    for (QStringView line : lines) {
        s_.line = line;
        const KeyLine k(line);
        if (k.value.isEmpty())
            continue;
        // No key before the id fits in an id line's few columns, so the id is told first.
        switch (k.isIdLine() ? Id : keys.match(k)) {
        case GroupName: name_ = k.value.toString(); break;
        case Pattern: group_.GrpPattern = ReadByteValue(k.value); break;
        case Id:
            if (!listed_)
                app_.frm.lstGroupName.addItem(name_.isEmpty() ? QStringLiteral("Group") + Num(g_ + 1) : name_);
            listed_ = true;
            break;
        case PathString:
            if (!pathString(line, k.value))
                return;
            break;
        case Suspended: group_.GrpSuspended = ClampByte(ReadByteValue(k.value), 0, 1); break;
        case Directive: group_.GrpDirective = ClampByte(ReadByteValue(k.value), 0, 4); break;
        case Takeoff: runway(k.value, true); break;
        case Landing: runway(k.value, false); break;
        case Flag: group_.GrpTOLandFlag = ClampByte(ReadByteValue(k.value), 0, 3); break;
        case PlayersFormation: app_.vars.gPlayerGroup = std::int16_t(g_); break;
        case UnitPosition: pilot(k.value); break;
        }
    }
}

bool FormationReader::pathString(QStringView line, QStringView value)
{
    auto& v = app_.vars;
    if (HoldsNumber(value) && ReadValueNumber(value) == -1)
        return false;
    group_.GrpPathStr = value.toString();
    v.gLoadDetail = groupId_ + QLatin1Char('\n') + QStringLiteral("Improperly formatted data. [") + line.toString()
                    + QStringLiteral("] was found.") + QLatin1Char('\n')
                    + QStringLiteral("With a text editor, remove any spaces within this line");
    for (int p : FurtherPaths(value)) {
        CheckPath(p);
        app_.mission.PathRec[std::size_t(p)].PathGroup = std::uint8_t(g_);
    }
    v.gLoadDetail = groupId_ + QLatin1Char('\n') + QStringLiteral("Improperly formatted data. [") + group_.GrpPathStr
                    + QStringLiteral("] was found.") + QLatin1Char('\n')
                    + QStringLiteral("This data must not contain any spaces");
    firstPath_ = ConvertWholeShort(value.left(4)) - mis::kPathIdBase;
    CheckPath(firstPath_);
    app_.mission.PathRec[std::size_t(firstPath_)].PathGroup = std::uint8_t(g_);
    return true;
}

void FormationReader::runway(QStringView value, bool takeoff)
{
    app_.vars.gLoadDetail = groupId_
                            + (takeoff ? QStringLiteral(": Takeoff Runway ID ") : QStringLiteral(": Landing Runway ID "))
                            + value.toString();
    const std::int16_t runwayID = ConvertWholeShort(value);
    std::vector<int> paths{firstPath_};
    for (int p : FurtherPaths(group_.GrpPathStr)) {
        CheckPath(p);
        paths.push_back(p);
    }
    const RunwayRow& runway = Runway(app_, s_, runwayID);
    for (int p : paths) {
        auto& path = app_.mission.PathRec[std::size_t(p)];
        auto& slot = app_.mission.WaypointRec[std::size_t(p)]
                                             [takeoff ? 0 : std::min<std::size_t>(path.PathWPCount, kPointSlots - 1)];
        slot.WPLat = runway.lat;
        slot.WPLon = runway.lon;
        (takeoff ? path.PathStartRwy : path.PathEndRwy) = runway.position;
    }
    (takeoff ? group_.GrpTakeoffRwy : group_.GrpLandingRwy) = runway.position;
}

void FormationReader::pilot(QStringView value)
{
    const std::int16_t unit = ReadShortValue(value.left(4));
    const auto at = s_.unitById.find(unit);
    if (at == s_.unitById.end())
        return;
    FileUnit& found = s_.units[at->second];  // the clamps change the unit itself
    const int p = app_.vars.gCurPilot;
    if (p >= kPilotSlots)
        ThrowOutOfRange();
    PilotRecord& pilot = Pilot(app_, g_, p);
    pilot.PilotIsPlayer = found.isPlayer ? 1 : 0;
    pilot.PilotACType = found.UnitACType;
    pilot.PilotSkill = ClampByte(found.UnitSkill, 0, 4);
    pilot.PilotLevel = ClampByte(found.UnitLevel, 0, 2);
    pilot.PilotPoints = ClampByte(found.UnitPoints, 0, 1);
    pilot.PilotDamage = ClampByte(found.UnitDamage, 0, 2);
    pilot.PilotName = QStringLiteral("Pilot ") + Num(p + 1) + QStringLiteral(" Unit ") + Num(g_ + 1);
    s_.pilotsByUnitSection.emplace(found.section, s_.pilots.size());
    s_.pilots.push_back({g_, p, found.section});
    app_.vars.gCurPilot = std::int16_t(p + 1);
}

}  // namespace

void LoadFormationSection(App& app, LoadState& s, const SectionLines& lines)
{
    // The group takes the next row of the group list, so ids from elsewhere cannot part names
    // from data; the ground formation is passed over.
    const std::optional<std::int16_t> id = FormationId(lines);
    if (!id || *id >= mis::kGroundFormationId)
        return;
    const int g = app.frm.lstGroupName.count();
    if (g >= kGroupSlots) {
        app.vars.gLoadDetail = Num(*id);
        ThrowOutOfRange();
    }
    FormationReader(app, s, g, *id).read(lines);
}

void LoadStringsSection(App& app, LoadState& s, const SectionLines& lines)
{
    namespace text = mis::text;
    static constexpr KeyTable keys{{text::title_string}, {text::summary_string}, {text::objective_string},
                               {text::type_string},  {text::tip_string},     {text::airfield_string},
                               {text::date_string},  {text::name_string},    {key::waypointname},
                               {key::waypointtip}};
    enum { Title, Summary, Objective, Type, Tip, Airfield, Date, Name, WaypointName, WaypointTip };
    auto& f = app.frm;
    s.stringsRead = true;
    for (QStringView line : lines) {
        s.line = line;
        const KeyLine k(line);
        if (k.value.isEmpty())
            continue;
        const int matched = keys.match(k);
        if (matched == Title) {
            f.txtTitle.setText(k.value.toString());
        } else if (matched == Summary) {
            f.txtSummary.setText(k.value.toString());
        } else if (matched == Objective) {
            f.txtObjective.setText(k.value.toString());
        } else if (matched == Type) {
            f.txtType.setText(k.value.toString());
        } else if (matched == Tip) {
            f.txtTip.setText(k.value.toString());
        } else if (matched == Airfield) {
            f.lblAirfield.setCaption(k.value.toString());
        } else if (matched == Date) {
            f.txtDate.setText(k.value.toString());
        } else if (matched == Name) {
            // name_string.N names the pilots placed from [unit.N]; names of units no formation
            // placed, ground units among them, are dropped.
            const QStringView number = TextAfter(k, text::name_string);
            if (!HoldsNumber(number))
                continue;
            const auto [from, to] = s.pilotsByUnitSection.equal_range(ReadShortValue(number));
            for (auto it = from; it != to; ++it) {
                const PlacedPilot& p = s.pilots[it->second];
                Pilot(app, p.group, p.pilot).PilotName = k.value.toString();
            }
        } else if (matched == WaypointName || matched == WaypointTip) {
            const bool isName = matched == WaypointName;
            // waypointname.K_string.P: K is the waypoint from 0 (its slot less one), P the path.
            const QStringView numbers = TextAfter(k, isName ? key::waypointname : key::waypointtip);
            const int slot = ReadShortValue(numbers) + 1;
            const qsizetype point = numbers.indexOf(u'.');
            const int path = point < 0 ? -1 : ReadShortValue(numbers.mid(point + 1));
            if (slot < 0 || slot >= kPointSlots || path < 0 || path >= kPathSlots)
                ThrowOutOfRange();
            auto& w = app.mission.WaypointRec[std::size_t(path)][std::size_t(slot)];
            (isName ? w.WPName : w.WPTip) = k.value.toString();
        }
    }
}

// Leaves at most one player among the placed pilots, searching by group and then by pilot slot,
// and sets the player's group and pilot to match. With no player marked, gPlayerSet stays false
// and both numbers stay -1. It has to run after the last formation, or a player placed later would
// be missed.
void SettlePlayer(App& app)
{
    auto& v = app.vars;
    v.gPlayerSet = false;
    v.gPlayerGroup = v.gPlayerPilot = -1;
    const int groups = std::min(app.frm.lstGroupName.count(), kGroupSlots);
    for (int g = 0; g < groups; ++g) {
        for (int p = 0; p < kPilotSlots; ++p) {
            PilotRecord& pilot = Pilot(app, g, p);
            if (pilot.PilotIsPlayer != 1)
                continue;
            if (v.gPlayerSet) {
                pilot.PilotIsPlayer = 0;  // one player's aircraft, the first one placed
                continue;
            }
            v.gPlayerSet = true;
            v.gPlayerGroup = std::int16_t(g);
            v.gPlayerPilot = std::int16_t(p);
        }
    }
}

}  // namespace plotar
