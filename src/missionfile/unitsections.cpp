// The unit and unit-type sections: pilots, the units of the placed ground layouts and their types,
// written and read.
#include "missionfile/elementpositions.h"
#include "missionfile/fileerror.h"
#include "missionfile/filelayouts.h"
#include "missionfile/keyline.h"
#include "missionfile/missionformat.h"
#include "missionfile/missionview.h"
#include "missionfile/sectionreaders.h"
#include "missionfile/sectionwriters.h"

#include "maps/layoutgeometry.h"
#include "state/catalogue.h"
#include "state/coordinates.h"
#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/numbers.h"

#include <QSet>

#include <cmath>

namespace plotar {

namespace {

using namespace mis;

// A layout's units in one fixed order (ties between rows by their row key), with everything
// their sections and their names need.
const QString kLayoutUnitsSQL = QStringLiteral(
    "SELECT UnitType,Points,Heading,XOffset,YOffset,DamageID,FullName FROM qryGroundUnitDetails "
    "WHERE ID=? ORDER BY ID, UnitKey");
const QString kAircraftTypeSQL =
    QStringLiteral("SELECT AcID,ShortName,Family,Allegiance,Gun,Cannon,Rockets,Bombs FROM Aircraft WHERE AcID=?");
// The first layout unit of a type, taking the layouts in the order of their id.
const QString kGroundTypeSQL = QStringLiteral(
    "SELECT UnitType,StationaryName,Allegiance FROM qryGroundUnitDetails WHERE UnitType=? ORDER BY ID, UnitKey");

const QString kAircraftSQL = QStringLiteral("SELECT AcID FROM Aircraft Where ACID=?");

void LookUpAircraft(App& app, LoadState& s, FileUnit& u, std::int16_t unitId, QStringView value)
{
    const std::int16_t acID = ReadShortValue(value);
    // An aircraft found once in this load is not looked up again.
    if (!s.knownAircraft.count(acID)) {
        app.vars.gLoadDetail = Num(unitId) + QStringLiteral(": Searching MDB.Aircraft Table for Aircraft ID ") + Num(acID);
        Snapshot rs(app.db, kAircraftSQL, {int(acID)});
        rs.first();
        s.knownAircraft.insert(acID);
        app.vars.gLoadDetail.clear();
    }
    u.UnitACType = acID;
}

// The heading in position_pbh: the number after its second ",".
double PbhHeading(QStringView value)
{
    const qsizetype first = IndexOfChar(value, u',');
    const qsizetype second = first < 0 ? -1 : IndexOfChar(value, u',', first + 1);
    return second < 0 ? 0 : ReadValueNumber(value.mid(second + 1));
}

// "; Ground Layout=" layout id "," runway id "," heading.
void ReadLayoutComment(App& app, GroundElement& e, QStringView value)
{
    const qsizetype first = IndexOfChar(value, u',');
    const qsizetype second = first < 0 ? -1 : IndexOfChar(value, u',', first + 1);
    e.commented = true;
    e.layoutId = ReadShortValue(first < 0 ? value : value.left(first));
    try {
        e.runwayId = first < 0 ? 0 : ReadShortValue(second < 0 ? value.mid(first + 1) : value.mid(first + 1, second - first - 1));
        const QStringView heading = second < 0 ? QStringView() : value.mid(second + 1);
        // A comment without its heading stands for a layout that is not turned.
        e.heading = heading.trimmed().isEmpty() ? 360 : ReadValueNumber(heading);
    } catch (const std::exception&) {
        // The rest of the comment is read with the layout named in the trail.
        app.vars.gLoadDetail = QStringLiteral(": Retrieving Ground Layout [") + Num(e.layoutId) + QStringLiteral("] from GrndNames");
        throw;
    }
}

// One [unit.N] section as it is read: an aircraft unit or a ground element, told by its id.
struct UnitSection {
    FileUnit unit;
    GroundElement element;
    std::int16_t id = 0;
    bool idSeen = false;
    bool ground = false;
};

void ReadUnitId(UnitSection& u, QStringView value)
{
    u.id = ReadShortValue(value);
    u.idSeen = true;
    u.ground = mis::IsGroundElementId(u.id);
    if (u.ground)
        u.element.id = u.id;
    else
        u.unit.UnitID = u.id;
}

// A ground element continues the layout being read or starts the next one once its comment,
// which follows the id, is known: the writer starts every placed layout at a 60-boundary.
void JoinLayout(App& app, LoadState& s, const UnitSection& u)
{
    if (u.ground && u.element.id != 0)
        BeginGroundElement(app, s, u.element.id, u.element.commented);
}

// The damage line completes the unit: it waits for its formation, or joins its layout.
void CompleteUnit(App& app, LoadState& s, UnitSection& u)
{
    JoinLayout(app, s, u);
    if (u.ground) {
        if (u.element.id == 0)
            return;
        // Without both texts the element would be placed on the equator or the prime meridian.
        if (u.element.lat.isEmpty() || u.element.lon.isEmpty())
            throw MissionFileError(QStringLiteral("The ground unit of [unit.") + Num(u.unit.section) +
                                       QStringLiteral("] has no ") +
                                       (u.element.lat.isEmpty() ? QLatin1String("position_lat") : QLatin1String("position_lon")),
                                   kErrBadFormat);
        s.layout.push_back(u.element);
    } else if (u.id >= 1) {
        s.unitById.emplace(u.unit.UnitID, s.units.size());
        s.units.push_back(u.unit);
    }
}

enum UnitKey { Comment, TypeId, Lat, Lon, Pbh, Player, Speed, Skill, Level, Points, Damage };

// Aircraft unit or ground element is told by the section's id, which the writer puts first.
const KeyTable& UnitKeys()
{
    static constexpr KeyTable keys({{key::ground_layout}, {key::type_id},      {key::position_lat},
                                    {key::position_lon},  {key::position_pbh}, {key::is_player_aircraft},
                                    {key::speed},         {key::skill},        {key::level},
                                    {key::points},        {key::damage}},
                                   {key::id, key::name, key::position_alt});
    return keys;
}

void ReadUnitKey(App& app, LoadState& s, UnitSection& u, int matched, QStringView value)
{
    GroundElement& e = u.element;
    switch (matched) {
    case Comment:
        if (u.ground)
            ReadLayoutComment(app, e, value);
        break;
    case TypeId:
        // Before an id line the type's value tells, as ground types start at 4000.
        if (!u.idSeen && !u.ground && ReadShortValue(value) >= 4000)
            u.ground = true;
        if (u.ground)
            e.type = ReadShortValue(value);
        else
            LookUpAircraft(app, s, u.unit, u.id, value);
        break;
    case Lat:
        if (u.ground)
            e.lat = CheckedCoordinate(value, true);
        break;
    case Lon:
        if (u.ground)
            e.lon = CheckedCoordinate(value, false);
        break;
    case Pbh:
        // An aircraft's position_pbh is no key of its section.
        if (u.ground)
            e.unitHeading = PbhHeading(value);
        break;
    case Player:
        if (!u.ground)
            u.unit.isPlayer = true;  // whatever the value
        break;
    case Speed: u.unit.UnitSpeed = ReadByteValue(value); break;
    case Skill: u.unit.UnitSkill = ReadByteValue(value); break;
    case Level: u.unit.UnitLevel = ReadByteValue(value); break;
    case Points: u.unit.UnitPoints = e.points = ReadByteValue(value); break;
    case Damage: u.unit.UnitDamage = e.damage = ReadByteValue(value); break;
    }
}

void WritePilot(App& app, MissionSave& save, int unit, int group, int slot)
{
    const PilotRecord& pilot = app.mission.PilotRec[std::size_t(group)][std::size_t(slot)];
    MissionText& f = save.file;
    f.header(kUnitSection, unit);
    f.key(key::id, PilotUnitId(group, slot));
    f.key(key::type_id, pilot.PilotACType);
    f.textReference(key::name, kUnitNamePrefix, unit);
    f.key(key::position_lat, QLatin1String());
    f.key(key::position_lon, QLatin1String());
    f.key(key::position_alt, QLatin1String());
    if (pilot.PilotIsPlayer != 0) {
        f.key(key::is_player_aircraft, QLatin1String("1"));
        app.vars.gPlayerGroupSaved = std::int16_t(group);
    } else {
        f.key(key::position_pbh, QLatin1String());
    }
    f.key(key::speed, QLatin1String("0"));
    f.key(key::skill, pilot.PilotSkill);
    f.key(key::level, pilot.PilotLevel);
    f.key(key::points, pilot.PilotPoints);
    f.key(key::damage, BoxDatum(app.frm.cmbDamage, pilot.PilotDamage));
    f.endSection();
}

// The slot's turn as the layout geometry applies it: whole quarter turns and the rest, both with
// the sign of the turn rounded to a whole degree.
void SetSlotTurn(App& app, float rotation)
{
    // A turn of 190 gives 2 quarter turns and 10 degrees over; -100 gives -1 and -10, because
    // trunc and fmod both work towards zero.
    const double r = RoundHalfEven(rotation);
    app.layoutEdit.gGUQuarterTurns = SaturatingCast<std::int16_t>(std::trunc(r / 90));
    app.layoutEdit.gGURotFine = float(std::fmod(r, 90));
}

// Writes the units of placed layout k; returns how many.
int WriteLayout(App& app, MissionSave& save, int firstUnit, int k)
{
    auto& v = app.vars;
    MissionText& f = save.file;
    const GroundUnitRecord& slot = app.mission.GroundUnitRec[std::size_t(k)];
    v.gRwyROT = 0;
    v.gRwyElevation = 0;
    std::int16_t runwayId = 0;
    std::int32_t datum = app.frm.lstGUAdded.itemData(k);
    if (const auto airfield = LayoutAirfieldOf(datum)) {
        const AirfieldRunway& runway = AirfieldOf(app, save, *airfield);
        v.gGULatStr = runway.lat;
        v.gGULonStr = runway.lon;
        v.gRwyElevation = runway.elevation;
        v.gRwyROT = runway.heading;
        runwayId = runway.runwayId;
        datum = LayoutIdOf(datum);
    }
    SetGUBasePosition(app, slot.GULat, slot.GULon);
    double layoutHeading = double(slot.GURotation) + v.gRwyROT;
    NormalizeHeading(layoutHeading);
    const QString comment = QString::number(datum) + QLatin1Char(',') + QString::number(runwayId) +
                            QLatin1Char(',') + ShortestText(float(layoutHeading));
    const QString altitude = FormatFixed(v.gRwyElevation, kAltitudeFormat);

    v.gLoadDetail = QStringLiteral(": Searching MDB.GrndTypes Table for ID ") + QString::number(datum);
    std::vector<int>& types = save.layoutUnitTypes.emplace_back();
    Snapshot rs(app.db, kLayoutUnitsSQL, {datum});
    int e = 0;
    while (rs.next()) {
        const int unitType = rs.value(0).toInt();
        const qlonglong points = rs.value(1).toLongLong();
        float x = rs.value(3).toFloat();
        float y = rs.value(4).toFloat();
        SetSlotTurn(app, slot.GURotation);
        TransformGUOffset(app, x, y, std::int16_t(k));
        CalcGUUnitPosition(app, rs.value(2).toDouble(), x, y);

        const int unit = firstUnit + e;
        f.header(kUnitSection, unit);
        f.key(key::id, GroundElementId(k, e));
        f.key(key::ground_layout, comment);
        f.key(key::type_id, unitType);
        f.textReference(key::name, kUnitNamePrefix, unit);
        f.key(key::position_lat, v.gGULatStr);
        f.key(key::position_lon, v.gGULonStr);
        f.key(key::position_alt, altitude);
        f.key(key::position_pbh, kPbhPrefix + FormatFixed(app.elementGeometry.gElemHeading, kUnitHeadingFormat));
        f.key(key::skill, QLatin1String("0"));
        f.key(key::level, QLatin1String("0"));
        f.key(key::points, slot.GUScored == 0 ? 0 : slot.GUScored == 1 ? points : 1);
        f.key(key::damage, CatalogueNumberText(rs.value(5)));
        f.endSection();

        const QString name = rs.value(6).toString();
        const bool marked = slot.GUScored > 0 && points > 0;
        save.groundUnitNames.append(marked ? QLatin1Char('*') + name + QLatin1Char('*') : name);
        types.push_back(unitType);
        ++e;
    }
    return e;
}

}  // namespace

void LoadUnitSection(App& app, LoadState& s, std::int16_t section, const SectionLines& lines)
{
    if (section == 0) {
        s.units.clear();
        s.unitById.clear();
    }
    UnitSection u;
    u.unit.section = section;
    for (QStringView line : lines) {
        s.line = line;
        const KeyLine k(line);
        if (k.value.isEmpty())
            continue;
        if (k.isIdLine()) {
            ReadUnitId(u, k.value);
            continue;
        }
        const int matched = UnitKeys().match(k);
        ReadUnitKey(app, s, u, matched, k.value);
        // The section's later lines add nothing.
        if (matched == Damage) {
            CompleteUnit(app, s, u);
            return;
        }
    }
    JoinLayout(app, s, u);
}

// Numbers all unit sections in one run from 0, pilots first. Groups of 4 and 2 pilots take 0 to 5,
// a first layout of 3 units takes 6 to 8, and the next layout starts at 9. gPlayerGroupSaved stays
// -1 when no pilot is flagged.
void SaveUnitSections(App& app, MissionSave& save)
{
    app.vars.gPlayerGroupSaved = -1;
    int unit = 0;
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g)
        for (int p = 0; p < PilotsInGroup(app, g); ++p)
            WritePilot(app, save, unit++, g, p);

