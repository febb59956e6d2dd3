/*
 * Lays out the mission held in the app's tables as semicolon-separated text and puts it beside the
 * mission file. SaveExcelImportFile has three writers append in turn to one MissionText: groups
 * with their pilots, then placed ground layouts, then waypoint paths. Each block opens with its
 * own header row, and a cell's place in its row alone decides which column it falls under. The
 * disk is touched only after all three writers return, so an exception in one of them leaves an
 * earlier copy as it was.
 */
#include "missionfile/textcopy.h"

#include "missionfile/missionformat.h"
#include "missionfile/missiontext.h"
#include "missionfile/missionview.h"
#include "missionfile/missionwriter.h"
#include "missionfile/sectionwriters.h"

#include "state/lookups.h"
#include "state/numbers.h"

namespace plotar {

namespace {

// Two kinds of row share these 22 columns: a group row fills the first six and the last three, a
// pilot row the seventh to the fifteenth. A column added or moved here needs the runs of
// semicolons in WriteGroups changed to match.
const QLatin1String kGroupHeader{
    "Group;Name;Formation Pattern;Path;Suspend;Directive;Unit;Name;Type;Skill;Level;Points;Damage;Player?;Ground?;"
    "Lat;Lon;Alt;Heading;Takeoff & Land Flag;Takeoff Runway;Landing Runway"};
const QLatin1String kGroundHeader{"Unit;Name;Type;Skill;Level;Points;Damage;Lat;Lon;Alt;Heading"};
const QLatin1String kPathHeader{"W.P. ID;Map;Action;CAP?;Point;Lat;Lon;Alt;Speed;Name;Tip Text"};
// The line that closes each block: a single blank.
const QLatin1String kBlankLine{" "};

// A number item: a blank before it, or its minus sign in the blank's place, and a blank after.
QString Num(qint64 n)
{
    // So 5 becomes " 5 " and -5 becomes "-5 ".
    return n < 0 ? QString::number(n) + QLatin1Char(' ') : QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ');
}

// The item datum behind a held choice; an empty cell for a choice the box does not hold.
QString DatumItem(const ItemList& box, int position)
{
    return HasPosition(box, position) ? Num(box.itemData(position)) : QString();
}

void WriteGroups(App& app, MissionText& out)
{
    const auto& f = app.frm;
    out.line(kGroupHeader);
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g) {
        const GroupRecord& group = app.mission.GroupRec[std::size_t(g)];
        // The 14 semicolons carry the row from the sixth column, the directive, to the twentieth,
        // the takeoff and landing flag.
        out.line(Num(mis::GroupId(g)) + QLatin1Char(';') + f.lstGroupName.itemText(g) + QLatin1Char(';') +
                 DatumItem(f.cmbFormPattern, group.GrpPattern) + QLatin1Char(';') + group.GrpPathStr +
                 QLatin1Char(';') + Num(group.GrpSuspended) + QLatin1Char(';') +
                 DatumItem(f.cmbDirective, group.GrpDirective) + QStringLiteral(";;;;;;;;;;;;;;") +
                 DatumItem(f.cmbTakeoffFlag, group.GrpTOLandFlag) + QLatin1Char(';') +
                 DatumItem(f.cmbRunways, group.GrpTakeoffRwy) + QLatin1Char(';') +
                 DatumItem(f.cmbRunways, group.GrpLandingRwy));
        for (int p = 0; p < PilotsInGroup(app, g); ++p) {
            const PilotRecord& pilot = app.mission.PilotRec[std::size_t(g)][std::size_t(p)];
            out.line(QStringLiteral(";;;;;;") + Num(mis::PilotUnitId(g, p)) + QLatin1Char(';') + pilot.PilotName +
                     QLatin1Char(';') + Num(pilot.PilotACType) + QLatin1Char(';') +
                     DatumItem(f.cmbSkill, pilot.PilotSkill) + QLatin1Char(';') +
                     DatumItem(f.cmbLevel, pilot.PilotLevel) + QLatin1Char(';') + Num(pilot.PilotPoints) +
                     QLatin1Char(';') + DatumItem(f.cmbDamage, pilot.PilotDamage) + QLatin1Char(';') +
                     Num(pilot.PilotIsPlayer) + QStringLiteral(";0"));
        }
        out.line(kBlankLine);
    }
    out.line(kBlankLine);
}

void WriteLayouts(App& app, MissionText& out)
{
    auto& v = app.vars;
    out.line(kGroundHeader);
    const int layouts = LayoutsPlaced(app);
    for (int k = 0; k < layouts; ++k) {
        const GroundUnitRecord& slot = app.mission.GroundUnitRec[std::size_t(k)];
        // The runway values are shared state, so they are cleared for each layout; otherwise one
        // placed away from an airfield would be written with the elevation and heading of the
        // airfield before it.
        v.gRwyROT = 0;
        v.gRwyElevation = 0;
        std::int32_t datum = app.frm.lstGUAdded.itemData(k);
        QString lat = slot.GULat;
        QString lon = slot.GULon;
        // The datum of a layout at an airfield carries both the airfield's list position and the
        // layout's id. The position is taken out first, because the datum is then cut down to the
        // bare id for the Type column.
        if (const auto airfield = LayoutAirfieldOf(datum)) {
            const AirfieldRunway runway = LookUpAirfieldRunway(app, *airfield);
            lat = runway.lat;
            lon = runway.lon;
            v.gRwyElevation = runway.elevation;
            v.gRwyROT = runway.heading;
            datum = LayoutIdOf(datum);
        }
        out.line(Num(mis::GroundElementId(k, 0)) + QLatin1Char(';') + app.frm.lstGUAdded.itemText(k) +
                 QLatin1Char(';') + Num(datum) + QLatin1Char(';') + QStringLiteral("0;0;") +
                 (slot.GUScored != 0 ? QStringLiteral("1;0;") : QStringLiteral("0;0;")) + lat + QLatin1Char(';') +
                 lon + QLatin1Char(';') + Num(v.gRwyElevation) + QStringLiteral(";0,0,") + ShortestText(v.gRwyROT));
    }
    out.line(kBlankLine);
}

void WritePaths(App& app, MissionText& out)
{
    out.line(kPathHeader);
    const int last = LastPathInUse(app);
    for (int p = 0; p <= last; ++p) {
        // The count includes slot 0, which is not written: a count of 4 gives points 1 to 3, and a
        // count of 1 gives no block at all. The cap at kPointSlots keeps the index inside the
        // path's row of the table.
        const int count = std::min<int>(app.mission.PathRec[std::size_t(p)].PathWPCount, kPointSlots);
        if (count <= 1)
            continue;
        out.line(Num(mis::PathId(p)));
        for (int s = 1; s < count; ++s) {
            const WaypointRecord& w = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
            out.line(QLatin1Char(';') + Num(w.WPShowOnMap) + QLatin1Char(';') + Num(w.WPWarp) + QLatin1Char(';') +
                     Num(w.WPIsCAP) + QLatin1Char(';') + QString::number(s) + QLatin1Char(';') + w.WPLat +
                     QLatin1Char(';') + w.WPLon + QLatin1Char(';') + Num(w.WPAlt) + QLatin1Char(';') +
                     Num(w.WPSpeed));
        }
        out.line(kBlankLine);
    }
}

}  // namespace

