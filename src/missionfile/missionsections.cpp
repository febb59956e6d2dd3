// The summary, waypoint path, formation, runway and strings sections.
#include "missionfile/fileerror.h"
#include "missionfile/missionformat.h"
#include "missionfile/missionview.h"
#include "missionfile/sectionwriters.h"

#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/numbers.h"
#include "state/services.h"

namespace plotar {

namespace {

using namespace mis;

// The columns are read by position: 1 is the name, 2 to 5 are Top, Left, Bottom and Right. A
// change of order here has to be made in SaveSummarySection too. Left and Right are quoted because
// they are SQL keywords.
const QString kMapSQL = QStringLiteral("SELECT Recnum,Name,Top,\"Left\",Bottom,\"Right\" FROM Maps WHERE Recnum=?");
// The order by frmPos is what ties rows to pilots: SaveFormationSections gives row k to pilot k of
// the group.
const QString kPatternSQL = QStringLiteral("SELECT frmID,frmX,frmY,frmZ FROM frmPatterns WHERE frmID=? ORDER BY frmPos");
// SaveRunwaySections reads these by position as well: 0 id, 1 and 2 latitude and longitude, 4
// elevation, 5 heading, 6 units.
const QString kRunwaySQL =
    QStringLiteral("SELECT RwyID,RwyLat,RwyLon,TypeID,Elevation,ROT,Units FROM qryAirFields WHERE RwyID=?");

// The required percentage: the box read as a number, rounded halves to even, within 16 bits.
qint64 RequiredSuccess(const App& app)
{
    const QString& text = app.frm.txtPctReqd.text();
    if (text.isEmpty())
        return kDefaultRequiredSuccess;
    // Halves go to the even neighbour: 62.5 becomes 62 and 63.5 becomes 64.
    const double r = RoundHalfEven(ReadNumber(text));
    // Written as a negated range test so that a NaN, for which both comparisons are false, also
    // ends in the overflow failure.
    if (!(r >= -32768 && r <= 32767))
        ThrowOverflow();
    return qint64(r);
}

// The texts of the seven summary lines of [strings], in their order.
std::array<QString, kSummaryTexts.size()> SummaryTexts(const App& app)
{
    // SaveStringsSection pairs these with kSummaryTexts by index, so a text moved here without its
    // key would land under another key.
    const auto& f = app.frm;
    return {f.txtTitle.text(), f.txtSummary.text(), f.txtObjective.text(), f.txtType.text(),
            QString(kTipText),  f.lblAirfield.caption(), f.txtDate.text()};
}

// The runway ids a group takes off from and lands on, as its flag says.
void AddGroupRunways(App& app, int group, SortedTextList& ids)
{
    const GroupRecord& g = app.mission.GroupRec[std::size_t(group)];
    // The record holds a position in the box, not the flag itself. A position the box lacks
    // throws, which ends the whole save.
    const std::int32_t flag = BoxDatum(app.frm.cmbTakeoffFlag, g.GrpTOLandFlag);
    // A flag of 3 passes both tests and adds two ids. Equal ids are fine here, since EachNewId
    // drops the repeats later.
    if (TakesOff(flag))
        ids.addItem(QString::number(LookUpAirfieldRunway(app, g.GrpTakeoffRwy).runwayId));
    if (Lands(flag))
        ids.addItem(QString::number(LookUpAirfieldRunway(app, g.GrpLandingRwy).runwayId));
}

}  // namespace

// Positions count from 0 and record numbers from 1, so position 4 is reported as Recnum 5. The
// detail is set before the lookup so that a failure inside it names the airfield being searched.
AirfieldRunway LookUpAirfieldRunway(App& app, int position)
{
    app.vars.gLoadDetail = QStringLiteral(": Searching MDB.Airfields Table for Recnum ") + QString::number(position + 1);
    AirfieldRunway r;
    GetAirfieldRunway(app, r.lat, r.lon, std::int16_t(position), r.type, r.elevation, r.heading, r.runwayId);
    return r;
}

// The time, the percentage, the player's aircraft and the map row are all fetched before the
// header is written. The texts themselves are not written here: the keys hold references that
// SaveStringsSection resolves at the end of the file.
void SaveSummarySection(App& app, MissionSave& save)
{
    auto& f = app.frm;
    auto& v = app.vars;
    UpdateSummaryLabels(app);
    const QString time = f.txtTime.text().isEmpty() ? QString(kDefaultTime) : f.txtTime.text();
    const qint64 required = RequiredSuccess(app);

    const std::vector<PilotSlot> players = PlayerSlots(app);
    // Without a marked player there is no aircraft to write, and front() below must not be called
    // on an empty list.
    if (players.empty())
        ThrowOutOfRange();
    // Should several pilots be marked, the first in group and slot order decides the aircraft
    // type.
    const std::int16_t playerType =
        app.mission.PilotRec[std::size_t(players.front().group)][std::size_t(players.front().pilot)].PilotACType;
    v.gLoadDetail = QStringLiteral(": Searching MDB.Aircraft Table for Aircraft ID ") + QString::number(playerType);
    // The results come back through fields of app.vars that other code shares, so they are copied
    // into locals straight after the call.
    GetAircraftData(app, playerType);
    const qint64 allegiance = v.gACAllegiance;
    const qint64 aircraft = v.gCurRecID;

    v.gLoadDetail = QStringLiteral(": Accessing MDB.Maps ");
    // The list counts from 0 and Recnum from 1: the first map in the box is Recnum 1.
    Snapshot rs(app.db, kMapSQL, {f.cmbSelectMap.listIndex() + 1});
    rs.first();

    MissionText& out = save.file;
    out.header(kMissionSection);
    out.key(key::version, kVersion);
    out.key(key::title, TextReference(text::title_string));
    out.key(key::situation, QLatin1String());
    out.key(key::summary, TextReference(text::summary_string));
    out.key(key::objective, TextReference(text::objective_string));
    out.key(key::type, TextReference(text::type_string));
    out.key(key::tip, TextReference(text::tip_string));
    out.key(key::allegiance, allegiance);
    // Both aircraft keys take the record id found by GetAircraftData, not the aircraft type id it
    // was searched with.
    out.key(key::player_aircraft, aircraft);
    out.key(key::allowed_aircraft, aircraft);
    out.key(key::airfield, TextReference(text::airfield_string));
    out.key(key::date, TextReference(text::date_string));
    out.key(key::time, time);
    out.key(key::map, rs.value(1).toString());
    // Column 2 is Top, so map_1 carries the top edge; the left, bottom and right edges follow from
    // columns 3 to 5.
    out.key(key::map_1, CatalogueNumberText(rs.value(2)));
    out.key(key::map_left, CatalogueNumberText(rs.value(3)));
    out.key(key::map_bottom, CatalogueNumberText(rs.value(4)));
    out.key(key::map_right, CatalogueNumberText(rs.value(5)));
    // These three keys take the list positions themselves, not the item data behind them, so
    // reordering a box would change what the file says.
    out.key(key::cloud, f.cmbClouds.listIndex());
    out.key(key::visibility, f.cmbVisibility.listIndex());
    out.key(key::wind, f.cmbWinds.listIndex());
    out.key(key::pre_video, QLatin1String());
    out.key(key::post_video, QLatin1String());
    out.key(key::required_success, required);
    out.endSection();
}

// Each path keeps its own index as section number, so a skipped path leaves a gap in the numbering
// instead of shifting the later ones. That keeps PathId and the text keys in step with the path
// table.
void SaveWaypointPathSections(App& app, MissionSave& save)
{
    MissionText& out = save.file;
    const int last = LastPathInUse(app);
    for (int p = 0; p <= last; ++p) {
        // Capped at the slot table so that s below can't index past the end of WaypointRec,
        // whatever count the record holds.
        const int count = std::min<int>(app.mission.PathRec[std::size_t(p)].PathWPCount, kPointSlots);
        // Slot 0 is never written, so a path with a count of 1 has no waypoint to give and gets no
        // section.
        if (count <= 1)
            continue;
        out.header(kWaypointPathSection, p);
        out.key(key::id, PathId(p));
        for (int s = 1; s < count; ++s) {
            const WaypointRecord& w = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
            // The file holds km/h whatever the window shows; the held speed stays as it is.
            const int speed = app.vars.gMetric ? w.WPSpeed : ConvertSpeed(w.WPSpeed, true);
            // Empty fields are held open by commas, because the values count by place: three empty
            // ones lie between altitude and speed, and one between speed and the last field.
            const QString value = QString::number(w.WPWarp) + QLatin1Char(',') + QString::number(w.WPShowOnMap) +
                                  QLatin1Char(',') + w.WPLat + QLatin1Char(',') + w.WPLon + QLatin1Char(',') +
                                  QString::number(w.WPAlt) + QStringLiteral(",,,,") + QString::number(speed) +
                                  QStringLiteral(",,") + QString::number(w.WPIsCAP);
            // Waypoints are numbered from 0 in the file but from slot 1 in the table: a count of 4
            // writes slots 1 to 3 as 0 to 2. SaveStringsSection builds its keys with the same s -
            // 1 and path, so both must change together.
            const int k = s - 1;
            out.numberedKey(key::waypoint, k, value);
            out.numberedKey(key::waypointname, k, TextReference(WaypointNameKey(k, p)));
            out.numberedKey(key::waypointtip, k, TextReference(WaypointTipKey(k, p)));
        }
        out.endSection();
    }
}

// Writes one section for each group, then a single further one that gathers all placed ground
// layouts.
void SaveFormationSections(App& app, MissionSave& save)
{
    auto& f = app.frm;
    auto& v = app.vars;
    MissionText& out = save.file;
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g) {
        const GroupRecord& group = app.mission.GroupRec[std::size_t(g)];
        out.header(kFormationSection, g);
        out.key(key::group_name, f.lstGroupName.itemText(g));
        out.key(key::formation_pattern, group.GrpPattern);
        out.key(key::id, GroupId(g));
        out.key(key::type, kAirFormationType);
        out.key(key::waypoint_path_id, group.GrpPathStr);
        out.key(key::suspended, group.GrpSuspended);
        out.key(key::directive, group.GrpDirective);
        // The flag is resolved to its datum once; it decides which runway keys appear and is also
        // the value written below. The runways are held as airfield positions and turned into
        // runway ids.
        const std::int32_t flag = BoxDatum(f.cmbTakeoffFlag, group.GrpTOLandFlag);
        if (TakesOff(flag))
            out.key(key::takeoff_runway_id, LookUpAirfieldRunway(app, group.GrpTakeoffRwy).runwayId);
        if (Lands(flag))
            out.key(key::landing_runway_id, LookUpAirfieldRunway(app, group.GrpLandingRwy).runwayId);
        out.key(key::takeoff_land_flag, flag);
        // At most one group matches; the others leave the key out altogether.
        if (g == v.gPlayerGroupSaved)
            out.key(key::players_formation, QLatin1String("1"));

        // The pattern table is searched by the datum behind the held position, while the key above
        // took the position itself.
        const std::int32_t pattern = BoxDatum(f.cmbFormPattern, group.GrpPattern);
        v.gLoadDetail = QStringLiteral(": Searching MDB.frmPatterns Table for Formation ID ") + QString::number(pattern);
        Snapshot rs(app.db, kPatternSQL, {pattern});
        rs.first();
        const int pilots = PilotsInGroup(app, g);
        bool more = true;
        // The loop ends when either the pilots or the pattern rows run out: 4 pilots with a
        // pattern of 3 rows write positions 0 to 2.
        for (int k = 0; more && k < pilots; ++k) {
            const PilotRecord& pilot = app.mission.PilotRec[std::size_t(g)][std::size_t(k)];
            out.numberedKey(key::unit_id_position, k,
                            QString::number(PilotUnitId(g, k)) + QLatin1Char(',') + QString::number(pilot.PilotLevel) +
                                QLatin1Char(',') + PatternPositionText(rs.value(1)) + QLatin1Char(',') +
                                PatternPositionText(rs.value(2)) + QLatin1Char(',') + PatternPositionText(rs.value(3)));
            more = rs.next();
        }
        out.endSection();
    }