    // WriteLayout only appends, so leftovers from an earlier run would shift the names and types
    // away from their units.
    save.groundUnitNames.clear();
    save.layoutUnitTypes.clear();
    const int layouts = LayoutsPlaced(app);
    for (int k = 0; k < layouts; ++k)
        unit += WriteLayout(app, save, unit, k);
}

void SaveUnitTypeSections(App& app, MissionSave& save)
{
    auto& v = app.vars;
    MissionText& f = save.file;
    SortedTextList& sort = app.frm.cmbSort;
    int section = 0;

    // Each id once: the walk below would pass over its repeats anyway.
    QSet<int> added;
    auto addOnce = [&](int id) {
        if (!added.contains(id)) {
            added.insert(id);
            sort.addItem(QString::number(id));
        }
    };
    sort.clear();
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g)
        for (int p = 0; p < PilotsInGroup(app, g); ++p)
            addOnce(app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotACType);
    EachNewId(sort, [&](const QString& id) {
        v.gCurRecID = id.toInt();
        v.gLoadDetail = QStringLiteral(": Searching MDB.Aircraft Table for Aircraft ID ") + id;
        Snapshot rs(app.db, kAircraftTypeSQL, {v.gCurRecID});
        rs.first();
        f.header(kUnitTypeSection, section++);
        f.key(key::type_id, CatalogueNumberText(rs.value(0)));
        f.key(key::unit_family, CatalogueNumberText(rs.value(2)));
        f.key(key::name, rs.value(1).toString());
        f.key(key::allegiance, CatalogueNumberText(rs.value(3)));
        f.key(key::gun_ammo, CatalogueNumberText(rs.value(4)));
        f.key(key::cannon_ammo, CatalogueNumberText(rs.value(5)));
        f.key(key::rocket_load, CatalogueNumberText(rs.value(6)));
        f.key(key::bomb_load, CatalogueNumberText(rs.value(7)));
        f.key(key::addons, kAddons);
        f.endSection();
    });

    sort.clear();
    added.clear();
    const int layouts = LayoutsPlaced(app);
    for (int k = 0; k < layouts; ++k) {
        v.gLoadDetail = QStringLiteral(": Searching MDB.GrndTypes Table for Unit ID ") +
                        QString::number(LayoutIdOf(app.frm.lstGUAdded.itemData(k)));
        // A placed layout without catalogue units has no type to give.
        if (std::size_t(k) >= save.layoutUnitTypes.size() || save.layoutUnitTypes[std::size_t(k)].empty())
            throw CatalogueError(kNoCurrentRecord);
        for (int type : save.layoutUnitTypes[std::size_t(k)])
            addOnce(type);
    }
    EachNewId(sort, [&](const QString& id) {
        v.gCurRecID = id.toInt();
        v.gLoadDetail = QStringLiteral(": Searching [qryGroundUnitDetails] for UnitType: ") + id;
        Snapshot rs(app.db, kGroundTypeSQL, {v.gCurRecID});
        rs.first();
        f.header(kUnitTypeSection, section++);
        f.key(key::type_id, CatalogueNumberText(rs.value(0)));
        f.key(key::unit_family, kGroundUnitFamily);
        f.key(key::name, rs.value(1).toString());
        f.key(key::allegiance, CatalogueNumberText(rs.value(2)));
        f.key(key::gun_ammo, QLatin1String("0"));
        f.endSection();
    });
}

}  // namespace plotar
