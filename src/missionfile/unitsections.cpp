// The unit and unit-type sections: pilots, the units of the placed ground layouts and their types.
#include "missionfile/elementpositions.h"
#include "missionfile/fileerror.h"
#include "missionfile/missionformat.h"
#include "missionfile/missionview.h"
#include "missionfile/sectionwriters.h"

#include "maps/layoutgeometry.h"
#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/numbers.h"

#include <cmath>

namespace plotar {

namespace {

using namespace mis;

// A layout's units in one fixed order (ties between rows by their row key), with everything
// their sections and their names need.
const QString kLayoutUnitsSQL = QStringLiteral(
    "SELECT ID,UnitType,Points,Heading,XOffset,YOffset,DamageID,FullName FROM qryGroundUnitDetails "
    "WHERE ID=? ORDER BY ID, UnitKey");
// Columns are read by position in SaveUnitTypeSections, so their order here must not change
// without the indexes there.
const QString kAircraftTypeSQL =
    QStringLiteral("SELECT AcID,ShortName,Family,Allegiance,Gun,Cannon,Rockets,Bombs FROM Aircraft WHERE AcID=?");
// The first layout unit of a type, taking the layouts in the order of their id.
const QString kGroundTypeSQL = QStringLiteral(
    "SELECT UnitType,StationaryName,Allegiance FROM qryGroundUnitDetails WHERE UnitType=? ORDER BY ID, UnitKey");

// Writes one pilot's section. The section number and the name's text key come from the running
// count `unit`, while the id comes from group and slot, so the two numberings must not be mixed.
// The pilot flagged as the player's also records its group in gPlayerGroupSaved and gets
// is_player_aircraft in place of position_pbh.
void WritePilot(App& app, MissionSave& save, int unit, int group, int slot)
{
    const PilotRecord& pilot = app.mission.PilotRec[std::size_t(group)][std::size_t(slot)];
    MissionText& f = save.file;
    f.header(kUnitSection, unit);
    f.key(key::id, PilotUnitId(group, slot));
    f.key(key::type_id, pilot.PilotACType);
    f.key(key::name, TextReference(UnitNameKey(unit)));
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
    // The record holds a position in the damage box; the file gets the datum behind it.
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
    // Cleared for each layout so that one away from an airfield does not take over the runway
    // values of the layout before it; its runway id stays 0 as well.
    v.gRwyROT = 0;
    v.gRwyElevation = 0;
    std::int16_t runwayId = 0;
    std::int32_t datum = app.frm.lstGUAdded.itemData(k);
    if (const auto airfield = LayoutAirfieldOf(datum)) {
        const AirfieldRunway runway = LookUpAirfieldRunway(app, *airfield);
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
    // Joins layout id, runway id and heading with commas: layout 12 away from an airfield, turned
    // 45 degrees, gives "12,0,45". The datum must already be reduced to the layout's id here, as
    // the query below needs it too.
    const QString comment = QString::number(datum) + QLatin1Char(',') + QString::number(runwayId) +
                            QLatin1Char(',') + ShortestText(float(layoutHeading));
    const QString altitude = FormatFixed(v.gRwyElevation, kAltitudeFormat);

    v.gLoadDetail = QStringLiteral(": Searching MDB.GrndTypes Table for ID ") + QString::number(datum);
    // One entry is added per layout even when the query finds no rows, so that index k in
    // layoutUnitTypes stays the k-th placed layout.
    std::vector<int>& types = save.layoutUnitTypes.emplace_back();
    Snapshot rs(app.db, kLayoutUnitsSQL, {datum});
    int e = 0;
    while (rs.next()) {
        const int unitType = rs.value(1).toInt();
        const qlonglong points = rs.value(2).toLongLong();
        float x = rs.value(4).toFloat();
        float y = rs.value(5).toFloat();
        // The turn, the offset and the position are worked out anew for each row and must come
        // before the keys below, which read the unit's place and heading from shared state.
        SetSlotTurn(app, slot.GURotation);
        TransformGUOffset(app, x, y, std::int16_t(k));
        CalcGUUnitPosition(app, rs.value(3).toDouble(), x, y);

        // Section numbers run on from the caller's count: with firstUnit 10 the third row is
        // section 12. The id is built from k and e instead.
        const int unit = firstUnit + e;
        f.header(kUnitSection, unit);
        f.key(key::id, GroundElementId(k, e));
        f.key(key::ground_layout, comment);
        f.key(key::type_id, unitType);
        f.key(key::name, TextReference(UnitNameKey(unit)));
        f.key(key::position_lat, v.gGULatStr);
        f.key(key::position_lon, v.gGULonStr);
        f.key(key::position_alt, altitude);
        f.key(key::position_pbh, kPbhPrefix + FormatFixed(app.elementGeometry.gElemHeading, kUnitHeadingFormat));
        f.key(key::skill, QLatin1String("0"));
        f.key(key::level, QLatin1String("0"));
        // An unscored layout gives its units 0 points, a GUScored of 1 gives each the catalogue's
        // points, and any other value gives 1.
        f.key(key::points, slot.GUScored == 0 ? 0 : slot.GUScored == 1 ? points : 1);
        f.key(key::damage, CatalogueNumberText(rs.value(6)));
        f.endSection();

        const QString name = rs.value(7).toString();
        // Asterisks mark the units of a scored layout that have catalogue points: "Tank" becomes
        // "*Tank*". A name is appended for every row, marked or not, to keep the list in step with
        // the sections.
        const bool marked = slot.GUScored > 0 && points > 0;
        save.groundUnitNames.append(marked ? QLatin1Char('*') + name + QLatin1Char('*') : name);
        types.push_back(unitType);
        ++e;
    }
    return e;
}

}  // namespace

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

// Must run after SaveUnitSections, which fills layoutUnitTypes. Ids are gathered as text in
// cmbSort, used here as a scratch list, and EachNewId hands them on; in text order "10" comes
// before "9". One section counter runs through both the aircraft and the ground types.
void SaveUnitTypeSections(App& app, MissionSave& save)
{
    auto& v = app.vars;
    MissionText& f = save.file;
    SortedTextList& sort = app.frm.cmbSort;
    int section = 0;

    sort.clear();
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g)
        for (int p = 0; p < PilotsInGroup(app, g); ++p)
            sort.addItem(QString::number(app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotACType));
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

    // Emptied again so that aircraft ids are not looked up as ground types.
    sort.clear();
    const int layouts = LayoutsPlaced(app);
    for (int k = 0; k < layouts; ++k) {
        // Set before the check below, so that the failure is reported with the layout it concerns.
        v.gLoadDetail = QStringLiteral(": Searching MDB.GrndTypes Table for Unit ID ") +
                        QString::number(LayoutIdOf(app.frm.lstGUAdded.itemData(k)));
        // A placed layout without catalogue units has no type to give.
        if (std::size_t(k) >= save.layoutUnitTypes.size() || save.layoutUnitTypes[std::size_t(k)].empty())
            throw CatalogueError(kNoCurrentRecord);
        for (int type : save.layoutUnitTypes[std::size_t(k)])
            sort.addItem(QString::number(type));
    }
    // The query can return many rows for one type, one per layout unit; the first supplies the
    // name and allegiance.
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