    // The ground section takes the number after the last group, so with groups 0 to 2 it is number
    // 3. Without layouts it is left out.
    const int layouts = LayoutsPlaced(app);
    if (layouts == 0)
        return;
    out.header(kFormationSection, groups);
    out.key(key::id, kGroundFormationId);
    out.key(key::type, kGroundFormationType);
    out.key(key::waypoint_path_id, kGroundFormationPath);
    // Each layout is represented by its element 0 alone.
    for (int k = 0; k < layouts; ++k)
        out.numberedKey(key::unit_id_position, k, QString::number(GroundElementId(k, 0)));
    out.endSection();
}

// Collects the runway ids of all groups first and writes afterwards, so that a runway used by
// several groups gets one section.
void SaveRunwaySections(App& app, MissionSave& save)
{
    auto& v = app.vars;
    MissionText& out = save.file;
    SortedTextList& ids = app.frm.cmbSort;
    // The sort box is a shared scratch list; ids left from an earlier use would be written as
    // extra runways.
    ids.clear();
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g)
        AddGroupRunways(app, g, ids);

    int section = 0;
    // Ids come in text order, so "12" precedes "9". The section number rises only for ids taken:
    // 12, 12 and 40 give sections 0 and 1.
    EachNewId(ids, [&](const QString& id) {
        v.gLoadDetail = QStringLiteral(": Searching MDB.Airfields Table for RwyID ") + id;
        Snapshot rs(app.db, kRunwaySQL, {id.toInt()});
        rs.first();
        out.header(kRunwaySection, section++);
        out.key(key::id, CatalogueNumberText(rs.value(0)));
        out.key(key::heading, CatalogueNumberText(rs.value(5)));
        out.key(key::units_across, CatalogueNumberText(rs.value(6)));
        out.key(key::base_lat, RunwayPositionText(rs.value(1).toDouble(), true));
        out.key(key::base_lon, RunwayPositionText(rs.value(2).toDouble(), false));
        out.key(key::base_alt, CatalogueNumberText(rs.value(4)));
        for (const FixedKey& fixed : kRunwayPositions)
            out.key(fixed.key, fixed.value);
        out.endSection();
    });
}

