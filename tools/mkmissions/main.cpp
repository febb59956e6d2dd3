// Writes the demo missions of the stand-in game folder with Plotar's own writer. Each mission is
// built in the mission tables and the editing window's controls from the demo catalogue, passed
// through the mission check and saved as File > Save saves it (the mission file and its text
// copy). Each is then opened again and saved once more beside it; the tool fails unless the two
// files are the same byte for byte, so what ships is what Plotar reads back unchanged.
//
// usage: mkmissions <game folder> <catalogue file>
//
// The catalogue is read from a copy, so the build's demo catalogue is never touched.

#include "editor/pilots.h"
#include "editor/windowhandlers.h"
#include "maps/briefingmaps.h"
#include "maps/mapservices.h"
#include "missionfile/missioncheck.h"
#include "state/catalogue.h"
#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/mission.h"

#include "../savedagain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace plotar;

namespace {

// Every message the program would show goes to the build's output; a question is answered No.
class PrintedMessages : public MessagePort {
public:
    // Nobody is there to answer during a build, so the call returns at once. The two button sets
    // that offer No get No, and the others get Ok.
    MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon) override
    {
        std::fprintf(stderr, "mkmissions: [%s] %s\n", qPrintable(title), qPrintable(text));
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::No : MsgAnswer::Ok;
    }
    // Returns no value, whatever default text was offered.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// Drops status texts, so that the build output holds messages and failures alone.
class NoStatus : public StatusPort {
public:
    void showStatus(const QString&, OleColour) override {}
};

// Ends the current mission by throwing; main catches it, prints the text and returns 1. Being
// marked noreturn, it can also close functions that must return a value, such as RowOfText.
[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// The rows of the window's boxes, found by their text or datum.
int RowOfText(const ItemList& list, const QString& text)
{
    // The match is exact and the first row wins. A misspelt name in a mission stops the build
    // instead of choosing a wrong row.
    for (int r = 0; r < list.count(); ++r)
        if (list.itemText(r) == text)
            return r;
    Fail(QStringLiteral("%1 has no row \"%2\"").arg(list.name(), text));
}

// The mission tables store row numbers, while the missions below name patterns by datum; this
// turns one into the other and fails when the list has no such datum.
int RowOfDatum(const ItemList& list, std::int32_t datum)
{
    if (const int row = list.indexOfData(datum); row >= 0)
        return row;
    Fail(QStringLiteral("%1 has no row for %2").arg(list.name()).arg(datum));
}

// Skills, levels and damage as the pilot boxes list them.
enum Skill { Rookie, RookiePlus, Veteran, VeteranPlus, Ace };
// The values of these enums go into the mission records as numbers, so their order matters:
// Veteran is 2 as a skill, but LevelVeteran is 1 as a level.
enum Level { LevelRookie, LevelVeteran, LevelAce };
// Counts from 0 for no directive to 4 for Buildings, and is stored as it stands in GrpDirective.
enum Directive { NoDirective, Fighters, Bombers, Vehicles, Buildings };
// StayInTheAir is 0 and goes with empty airfield names; TakeoffAndLand is 3 and needs both.
enum Flag { StayInTheAir, TakeoffOnly, LandOnly, TakeoffAndLand };

// A waypoint in signed decimal degrees (north and east positive).
struct Point {
    double lat, lon;
    int alt, speed;
    // The defaults let a waypoint list stop after the speed. To set cap without a name or tip,
    // empty strings must fill the places between, as some missions below do.
    QString name = {};
    QString tip = {};
    int cap = 0;
};

// One mission in the making, on the application's tables and controls.
class MissionBuilder {
public:
    // NewMission runs before anything is filled in. The other methods take the next free slot from
    // the row counts of the lists, so a mission must start from a fresh state.
    explicit MissionBuilder(App& app) : app_(app) { NewMission(app_); }

    // The map is looked up by its text, but clouds, visibility and wind are plain row numbers that
    // go in unchecked. They stand next to each other as ints, so swapped arguments still compile.
    // Dates are written month first, as 08/13/1940 shows.
    void summary(const QString& title, const QString& summary, const QString& objective, const QString& type,
                 const QString& date, const QString& time, const QString& map, int clouds, int visibility, int wind,
                 int required)
    {
        auto& f = app_.frm;
        f.txtTitle.setText(title);
        f.txtSummary.setText(summary);
        f.txtObjective.setText(objective);
        f.txtType.setText(type);
        f.txtDate.setText(date);
        f.txtTime.setText(time);
        f.txtPctReqd.setText(QString::number(required));
        f.cmbSelectMap.setListIndex(RowOfText(f.cmbSelectMap, map));
        f.cmbClouds.setListIndex(clouds);
        f.cmbVisibility.setListIndex(visibility);
        f.cmbWinds.setListIndex(wind);
    }

    // A group flying the next free path; `from` and `to` are airfield names, empty where the
    // flag does not use them. Returns the group's slot.
    int group(const QString& name, std::int32_t pattern, Directive directive, Flag flag, const QString& from,
              const QString& to, const std::vector<Point>& points)
    {
        auto& f = app_.frm;
        // The row count before the new row is added is the new group's slot. The path takes the
        // same number, so list row, group record and path record stay in step.
        const int g = f.lstGroupName.count();
        const int path = g;
        f.lstGroupName.addItem(name);
        GroupRecord& r = app_.mission.GroupRec[std::size_t(g)];
        r = GroupRecord{};
        // Stores the row of the pattern in the box, not its datum such as 7002. The boxes must
        // therefore be filled before a group is made.
        r.GrpPattern = std::uint8_t(RowOfDatum(f.cmbFormPattern, pattern));
        r.GrpDirective = std::uint8_t(directive);
        r.GrpTOLandFlag = std::uint8_t(flag);
        // An empty airfield name gives 0 without a lookup; a name that is given must be in the
        // runway box.
        r.GrpTakeoffRwy = std::uint8_t(from.isEmpty() ? 0 : RowOfText(f.cmbRunways, from));
        r.GrpLandingRwy = std::uint8_t(to.isEmpty() ? 0 : RowOfText(f.cmbRunways, to));
        // The group names its path through PathId, as text, while the path record below holds the
        // group's slot. Both links must agree.
        r.GrpPathStr = QString::number(PathId(path));

        PathRecord& p = app_.mission.PathRec[std::size_t(path)];
        p.PathGroup = std::uint8_t(g);
        auto& pointSlots = app_.mission.WaypointRec[std::size_t(path)];
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& in = points[i];
            // Waypoints fill the slots from 1 on; slot 0 is not written here.
            WaypointRecord& w = pointSlots[i + 1];
            w.WPLat = MapLatText(in.lat, kMinutes);
            w.WPLon = MapLonText(in.lon, kMinutes);
            w.WPAlt = in.alt;
            w.WPSpeed = std::int16_t(in.speed);
            w.WPWarp = 1;
            w.WPShowOnMap = 1;
            w.WPIsCAP = std::uint8_t(in.cap);
            w.WPName = in.name;
            w.WPTip = in.tip;
        }
        // Slot 0 is counted too: the four points of Blue Section fill slots 1 to 4 and give a
        // count of 5.
        p.PathWPCount = std::uint8_t(points.size() + 1);
        // Keeps the highest path number in use. Paths are handed out in rising order, and the
        // maximum also guards against lowering a larger value.
        app_.vars.gLastPath = std::max<std::int16_t>(app_.vars.gLastPath, std::int16_t(path));
        return g;
    }

    // Adds one pilot to the first free slot of group g, so the order of calls is the order in the
    // group. At most one pilot per mission should be the player: a second would take over the
    // shared player variables, while the first kept its own flag.
    void pilot(int g, const QString& name, const QString& aircraft, Skill skill, Level level, bool scores = false,
               bool player = false)
    {
        auto& pilots = app_.mission.PilotRec[std::size_t(g)];
        int p = 0;
        // A slot with an empty name counts as free. A pilot added without a name would be
        // overwritten by the next one.
        while (p < kPilotSlots && !pilots[std::size_t(p)].PilotName.isEmpty())
            ++p;
        if (p == kPilotSlots)
            Fail(QStringLiteral("group %1 is full").arg(g));
        PilotRecord& r = pilots[std::size_t(p)];
        // The name passes through PointsMarked with the same flag that sets PilotPoints, so the
        // text and the number agree.
        r.PilotName = PointsMarked(name, scores);
        r.PilotACType = aircraftId(aircraft);
        r.PilotSkill = std::uint8_t(skill);
        r.PilotLevel = std::uint8_t(level);
        r.PilotDamage = 0;
        r.PilotPoints = scores ? 1 : 0;
        r.PilotIsPlayer = player ? 1 : 0;
        // The player is recorded twice, in the pilot's own flag and in the variables that give
        // group and slot. They have to be set together.
        if (player) {
            app_.vars.gPlayerSet = true;
            app_.vars.gPlayerGroup = std::int16_t(g);
            app_.vars.gPlayerPilot = std::int16_t(p);
        }
    }

    // Several pilots of one aircraft, named "<prefix> 1", "<prefix> 2" and so on.
    void pilots(int g, const QString& prefix, int count, const QString& aircraft, Skill skill, Level level,
                bool scores)
    {
        // Numbers start at 1, and none of these pilots is the player. If the group runs out of
        // slots part of the way through, pilot() fails the whole mission.
        for (int i = 1; i <= count; ++i)
            pilot(g, prefix + QLatin1Char(' ') + QString::number(i), aircraft, skill, level, scores);
    }

    // A landscape layout centred on the point, turned by `turn` degrees.
    void landscapeLayout(const QString& layout, double lat, double lon, float turn = 0)
    {
        // Layouts of kind 1 stand on the landscape. The -1 passed on as the airfield says that
        // there is none.
        const std::int32_t id = layoutId(layout, 1);
        place(layout, id, -1, MapLatText(lat, kPlacing), MapLonText(lon, kPlacing), turn);
    }

    // An airfield layout on the airfield's runway, turned by `turn` degrees from the runway.
    void airfieldLayout(const QString& layout, const QString& airfield, float turn = 90)
    {
        auto& f = app_.frm;
        const std::int32_t id = layoutId(layout, 2);
        // The row in the airfield box serves twice: it finds the runway, and it is kept with the
        // layout in its list row.
        const int position = RowOfText(f.cmbGrndAirfield, airfield);
        QString lat, lon;
        std::int16_t type = 0, elevation = 0, runway = 0;
        double heading = 0;
        // Fills the variables by reference; latitude and longitude are the ones used. The heading
        // is not added to turn, so the stored rotation stays relative to the runway.
        GetAirfieldRunway(app_, lat, lon, std::int16_t(position), type, elevation, heading, runway);
        // The row name starts with the airfield, as in "Manston RAF Sector Station", which tells
        // equal layouts on different fields apart.
        place(airfield + QLatin1Char(' ') + layout, id, position, lat, lon, turn);
    }

private:
    // Number patterns for the coordinate texts: two decimals for waypoints, and four for layouts,
    // which are placed more finely.
    static constexpr const char* kMinutes = "##00.00";
    static constexpr const char* kPlacing = "##00.0000";

    // Turns a ShortName from the catalogue into the AcID that pilot records hold. The demo
    // catalogue must contain every aircraft named in the missions, or the build stops here.
    std::int16_t aircraftId(const QString& shortName)
    {
        Snapshot rs(app_.db, QStringLiteral("SELECT AcID FROM Aircraft WHERE ShortName=?"), {shortName});
        if (!rs.next())
            Fail(QStringLiteral("the catalogue has no aircraft %1").arg(shortName));
        return std::int16_t(rs.value(0).toInt());
    }

    // The kind is part of the search, so a landscape layout cannot be picked up where an airfield
    // layout is wanted, even under the same name.
    std::int32_t layoutId(const QString& name, int kind)
    {
        Snapshot rs(app_.db, QStringLiteral("SELECT ID FROM GrndNames WHERE LayoutName=? AND GUType=?"), {name, kind});
        if (!rs.next())
            Fail(QStringLiteral("the catalogue has no layout %1 of kind %2").arg(name).arg(kind));
        return rs.value(0).toInt();
    }

    void place(const QString& rowName, std::int32_t id, int airfield, const QString& lat, const QString& lon,
               float turn)
    {
        auto& f = app_.frm;
        // The same rule as for groups: the row count gives the next slot, and row k of the list
        // belongs to ground record k.
        const int k = f.lstGUAdded.count();
        // The datum of the row carries the layout's ID and the airfield, while the record below
        // carries position, rotation and scoring. Neither is complete without the other.
        f.lstGUAdded.addItem(GroundSlotRowText(k, rowName), GroundSlotDatum(id, airfield));
        GroundUnitRecord& r = app_.mission.GroundUnitRec[std::size_t(k)];
        r.GULat = lat;
        r.GULon = lon;
        r.GURotation = turn;
        r.GUScored = 1;
        // A count, not the last index: the five layouts of Radar Strike use slots 0 to 4 and leave
        // 5 here.
        app_.vars.gGUSlotCount = std::uint8_t(k + 1);
    }

    // Not owned. What is built lives in the App, so it is still there to be checked and saved
    // after the builder has gone.
    App& app_;
};

// Datums of rows in the formation box. RowOfDatum looks them up there, so one that the box lacks
// stops the build.
constexpr std::int32_t kFingerFour = 7000, kEnglishVic = 7002, kGermanBomberV = 7005, kKetten = 7007,
                       kLineAbreast = 7009, kShipConvoy = 7052;

// A short patrol: one section of Spitfires over Dover and a pair of Messerschmitts.
void ChannelPatrol(MissionBuilder& m)
{
    // The closing numbers are cloud row 2, visibility row 1, wind row 1 and 50 per cent required.
    m.summary(QStringLiteral("Channel Patrol"),
              QStringLiteral("Blue Section patrols the Straits between Dover and Deal. Two 109s have been seen "
                             "hunting over the coast."),
              QStringLiteral("Keep the 109s away from the harbour and bring everyone home to Hawkinge."),
              QStringLiteral("Patrol"), QStringLiteral("07/10/1940"), QStringLiteral("14:30"), QStringLiteral("Map1Bob"),
              2, 1, 1, 50);
    // The slot returned is what ties the pilots below to this group. The trailing 1 on the Dover
    // point goes to WPIsCAP.
    const int blue = m.group(QStringLiteral("Blue Section"), kEnglishVic, Fighters, TakeoffAndLand,
                             QStringLiteral("Hawkinge"), QStringLiteral("Hawkinge"),
                             {{51.0800, 1.1700, 1500, 320, QStringLiteral("Climb out"),
                               QStringLiteral("Climb to patrol height over Folkestone")},
                              {51.1200, 1.3300, 4500, 400, QStringLiteral("Dover"), QStringLiteral("Patrol line"), 1},
                              {51.2200, 1.4000, 4500, 400, QStringLiteral("Deal")},
                              {51.1300, 1.2000, 1000, 300, QStringLiteral("Join circuit")}});
    // As the first pilot of the first group, the player ends up in group 0, pilot 0.
    m.pilot(blue, QStringLiteral("Blue Leader"), QStringLiteral("Spitfire1"), Veteran, LevelVeteran, false, true);
    m.pilot(blue, QStringLiteral("Blue 2"), QStringLiteral("Spitfire1"), RookiePlus, LevelRookie);
    m.pilot(blue, QStringLiteral("Blue 3"), QStringLiteral("Spitfire1"), Veteran, LevelVeteran);

    // This pair begins in the air, so it has no airfields and both of its runway fields stay 0.
    const int jagd = m.group(QStringLiteral("Freie Jagd"), kLineAbreast, Fighters, StayInTheAir, {}, {},
                             {{50.9500, 1.4000, 5500, 450}, {51.0800, 1.3800, 5000, 450}, {51.1800, 1.4200, 5000, 450},
                              {50.9000, 1.3000, 6000, 450}});
    m.pilot(jagd, QStringLiteral("Rotte 1"), QStringLiteral("Bf109e"), Veteran, LevelVeteran, true);
    m.pilot(jagd, QStringLiteral("Rotte 2"), QStringLiteral("Bf109e"), Rookie, LevelRookie, true);
}

// Bf 110s against the radar at Dunkirk (Kent), with layouts on the landscape and on airfields.
void RadarStrike(MissionBuilder& m)
{
    m.summary(QStringLiteral("Radar Strike"),
              QStringLiteral("The Chain Home station at Dunkirk near Canterbury sees every raid form up over "
                             "Calais. Erprobungsgruppe 210 is to put it off the air before the main attack."),
              QStringLiteral("Destroy the radar masts and huts, then return to Calais-Marck."),
              QStringLiteral("Surface Attack"), QStringLiteral("08/12/1940"), QStringLiteral("09:20"),
              QStringLiteral("Map1Bob"), 1, 0, 1, 60);
    // The third waypoint has the same coordinates as the radar station placed further down. Move
    // one and the other must follow, or the raid flies to an empty spot.
    const int raid = m.group(QStringLiteral("Erprobungsgruppe 210"), kFingerFour, Buildings, TakeoffAndLand,
                             QStringLiteral("Calais-Marck"), QStringLiteral("Calais-Marck"),
                             {{51.0200, 1.8000, 3000, 420, QStringLiteral("Form up"), QStringLiteral("Over the coast")},
                              {51.2200, 1.2000, 2500, 480, QStringLiteral("Coast in"),
                               QStringLiteral("Stay low past Deal")},
                              {51.2950, 0.9700, 800, 480, QStringLiteral("Target"),
                               QStringLiteral("The masts stand on the ridge")},
                              {51.1000, 1.4500, 2000, 500, QStringLiteral("Home")}});
    m.pilot(raid, QStringLiteral("Rubensdörffer"), QStringLiteral("Bf110c"), Ace, LevelAce, false, true);
    m.pilot(raid, QStringLiteral("Rössiger"), QStringLiteral("Bf110c"), Veteran, LevelVeteran);
    m.pilot(raid, QStringLiteral("Brinkmann"), QStringLiteral("Bf110c"), Veteran, LevelVeteran);
    m.pilot(raid, QStringLiteral("Lutz"), QStringLiteral("Bf110c"), VeteranPlus, LevelVeteran);

    const int hurricanes = m.group(QStringLiteral("Manston Flight"), kEnglishVic, Fighters, TakeoffAndLand,
                                   QStringLiteral("Manston"), QStringLiteral("Manston"),
                                   {{51.3500, 1.2500, 1500, 350}, {51.3000, 1.0500, 3000, 420, QString(), QString(), 1},
                                    {51.3400, 1.3000, 800, 300}});
    // Makes "Green 1" to "Green 3". They score because they oppose the player, who flies in the
    // raid here.
    m.pilots(hurricanes, QStringLiteral("Green"), 3, QStringLiteral("Hurricane1"), RookiePlus, LevelRookie, true);

    m.landscapeLayout(QStringLiteral("Chain Home Radar Station"), 51.2950, 0.9700);
    m.landscapeLayout(QStringLiteral("Heavy Flak Battery"), 51.2800, 0.9900, 45);
    m.airfieldLayout(QStringLiteral("RAF Sector Station"), QStringLiteral("Manston"));
    // The 0 replaces the default quarter turn, so this layout lies along the runway, unlike the
    // other two airfield layouts.
    m.airfieldLayout(QStringLiteral("RAF Fighter Dispersal"), QStringLiteral("Hawkinge"), 0);
    m.airfieldLayout(QStringLiteral("Luftwaffe Forward Field"), QStringLiteral("Calais-Marck"));
}

// The opening of the great attack: raids on the Kent airfields and every squadron of 11 Group up.
void EagleDay(MissionBuilder& m)
{
    m.summary(QStringLiteral("Eagle Day"),
              QStringLiteral("The Luftwaffe sends its bombers against Eastchurch, Detling and Rochford under a "
                             "heavy escort. Every squadron within reach is scrambled."),
              QStringLiteral("Break up the raids before they reach the airfields."), QStringLiteral("Intercept"),
              QStringLiteral("08/13/1940"), QStringLiteral("16:00"), QStringLiteral("Map1Bob"), 2, 1, 2, 50);

    // Texts are plain char pointers so that the table stays short. They are read through
    // QLatin1String, so they must keep to ASCII.
    struct Raid {
        const char* name;
        std::int32_t pattern;
        const char* aircraft;
        int pilots;
        const char* from;
        double targetLat, targetLon;
        const char* target;
    };
    // Raids come first and take groups 0 to 3, the escorts take 4 to 6 and the squadrons 7 to 12.
    // Reordering the loops changes the slot numbers, but nothing here relies on fixed ones.
    const Raid raids[] = {
        {"KG 2 Dorniers", kGermanBomberV, "Do17z", 9, "Saint-Omer-Wizernes", 51.3872, 0.8478, "Eastchurch"},
        {"KG 1 Heinkels", kGermanBomberV, "He111h", 9, "Abbeville-Drucat", 51.5714, 0.6956, "Rochford"},
        {"StG 77 Stukas", kKetten, "Ju87b", 3, "Le Touquet", 51.3000, 0.5917, "Detling"},
        {"KG 54 Junkers", kGermanBomberV, "Ju88a", 6, "Le Touquet", 51.3000, 0.5917, "Detling"},
    };
    // The raids share their way out and back; the third waypoint alone comes from the table.
    for (const Raid& r : raids) {
        const int g = m.group(QLatin1String(r.name), r.pattern, Buildings, TakeoffAndLand, QLatin1String(r.from),
                              QLatin1String(r.from),
                              {{50.9000, 1.7000, 4000, 380, QStringLiteral("Coast out")},
                               {51.1500, 1.2000, 4500, 380},
                               {r.targetLat, r.targetLon, 4000, 360, QLatin1String(r.target)},
                               {50.9500, 1.6000, 4000, 400, QStringLiteral("Coast in")}});
        m.pilots(g, QStringLiteral("Bomber"), r.pilots, QLatin1String(r.aircraft), Veteran, LevelVeteran, true);
    }

    struct Escort {
        const char* name;
        const char* aircraft;
        const char* from;
        double lat, lon;
    };
    const Escort escorts[] = {
        {"JG 26 Schlageter", "Bf109e", "Audembert", 51.2000, 1.0000},
        {"JG 51 Mölders", "Bf109e", "Saint-Omer-Wizernes", 51.3500, 0.8000},
        {"ZG 26 Zerstörer", "Bf110c", "Calais-Marck", 51.4500, 0.7500},
    };
    for (const Escort& e : escorts) {
        // Escort names go through fromUtf8 because two of them contain an umlaut. QLatin1String
        // would read its two bytes as two separate characters. The aircraft and airfield names are
        // ASCII and need no such care.
        const int g = m.group(QString::fromUtf8(e.name), kFingerFour, Fighters, TakeoffAndLand, QLatin1String(e.from),
                              QLatin1String(e.from),
                              {{50.9500, 1.7500, 6000, 450}, {e.lat, e.lon, 6500, 450, QString(), QString(), 1},
                               {50.9500, 1.6500, 5000, 480}});
        m.pilots(g, QStringLiteral("Jäger"), 4, QLatin1String(e.aircraft), Veteran, LevelVeteran, true);
    }

    struct Squadron {
        const char* name;
        const char* aircraft;
        const char* base;
        double lat, lon;
        int pilots;
    };
    const Squadron squadrons[] = {
        {"92 Squadron", "Spitfire1", "Biggin Hill", 51.3000, 0.7000, 4},
        {"64 Squadron", "Spitfire1", "Kenley", 51.2500, 0.8000, 4},
        {"54 Squadron", "Spitfire1", "Hornchurch", 51.5000, 0.7500, 4},
        {"151 Squadron", "Hurricane1", "North Weald", 51.5500, 0.8000, 3},
        {"111 Squadron", "Hurricane1", "Croydon", 51.3500, 0.6000, 3},
        {"56 Squadron", "Hurricane1", "Rochford", 51.4000, 0.9000, 3},
    };
    // Marks the first row of the table, whose squadron gets the player. Moving another row to the
    // top moves the player with it.
    bool first = true;
    for (const Squadron& s : squadrons) {
        // Four pilots fly the finger four, and any other number the vic, which suits the squadrons
        // of three.
        const int g = m.group(QLatin1String(s.name), s.pilots == 4 ? kFingerFour : kEnglishVic, Bombers,
                              TakeoffAndLand, QLatin1String(s.base), QLatin1String(s.base),
                              {{51.3500, 0.3000, 3000, 380, QStringLiteral("Scramble")},
                               {s.lat, s.lon, 5500, 420, QStringLiteral("Patrol"), QString(), 1},
                               {51.3300, 0.2000, 1500, 320, QStringLiteral("Pancake")}});
        // Added before the others so that the player takes slot 0 of the group.
        if (first)
            m.pilot(g, QStringLiteral("Red Leader"), QLatin1String(s.aircraft), Veteran, LevelVeteran, false, true);
        // The leader already fills one place, so 92 Squadron gets Red 1 to Red 3 and still comes
        // to four. The other squadrons have no leader by name and start at Red 1.
        m.pilots(g, QStringLiteral("Red"), first ? s.pilots - 1 : s.pilots, QLatin1String(s.aircraft), Veteran,
                 LevelVeteran, false);
        first = false;
    }
    m.airfieldLayout(QStringLiteral("Satellite Field"), QStringLiteral("Detling"));
}

// A coastal convoy in the Straits, the Stukas that come for it and the Hurricanes sent to help.
void ChannelConvoy(MissionBuilder& m)
{
    m.summary(QStringLiteral("Channel Convoy"),
              QStringLiteral("Convoy CW 8 is making its way west through the Straits. Stukas from Le Touquet "
                             "are expected off Dover in the afternoon."),
              QStringLiteral("Sink the coasters before they pass Folkestone."), QStringLiteral("Anti-shipping"),
              QStringLiteral("07/25/1940"), QStringLiteral("14:45"), QStringLiteral("Map1Bob"), 1, 1, 1, 40);
    const int stukas = m.group(QStringLiteral("StG 1"), kKetten, Vehicles, TakeoffAndLand, QStringLiteral("Le Touquet"),
                               QStringLiteral("Le Touquet"),
                               {{50.7000, 1.5000, 3000, 330, QStringLiteral("Coast out")},
                                {51.0500, 1.3000, 3500, 330, QStringLiteral("Convoy"),
                                 QStringLiteral("Dive from up sun")},
                                {50.8000, 1.5500, 1000, 360, QStringLiteral("Home")}});
    // The player flies on the attacking side here, which is why the ships and the Hurricanes score
    // and the other Stukas do not.
    m.pilot(stukas, QStringLiteral("Staffelkapitän"), QStringLiteral("Ju87b"), Veteran, LevelVeteran, false, true);
    m.pilots(stukas, QStringLiteral("Kette"), 2, QStringLiteral("Ju87b"), RookiePlus, LevelRookie, false);

    // Ships are built like any other group: waypoints at height 0 and speed 15, and "pilots" whose
    // aircraft is the coaster. They have no runway, hence the flag and the empty names.
    const int convoy = m.group(QStringLiteral("Convoy CW 8"), kShipConvoy, NoDirective, StayInTheAir, {}, {},
                               {{51.1500, 1.4500, 0, 15, QStringLiteral("South Foreland")},
                                {51.0500, 1.2500, 0, 15, QStringLiteral("Folkestone")},
                                {50.9500, 0.9000, 0, 15, QStringLiteral("Dungeness")}});
    m.pilots(convoy, QStringLiteral("Coaster"), 6, QStringLiteral("CoasterSS"), Rookie, LevelRookie, true);

    const int hurricanes = m.group(QStringLiteral("615 Squadron"), kEnglishVic, Bombers, TakeoffAndLand,
                                   QStringLiteral("Hawkinge"), QStringLiteral("Hawkinge"),
                                   {{51.1000, 1.1500, 1500, 350}, {51.0500, 1.3500, 3500, 420, QString(), QString(), 1},
                                    {51.1100, 1.1600, 800, 300}});
    // In all four missions the pilots that score are those on the side against the player; a new
    // group should follow that.
    m.pilots(hurricanes, QStringLiteral("Yellow"), 3, QStringLiteral("Hurricane1"), Veteran, LevelVeteran, true);
}

void Write(App& app, const QString& folder, const QString& fileName, void (*build)(MissionBuilder&))
{
    {
        MissionBuilder m(app);
        build(m);
    }
    const QString problems = MissionProblems(app);
    if (!problems.isEmpty())
        Fail(fileName + QStringLiteral(" fails the mission check: ") + problems);
    const QString problem = tools::SaveAndSaveAgain(app, QDir(folder).filePath(fileName));
    if (!problem.isEmpty())
        Fail(fileName + QLatin1Char(' ') + problem);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    // Set after QCoreApplication, which on Unix adopts the user's locale. With a decimal comma in
    // force, C number functions would write 51,08 instead of 51.08.
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkmissions <game folder> <catalogue file>\n");
        return 2;
    }
    // Made absolute at once, so that the path still holds if the working folder changes later; it
    // is put back at the end.
    const QString game = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString missions = QDir(game).filePath(QStringLiteral("missions"));
    if (!QDir().mkpath(missions)) {
        std::fprintf(stderr, "mkmissions: cannot make %s\n", qPrintable(QDir::toNativeSeparators(missions)));
        return 1;
    }
    // Deletes its folder when main returns. It is declared outside the App's block, so the App and
    // its database are destroyed before the copy is removed.
    QTemporaryDir scratch;
    const QString catalogue = scratch.filePath(QStringLiteral("catalogue.mdb"));
    if (!scratch.isValid() || !QFile::copy(QString::fromLocal8Bit(argv[2]), catalogue)) {
        std::fprintf(stderr, "mkmissions: cannot copy the catalogue %s\n", argv[2]);
        return 1;
    }

