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
void Num(MissionText& out, qint64 n)
{
    if (n >= 0)
        out << ' ';
    out << n << ' ';
}

// A text item, kept whole and inert when a spreadsheet reads it: a ";" or a quote in it would
// shift the later columns, so such a field is quoted with its quotes doubled; and one that
// begins as a formula would be run, so it gets a "'" in front. Number items are never text
// items, so a negative number stays a number.
void Text(MissionText& out, const QString& text)
{
    const bool formula = !text.isEmpty() && QStringView(u"=+-@").contains(text[0]);
    const bool quoted = text.contains(u';') || text.contains(u'"');
    if (!formula && !quoted) {
        out << text;
        return;
    }
    QString field = formula ? QLatin1Char('\'') + text : text;
    if (quoted)
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    out << field;
}

// The item datum behind a held choice; an empty cell for a choice the box does not hold.
void DatumItem(MissionText& out, const ItemList& box, int position)
{
    if (HasPosition(box, position))
        Num(out, box.itemData(position));
}

void Line(MissionText& out, QLatin1String text)
{
    out << text;
    out.endLine();
}

void WriteGroups(App& app, MissionText& out)
{
    const auto& f = app.frm;
    Line(out, kGroupHeader);
    const int groups = GroupsInUse(app);
    for (int g = 0; g < groups; ++g) {
        const GroupRecord& group = app.mission.GroupRec[std::size_t(g)];
        Num(out, mis::GroupId(g));
        out << ';';
        Text(out, f.lstGroupName.itemText(g));
        out << ';';
        DatumItem(out, f.cmbFormPattern, group.GrpPattern);
        out << ';';
        Text(out, group.GrpPathStr);
        out << ';';
        Num(out, group.GrpSuspended);
        out << ';';
        DatumItem(out, f.cmbDirective, group.GrpDirective);
        out << QLatin1String(";;;;;;;;;;;;;;");
        DatumItem(out, f.cmbTakeoffFlag, group.GrpTOLandFlag);
        out << ';';
        DatumItem(out, f.cmbRunways, group.GrpTakeoffRwy);
        out << ';';
        DatumItem(out, f.cmbRunways, group.GrpLandingRwy);
        out.endLine();
        for (int p = 0; p < PilotsInGroup(app, g); ++p) {
            const PilotRecord& pilot = app.mission.PilotRec[std::size_t(g)][std::size_t(p)];
            out << QLatin1String(";;;;;;");
            Num(out, mis::PilotUnitId(g, p));
            out << ';';
            Text(out, pilot.PilotName);
            out << ';';
            Num(out, pilot.PilotACType);
            out << ';';
            DatumItem(out, f.cmbSkill, pilot.PilotSkill);
            out << ';';
            DatumItem(out, f.cmbLevel, pilot.PilotLevel);
            out << ';';
            Num(out, pilot.PilotPoints);
            out << ';';
            DatumItem(out, f.cmbDamage, pilot.PilotDamage);
            out << ';';
            Num(out, pilot.PilotIsPlayer);
            out << QLatin1String(";0");
            out.endLine();
        }
        Line(out, kBlankLine);
    }
    Line(out, kBlankLine);
}

void WriteLayouts(App& app, MissionText& out)
{
    auto& v = app.vars;
    Line(out, kGroundHeader);
    const int layouts = LayoutsPlaced(app);
    for (int k = 0; k < layouts; ++k) {
        const GroundUnitRecord& slot = app.mission.GroundUnitRec[std::size_t(k)];
        v.gRwyROT = 0;
        v.gRwyElevation = 0;
        std::int32_t datum = app.frm.lstGUAdded.itemData(k);
        QString lat = slot.GULat;
        QString lon = slot.GULon;
        if (const auto airfield = LayoutAirfieldOf(datum)) {
            const AirfieldRunway runway = LookUpAirfieldRunway(app, *airfield);
            lat = runway.lat;
            lon = runway.lon;
            v.gRwyElevation = runway.elevation;
            v.gRwyROT = runway.heading;
            datum = LayoutIdOf(datum);
        }
        Num(out, mis::GroundElementId(k, 0));
        out << ';';
        Text(out, app.frm.lstGUAdded.itemText(k));
        out << ';';
        Num(out, datum);
        out << QLatin1String(";0;0;") << (slot.GUScored != 0 ? QLatin1String("1;0;") : QLatin1String("0;0;")) << lat
            << ';' << lon << ';';
        Num(out, v.gRwyElevation);
        out << QLatin1String(";0,0,") << ShortestText(v.gRwyROT);
        out.endLine();
    }
    Line(out, kBlankLine);
}

void WritePaths(App& app, MissionText& out)
{
    Line(out, kPathHeader);
    const int last = LastPathInUse(app);
    for (int p = 0; p <= last; ++p) {
        const int count = std::min<int>(app.mission.PathRec[std::size_t(p)].PathWPCount, kPointSlots);
        if (count <= 1)
            continue;
        Num(out, mis::PathId(p));
        out.endLine();
        for (int s = 1; s < count; ++s) {
            const WaypointRecord& w = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
            out << ';';
            Num(out, w.WPShowOnMap);
            out << ';';
            Num(out, w.WPWarp);
            out << ';';
            Num(out, w.WPIsCAP);
            out << ';' << s << ';' << w.WPLat << ';' << w.WPLon << ';';
            Num(out, w.WPAlt);
            out << ';';
            Num(out, w.WPSpeed);
            out.endLine();
        }
        Line(out, kBlankLine);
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
    // A runway looked up for a layout leaves its detail behind; writing the file is a step of
    // its own, and its failure names the file.
    app.vars.gLoadDetail.clear();
    ReplaceFile(TextCopyPath(MissionFilePath(app)), out.bytes());
}

}  // namespace plotar