// Supplies the texts behind the references of the earlier sections, so its loops have to visit the
// same units and waypoints under the same numbers. It reads groundUnitNames from the save, which
// must be filled by then.
void SaveStringsSection(App& app, MissionSave& save)
{
    MissionText& out = save.file;
    out.header(kStringsSection);
    const auto summary = SummaryTexts(app);
    for (std::size_t i = 0; i < kSummaryTexts.size(); ++i)
        out.line(TextLine(kSummaryTexts[i], summary[i]));

    // One counter runs through the pilots of all groups and on into the ground units without
    // restarting: two groups of 4 pilots take 0 to 7, and the first ground unit takes 8.
    int unit = 0;
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g)
        for (int p = 0; p < PilotsInGroup(app, g); ++p)
            out.line(TextLine(UnitNameKey(unit++), app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotName));
    for (const QString& name : save.groundUnitNames)
        out.line(TextLine(UnitNameKey(unit++), name));

    const int last = LastPathInUse(app);
    for (int p = 0; p <= last; ++p) {
        // The same cap and starting slot as in SaveWaypointPathSections, so each waypoint written
        // there finds its name and tip here. A count of 1 or less runs no turn.
        const int count = std::min<int>(app.mission.PathRec[std::size_t(p)].PathWPCount, kPointSlots);
        for (int s = 1; s < count; ++s) {
            const WaypointRecord& w = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
            out.line(TextLine(WaypointNameKey(s - 1, p), w.WPName));
            out.line(TextLine(WaypointTipKey(s - 1, p), w.WPTip));
        }
    }
}

}  // namespace plotar