QString TextCopyPath(const QString& missionPath)
{
    // Only the name part changes; the folder part stays as it was given.
    qsizetype nameStart = missionPath.size();
    // Both kinds of slash end the folder part, so a dot in a folder's name is never taken for the
    // start of the extension.
    while (nameStart > 0 && missionPath[nameStart - 1] != u'/' && missionPath[nameStart - 1] != u'\\')
        --nameStart;
    const QString name = missionPath.mid(nameStart);
    // Only the last dot counts, and not one that starts the name: "raid.v2.mis" gives
    // "raid.v2.txt", while ".mis" gives ".mis.txt".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString copy = (dot > 0 ? name.left(dot) : name) + QStringLiteral(".txt");
    // Case is ignored because "Notes.TXT" and "Notes.txt" can be the same file on disk;
    // "Notes.TXT" therefore gives "Notes.TXT.txt".
    if (copy.compare(name, Qt::CaseInsensitive) == 0)
        copy = name + QStringLiteral(".txt");
    return missionPath.left(nameStart) + copy;
}

void SaveExcelImportFile(App& app)
{
    MissionText out;
    WriteGroups(app, out);
    WriteLayouts(app, out);
    WritePaths(app, out);
    ReplaceFile(TextCopyPath(MissionFilePath(app)), out.bytes());
}

}  // namespace plotar