    const QString startFolder = QDir::currentPath();
    int status = 0;
    {
        App app;
        // The ports are in place before the database is opened, so messages raised from then on
        // already reach the build output.
        app.ports.messages = std::make_shared<PrintedMessages>();
        app.ports.status = std::make_shared<NoStatus>();
        InstallMapServices(app);
        // Opens the scratch copy; the path given on the command line is not opened as a database.
        if (OpenDatabase(app, catalogue) != CatalogueOpen::Opened) {
            std::fprintf(stderr, "mkmissions: the catalogue cannot be used\n");
            return 1;
        }
        app.vars.gDBPath = catalogue;
        // The folder is stored with a slash at its end.
        app.vars.gCFSFolder = game + QLatin1Char('/');
        // The unit choice comes before ApplyUnitModel and before any mission is built, so the
        // plain heights and speeds in the waypoint lists are entered under metric units.
        app.vars.gMetric = true;
        ApplyUnitModel(app);
        WindowHandlers handlers(app);
        // The first failure ends the run: missions already written stay in the folder, and the
        // later ones are not attempted.
        try {
            Write(app, missions, QStringLiteral("Channel Patrol.mis"), ChannelPatrol);
            Write(app, missions, QStringLiteral("Radar Strike.mis"), RadarStrike);
            Write(app, missions, QStringLiteral("Eagle Day.mis"), EagleDay);
            Write(app, missions, QStringLiteral("Channel Convoy.mis"), ChannelConvoy);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mkmissions: %s\n", e.what());
            // Kept in a variable rather than returned here, so that the App is destroyed and the
            // working folder restored on this way out too.
            status = 1;
        }
    }
    QDir::setCurrent(startFolder);
    return status;
}
