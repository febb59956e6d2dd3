#include "missionfile/missionformat.h"
#include "missionfile/missionwriter.h"
#include "missionfile/sectionwriters.h"

#include "missionfile/writerfixture.h"
#include "state/coordinates.h"

#include <QProcess>
#include <QStandardPaths>

#include <functional>

using namespace plotar;
using namespace plotar::test;

namespace {

// The example mission, checked by hand against the file format.
const char* const kExampleFile = R"([mission]
version=0.1
title=%title_string%
situation=
summary=%summary_string%
objective=%objective_string%
type=%type_string%
tip=%tip_string%
allegiance=1
player_aircraft=12
allowed_aircraft=12
airfield=%airfield_string%
date=%date_string%
time=09:05
map=Map3Bob
map_1=51.7667
map_left=0.6
map_bottom=50.5
map_right=-1.45
cloud=1
visibility=0
wind=2
pre_video=
post_video=
required_success=75

[unit.0]
id=1000
type_id=12
name=%name_string.0%
position_lat=
position_lon=
position_alt=
is_player_aircraft=1
speed=0
skill=2
level=1
points=0
damage=0

[unit.1]
id=1001
type_id=12
name=%name_string.1%
position_lat=
position_lon=
position_alt=
position_pbh=
speed=0
skill=4
level=2
points=1
damage=0

[unit.2]
id=2000
; Ground Layout=7,0,360
type_id=4001
name=%name_string.2%
position_lat=N51 30.2500
position_lon=W0 07.6500
position_alt=0.000
position_pbh=0.0,0.0,0.0
skill=0
level=0
points=1
damage=0

[unit.3]
id=2001
; Ground Layout=7,0,360
type_id=4002
name=%name_string.3%
position_lat=N51 30.3500
position_lon=W0 07.9713
position_alt=0.000
position_pbh=0.0,0.0,90.0
skill=0
level=0
points=0
damage=0

[unit_type.0]
type_id=12
unit_family=1
name=Spit_Mk1
allegiance=1
gun_ammo=2400
cannon_ammo=0
rocket_load=0
bomb_load=0
addons=0000000000000000000000000000000

[unit_type.1]
type_id=4001
unit_family=4
name=barn_small
allegiance=1
gun_ammo=0

[unit_type.2]
type_id=4002
unit_family=4
name=flak88
allegiance=2
gun_ammo=0

[waypoint_path.0]
id=5000
waypoint.0=1,1,N51 30.25,W00 07.65,4000,,,,400,,1
waypointname.0=%waypointname.0_string.0%
waypointtip.0=%waypointtip.0_string.0%
waypoint.1=1,1,N51 35.00,W00 20.00,5000,,,,350,,0
waypointname.1=%waypointname.1_string.0%
waypointtip.1=%waypointtip.1_string.0%

[formation.0]
;Name=Red Section
;Formation Pattern=0
id=6000
type=air
waypoint_path_id=5000
suspended=0
directive=1
takeoff_runway_id=1001
landing_runway_id=1001
takeoff_land_flag=3
players_formation=1
unit_id_position.0=1000,1,0.0,0.0,0.0
unit_id_position.1=1001,2,40.0,-40.0,0.0

[formation.1]
id=6999
type=ground
waypoint_path_id=-1
unit_id_position.0=2000

[runway.0]
id=1001
heading=245
units_across=3
base_lat=N51 12.00
base_lon=E00 03.00
base_alt=180
takeoff_start_pos=-600,0
takeoff_stop_pos=1600,200
landing_start_pos=5000,350
landing_touchdown_pos=600,0
landing_stop_pos=-250,0

[strings]
"title_string"=Dawn Patrol
"summary_string"=Escort the bombers home.
"objective_string"=Protect the airfield.
"type_string"=Plotar
"tip_string"=God save the King!
"airfield_string"=Airfield A
"date_string"=06/28/1940
"name_string.0"=Red 1
"name_string.1"=*Red 2*
"name_string.2"=*Barn*
"name_string.3"=Flak 88
"waypointname.0_string.0"=Climb out
"waypointtip.0_string.0"=Form up over the field
"waypointname.1_string.0"=Patrol line
"waypointtip.1_string.0"=
)";

struct Section {
    QString header;
    QStringList lines;
};

// A saved file split into its sections; also checks that each section but the last ends with
// its one empty line and that nothing follows the last line's CR LF.
std::vector<Section> Sections(const QByteArray& bytes)
{
    std::vector<Section> out;
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    bool expectHeader = true;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) << line.toStdString();
        if (expectHeader) {
            EXPECT_TRUE(line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) << line.toStdString();
            out.push_back({line, {}});
            expectHeader = false;
        } else if (line.isEmpty()) {
            expectHeader = true;
        } else {
            out.back().lines << line;
        }
    }
    return out;
}

QStringList Headers(const std::vector<Section>& sections)
{
    QStringList h;
    for (const auto& s : sections)
        h << s.header;
    return h;
}

const Section* Find(const std::vector<Section>& sections, const QString& header)
{
    for (const auto& s : sections)
        if (s.header == header)
            return &s;
    return nullptr;
}

QStringList KeysOf(const Section& s)
{
    QStringList keys;
    for (const QString& line : s.lines)
        keys << line.left(line.indexOf(QLatin1Char('=')));
    return keys;
}

// The key without the number of a numbered key: "waypoint.3" gives "waypoint.".
QString KeyKind(const QString& key)
{
    const int dot = int(key.lastIndexOf(QLatin1Char('.')));
    if (dot > 0 && dot + 1 < key.size() && key[dot + 1].isDigit())
        return key.left(dot + 1);
    return key;
}

// Whether the section's keys appear in the order of the format's table.
template <std::size_t N>
bool InTableOrder(const Section& s, const std::array<QLatin1String, N>& table)
{
    std::size_t at = 0;
    for (const QString& key : KeysOf(s)) {
        const QString kind = KeyKind(key);
        while (at < N && table[at] != kind)
            ++at;
        if (at == N)
            return false;
    }
    return true;
}

TEST(SaveMissionFile, WritesTheExampleMissionByteForByte)
{
    WriterApp t;
    t.BuildExample();
    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    EXPECT_EQ(t.Saved(), CrLf(kExampleFile));
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST(SaveMissionFile, EachSectionKeepsTheKeyOrderOfTheFormat)
{
    WriterApp t;
    t.BuildExample();
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    for (const Section& s : Sections(t.Saved())) {
        const bool ground = s.lines.size() > 1 && s.lines[1].startsWith(mis::key::ground_layout);
        bool ordered = false;
        if (s.header == mis::kMissionSection)
            ordered = InTableOrder(s, mis::kMissionKeys);
        else if (s.header.startsWith(mis::kUnitSection))
            ordered = ground ? InTableOrder(s, mis::kGroundUnitKeys) : InTableOrder(s, mis::kPilotUnitKeys);
        else if (s.header.startsWith(mis::kUnitTypeSection))
            ordered = s.lines.size() == 9 ? InTableOrder(s, mis::kAircraftTypeKeys) : InTableOrder(s, mis::kGroundTypeKeys);
        else if (s.header.startsWith(mis::kWaypointPathSection))
            ordered = InTableOrder(s, mis::kWaypointPathKeys) || s.lines.size() > 4;  // waypoint lines repeat
        else if (s.header.startsWith(mis::kFormationSection))
            ordered = s.lines.contains(QStringLiteral("id=6999")) ? InTableOrder(s, mis::kGroundFormationKeys)
                                                                 : InTableOrder(s, mis::kFormationKeys);
        else if (s.header.startsWith(mis::kRunwaySection))
            ordered = InTableOrder(s, mis::kRunwayKeys);
        else
            ordered = s.header == mis::kStringsSection;
        EXPECT_TRUE(ordered) << s.header.toStdString();
    }
}

TEST(SaveMissionFile, ShowsProgressAndFinishesTheSave)
{
    WriterApp t;
    t.BuildExample();
    t.app.vars.gRecentFiles = {QStringLiteral("Other.mis")};
    QString caption;
    QStringList pointer;
    t.app.services.SetFrameCaption = [&](const QString& c) { caption = c; };
    t.app.services.SetBusyPointer = [&](bool busy) { pointer << (busy ? QStringLiteral("busy") : QStringLiteral("default")); };

    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    EXPECT_EQ(caption, QStringLiteral("Plotar: Raid.mis"));
    EXPECT_EQ(pointer, (QStringList{QStringLiteral("busy"), QStringLiteral("default")}));
    ASSERT_GE(t.status->lines.size(), 2u);
    EXPECT_EQ(t.status->lines.front().text, QStringLiteral("Saving ") + t.app.vars.gMissionPath);
    EXPECT_EQ(t.status->last().text, QStringLiteral("Ready..."));
    EXPECT_EQ(t.status->last().colour, kButtonText);
    EXPECT_EQ(t.messageScreen->events.first(), QStringLiteral("show:Saving Mission File"));
    EXPECT_EQ(t.messageScreen->events.last(), QStringLiteral("hide"));
    ASSERT_FALSE(t.app.vars.gRecentFiles.isEmpty());
    EXPECT_EQ(QFileInfo(t.app.vars.gRecentFiles.first()).fileName(), QStringLiteral("Raid.mis"));
    EXPECT_EQ(t.app.vars.gRecentFiles.at(1), QStringLiteral("Other.mis"));
    EXPECT_EQ(FilesIn(t.folder.path()), (QStringList{QStringLiteral("Raid.mis"), QStringLiteral("Raid.txt")}));
}

// A base mission of one group with one player pilot and one path, changed by each case.
struct EdgeCase {
    const char* what;
    std::function<void(WriterApp&)> change;
    std::function<void(const std::vector<Section>&, const QByteArray&)> check;
};

void BaseMission(WriterApp& t)
{
    t.app.frm.txtTitle.setText(QStringLiteral("Base"));
    t.app.frm.cmbSelectMap.setListIndex(0);
    const int g = t.AddGroup(QStringLiteral("Blue"), 0, 0, 0, 0, QStringLiteral("5000"));
    t.AddPilot(g, QStringLiteral("Blue 1"), 12, 0, 0, 0, 0, true);
    t.SetPath(0, {WriterApp::At(QStringLiteral("N51 00.00"), QStringLiteral("W01 00.00"), 3000, 300),
                  WriterApp::At(QStringLiteral("N51 10.00"), QStringLiteral("W01 10.00"), 3000, 300)});
}

QStringList Lines(const Section* s)
{
    return s ? s->lines : QStringList{QStringLiteral("<missing section>")};
}

TEST(SaveMissionFile, FormatEdgeCases)
{
    const EdgeCase cases[] = {
        {"one group of two pilots of one type, no layout",
         [](WriterApp& t) { t.AddPilot(0, QStringLiteral("Blue 2"), 12, 1, 1, 1); },
         [](const std::vector<Section>& s, const QByteArray&) {
             EXPECT_EQ(Headers(s), (QStringList{"[mission]", "[unit.0]", "[unit.1]", "[unit_type.0]",
                                                "[waypoint_path.0]", "[formation.0]", "[strings]"}));
             const QStringList strings = Lines(Find(s, "[strings]"));
             EXPECT_TRUE(strings.contains(QStringLiteral("\"name_string.0\"=Blue 1")));
             EXPECT_TRUE(strings.contains(QStringLiteral("\"name_string.1\"=Blue 2")));
         }},
        {"paths 0 and 2 with waypoints, path 1 empty",
         [](WriterApp& t) {
             t.SetPath(2, {WriterApp::At(QStringLiteral("N50 00.00"), QStringLiteral("E01 00.00"), 100, 200)});
             t.app.vars.gLastPath = 2;
         },
         [](const std::vector<Section>& s, const QByteArray&) {
             EXPECT_TRUE(Find(s, "[waypoint_path.0]"));
             EXPECT_FALSE(Find(s, "[waypoint_path.1]"));
             EXPECT_EQ(Lines(Find(s, "[waypoint_path.2]")).first(), QStringLiteral("id=5002"));
             EXPECT_TRUE(Lines(Find(s, "[strings]")).contains(QStringLiteral("\"waypointname.0_string.2\"=")));
         }},
        {"two groups taking off from the same runway",
         [](WriterApp& t) {
             t.app.mission.GroupRec[0].GrpTOLandFlag = 1;
             t.app.mission.GroupRec[0].GrpTakeoffRwy = 4;
             const int g = t.AddGroup(QStringLiteral("Green"), 0, 1, 4, 0, QStringLiteral("5000"));
             t.AddPilot(g, QStringLiteral("Green 1"), 12, 0, 0, 0);
         },
         [](const std::vector<Section>& s, const QByteArray&) {
             EXPECT_EQ(Lines(Find(s, "[runway.0]")).first(), QStringLiteral("id=1001"));
             EXPECT_FALSE(Find(s, "[runway.1]"));
         }},
        {"runways 1001 and 999 in text order, pilots of types 999 and 1001 likewise",
         [](WriterApp& t) {
             t.app.mission.GroupRec[0].GrpTOLandFlag = 2;
             t.app.mission.GroupRec[0].GrpLandingRwy = 2;  // RwyID 999
             t.app.mission.PilotRec[0][0].PilotACType = 999;
             const int g = t.AddGroup(QStringLiteral("Green"), 0, 1, 4, 0, QStringLiteral("5000"));
             t.AddPilot(g, QStringLiteral("Green 1"), 1001, 0, 0, 0);
         },
         [](const std::vector<Section>& s, const QByteArray&) {
             EXPECT_EQ(Lines(Find(s, "[runway.0]")).first(), QStringLiteral("id=1001"));
             EXPECT_EQ(Lines(Find(s, "[runway.1]")).first(), QStringLiteral("id=999"));
             EXPECT_EQ(Lines(Find(s, "[unit_type.0]")).first(), QStringLiteral("type_id=1001"));
             EXPECT_EQ(Lines(Find(s, "[unit_type.1]")).first(), QStringLiteral("type_id=999"));
             EXPECT_TRUE(Lines(Find(s, "[formation.0]")).contains(QStringLiteral("landing_runway_id=999")));
         }},
        {"a landscape layout after an airfield layout",
         [](WriterApp& t) {
             t.PlaceLayout(7, QStringLiteral("Farm"), 4, QStringLiteral("N51 12.0000"), QStringLiteral("E0 03.0000"), 90);
             t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
         },
         [](const std::vector<Section>& s, const QByteArray&) {
             // Airfield A: RwyID 1001, heading 245, elevation 180; the turn of 90 adds to it.
             const QStringList airfield = Lines(Find(s, "[unit.1]"));
             EXPECT_EQ(airfield.at(1), QStringLiteral("; Ground Layout=7,1001,335"));
             EXPECT_TRUE(airfield.contains(QStringLiteral("position_alt=180.000")));
             EXPECT_TRUE(airfield.contains(QStringLiteral("position_pbh=0.0,0.0,245.0")));
             const QStringList landscape = Lines(Find(s, "[unit.3]"));
             EXPECT_EQ(landscape.at(0), QStringLiteral("id=2060"));
             EXPECT_EQ(landscape.at(1), QStringLiteral("; Ground Layout=7,0,360"));
             EXPECT_TRUE(landscape.contains(QStringLiteral("position_alt=0.000")));
             const QStringList ground = Lines(Find(s, "[formation.1]"));
             EXPECT_EQ(ground, (QStringList{"id=6999", "type=ground", "waypoint_path_id=-1",
                                            "unit_id_position.0=2000", "unit_id_position.1=2060"}));
         }},
        {"the player's pilot and another",
         [](WriterApp& t) { t.AddPilot(0, QStringLiteral("Blue 2"), 12, 1, 1, 1); },
         [](const std::vector<Section>& s, const QByteArray&) {
             const QStringList player = Lines(Find(s, "[unit.0]"));
             EXPECT_TRUE(player.contains(QStringLiteral("is_player_aircraft=1")));
             EXPECT_FALSE(player.contains(QStringLiteral("position_pbh=")));
             const QStringList other = Lines(Find(s, "[unit.1]"));
             EXPECT_FALSE(other.contains(QStringLiteral("is_player_aircraft=1")));
             EXPECT_TRUE(other.contains(QStringLiteral("position_pbh=")));
         }},
        {"a group that neither takes off nor lands", [](WriterApp&) {},
         [](const std::vector<Section>& s, const QByteArray&) {
             const QStringList f = Lines(Find(s, "[formation.0]"));
             EXPECT_TRUE(f.contains(QStringLiteral("takeoff_land_flag=0")));
             for (const QString& line : f)
                 EXPECT_FALSE(line.contains(QStringLiteral("runway_id"))) << line.toStdString();
             EXPECT_FALSE(Find(s, "[runway.0]"));
         }},
        {"the file ends with the last line of [strings]", [](WriterApp&) {},
         [](const std::vector<Section>&, const QByteArray& bytes) {
             EXPECT_TRUE(bytes.endsWith("\"waypointtip.1_string.0\"=\r\n"));
         }},
        {"line breaks in texts become blanks",
         [](WriterApp& t) {
             t.app.frm.txtSummary.setText(QStringLiteral("Line one\r\nLine two\nthree\rfour"));
             t.app.frm.txtObjective.setText(QStringLiteral("\"title_string\"=X\r\n"));
             t.app.mission.PilotRec[0][0].PilotName = QStringLiteral("Blue\n1");
         },
         [](const std::vector<Section>& s, const QByteArray&) {
             const QStringList strings = Lines(Find(s, "[strings]"));
             EXPECT_TRUE(strings.contains(QStringLiteral("\"summary_string\"=Line one Line two three four")));
             EXPECT_TRUE(strings.contains(QStringLiteral("\"objective_string\"=\"title_string\"=X ")));
             EXPECT_TRUE(strings.contains(QStringLiteral("\"name_string.0\"=Blue 1")));
             EXPECT_EQ(strings.filter(QStringLiteral("title_string")).size(), 2);
         }},
        {"characters outside Windows-1252 as ?",
         [](WriterApp& t) { t.app.frm.txtTitle.setText(QStringLiteral("Caf\u00e9 \u20ac \u0141\u00f3d\u017a")); },
         [](const std::vector<Section>&, const QByteArray& bytes) {
             EXPECT_TRUE(bytes.contains(QByteArray("\"title_string\"=Caf\xe9 \x80 ?\xf3""d?\r\n")));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriterApp t;
        BaseMission(t);
        c.change(t);
        ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
        const QByteArray bytes = t.Saved();
        c.check(Sections(bytes), bytes);
    }
}

TEST(SaveMissionFile, TheOnePilotMarkedAsPlayerIsThePlayer)
{
    // The indexes name another pilot than the flag: the flag decides, in both places.
    WriterApp t;
    BaseMission(t);
    const int g = t.AddGroup(QStringLiteral("Green"), 0, 0, 0, 0, QStringLiteral("5000"));
    t.AddPilot(g, QStringLiteral("Green 1"), 999, 0, 0, 0);
    t.app.mission.PilotRec[0][0].PilotIsPlayer = 0;
    t.app.mission.PilotRec[1][0].PilotIsPlayer = 1;
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    const auto s = Sections(t.Saved());
    EXPECT_TRUE(Lines(Find(s, "[mission]")).contains(QStringLiteral("player_aircraft=999")));
    EXPECT_TRUE(Lines(Find(s, "[mission]")).contains(QStringLiteral("allegiance=2")));
    EXPECT_TRUE(Lines(Find(s, "[unit.1]")).contains(QStringLiteral("is_player_aircraft=1")));
    EXPECT_FALSE(Lines(Find(s, "[formation.0]")).contains(QStringLiteral("players_formation=1")));
    EXPECT_TRUE(Lines(Find(s, "[formation.1]")).contains(QStringLiteral("players_formation=1")));
    EXPECT_EQ(t.app.vars.gPlayerGroupSaved, 1);
}

TEST(SaveMissionFile, SpeedsAreWrittenInKilometresPerHour)
{
    const struct {
        bool metric;
        int held;
        const char* written;
    } cases[] = {{false, 216, "400"}, {false, 0, "0"}, {true, 400, "400"}, {false, 189, "350"}};
    for (const auto& c : cases) {
        WriterApp t;
        BaseMission(t);
        t.app.vars.gMetric = c.metric;
        t.app.mission.WaypointRec[0][1].WPSpeed = std::int16_t(c.held);
        MissionSave save;
        SaveWaypointPathSections(t.app, save);
        EXPECT_TRUE(save.file.text().contains(QStringLiteral("waypoint.0=1,1,N51 00.00,W01 00.00,3000,,,,") +
                                              QLatin1String(c.written) + QStringLiteral(",,0\r\n")))
            << c.held;
        EXPECT_EQ(t.app.mission.WaypointRec[0][1].WPSpeed, c.held);
    }
}

TEST(SaveMissionFile, RequiredSuccessRoundsHalvesToEven)
{
    const struct {
        const char* box;
        const char* written;
    } cases[] = {{"", "50"}, {"33.5", "34"}, {"32.5", "32"}, {"abc", "0"}, {" 7 5", "75"}, {"-3", "-3"}};
    for (const auto& c : cases) {
        WriterApp t;
        BaseMission(t);
        t.app.frm.txtPctReqd.setText(QLatin1String(c.box));
        MissionSave save;
        SaveSummarySection(t.app, save);
        EXPECT_TRUE(save.file.text().contains(QStringLiteral("\r\nrequired_success=") + QLatin1String(c.written) +
                                              QStringLiteral("\r\n\r\n")))
            << c.box;
    }
}

TEST(SaveMissionFile, EmptyTimeIsTenOClock)
{
    WriterApp t;
    BaseMission(t);
    MissionSave save;
    SaveSummarySection(t.app, save);
    EXPECT_TRUE(save.file.text().contains(QStringLiteral("\r\ntime=10:00\r\n")));
}

TEST(SaveMissionFile, EachLayoutIsTurnedByItsOwnSlot)
{
    // Two layouts turned by 135 and 30 degrees; the unit 0.1 north of the centre lands on a
    // bearing of 135 and 30 from it, whatever the layout editor last held.
    WriterApp t;
    BaseMission(t);
    t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"), 135);
    t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"), 30);
    t.app.layoutEdit.gGUQuarterTurns = 3;
    t.app.layoutEdit.gGURotFine = 10;
    t.app.vars.gGUSel = 1;
    MissionSave save;
    SaveUnitSections(t.app, save);
    const auto s = Sections(save.file.bytes() + QByteArray("[strings]\r\n"));
    // The flak's offset (0.1 north, 0.2 west) is 0.2236 at a bearing of 296.57, which the fine
    // turn measures on whole metres.
    const QStringList first = Lines(Find(s, "[unit.2]"));
    EXPECT_EQ(first.at(1), QStringLiteral("; Ground Layout=7,0,135"));
    const QStringList second = Lines(Find(s, "[unit.4]"));
    EXPECT_EQ(second.at(1), QStringLiteral("; Ground Layout=7,0,30"));
    // Unit headings follow the base heading only: the flak keeps its 90.
    EXPECT_TRUE(first.contains(QStringLiteral("position_pbh=0.0,0.0,90.0")));
    EXPECT_TRUE(second.contains(QStringLiteral("position_pbh=0.0,0.0,90.0")));
    // 135 is one quarter turn and 45; the last layout written leaves 0 and 30.
    EXPECT_EQ(t.app.layoutEdit.gGUQuarterTurns, 0);
    EXPECT_EQ(t.app.layoutEdit.gGURotFine, 30.0f);

    // The expected positions, from the same turn applied by hand: bearing 296.57 + 135 = 431.57,
    // whole degrees 72; + 30 = 326.57, whole 327 (the fine turn rounds the bearing).
    auto expected = [](double bearing) {
        const double r = std::sqrt(0.1 * 0.1 + 0.2 * 0.2);
        const double rad = bearing * 3.141593 / 180;
        const double north = r * std::cos(rad) / 60 * 111171.83;
        const double east = r * std::sin(rad) / 60 * 111171.83;
        const double lat = 51 + north / 111171.83;
        const double lon = east / (std::cos((lat + 51) / 2 * 3.1415927 / 180) * 111171.83);
        return std::pair{lat, lon};
    };
    for (const auto& [lines, bearing] : {std::pair{first, 72.0}, std::pair{second, 327.0}}) {
        const auto [lat, lon] = expected(bearing);
        const QString latLine = lines.filter(QStringLiteral("position_lat=")).value(0);
        const QString lonLine = lines.filter(QStringLiteral("position_lon=")).value(0);
        EXPECT_NEAR(LatLonTextToDeg(latLine.mid(13)), lat, 2e-6) << bearing;
        EXPECT_NEAR(LatLonTextToDeg(lonLine.mid(13)), lon, 2e-6) << bearing;
    }
}

TEST(SaveMissionFile, ScoringChoosesPointsAndNameMarks)
{
    const struct {
        int scored;
        const char* barnPoints;
        const char* flakPoints;
        const char* barnName;
        const char* flakName;
    } cases[] = {{0, "0", "0", "Barn", "Flak 88"}, {1, "1", "0", "*Barn*", "Flak 88"}, {2, "1", "1", "*Barn*", "Flak 88"}};
    for (const auto& c : cases) {
        WriterApp t;
        BaseMission(t);
        t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"), 0,
                      c.scored);
        ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
        const auto s = Sections(t.Saved());
        EXPECT_TRUE(Lines(Find(s, "[unit.1]")).contains(QStringLiteral("points=") + QLatin1String(c.barnPoints)));
        EXPECT_TRUE(Lines(Find(s, "[unit.2]")).contains(QStringLiteral("points=") + QLatin1String(c.flakPoints)));
        const QStringList strings = Lines(Find(s, "[strings]"));
        EXPECT_TRUE(strings.contains(QStringLiteral("\"name_string.1\"=") + QLatin1String(c.barnName))) << c.scored;
        EXPECT_TRUE(strings.contains(QStringLiteral("\"name_string.2\"=") + QLatin1String(c.flakName))) << c.scored;
    }
}

TEST(SaveMissionFile, UnitsAndTheirNamesComeInOneOrder)
{
    // Units of the same type and name with different offsets: the row key orders them the same
    // way for the sections and the names, and the order is the order they were stored in.
    WriterApp t(QStringLiteral(
        "INSERT INTO Stationary (FullName, UnitType, StationaryName, Allegiance) VALUES ('Tent', 4003, 'tent', 0);"
        "INSERT INTO GrndNames (ID, LayoutName, UnitTotal) VALUES (9, 'Camp', 16015);"
        "INSERT INTO GrndTypes (ID, UnitType, Points, XOffset, YOffset, UnitKey) VALUES"
        " (9, 4003, 1, 0.3, 0, 50), (9, 4001, 0, 0.1, 0, 10), (9, 4003, 0, 0.2, 0, 30), (9, 4002, 1, 0.4, 0, 40);"));
    BaseMission(t);
    t.PlaceLayout(9, QStringLiteral("Camp"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    const auto s = Sections(t.Saved());
    const QStringList lat = {"position_lat=N51 00.1000", "position_lat=N51 00.2000", "position_lat=N51 00.4000",
                             "position_lat=N51 00.3000"};
    const QStringList names = {"Barn", "Tent", "*Flak 88*", "*Tent*"};
    for (int e = 0; e < 4; ++e) {
        EXPECT_TRUE(Lines(Find(s, QStringLiteral("[unit.%1]").arg(e + 1))).contains(lat[e])) << e;
        EXPECT_TRUE(Lines(Find(s, "[strings]")).contains(QStringLiteral("\"name_string.%1\"=").arg(e + 1) + names[e]))
            << e;
    }
}

// A save that fails leaves the old file byte for byte, no file beside it, and a message that
// names the step, the detail and the error.
TEST(SaveMissionFile, FailedSavesLeaveTheOldFile)
{
    const QByteArray old = "old mission\r\n";
    const struct {
        const char* what;
        std::function<void(WriterApp&)> change;
        const char* trail;
    } cases[] = {
        {"a runway missing from the catalogue",
         [](WriterApp& t) {
             t.app.mission.GroupRec[0].GrpTOLandFlag = 1;
             t.app.mission.GroupRec[0].GrpTakeoffRwy = 9;
         },
         "While [*** Saving Formation Data: Searching MDB.Airfields Table for Recnum 10 ***].\n"
         "The following error occurred\nNo current record. Error [3021]"},
        {"a layout without catalogue units",
         [](WriterApp& t) {
             t.PlaceLayout(8, QStringLiteral("Empty Field"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
         },
         "While [*** Saving Unit Type Data: Searching MDB.GrndTypes Table for Unit ID 8 ***].\n"
         "The following error occurred\nNo current record. Error [3021]"},
        {"an unset damage",
         [](WriterApp& t) { t.app.mission.PilotRec[0][0].PilotDamage = kUnset; },
         "While [*** Saving Unit Data ***].\nThe following error occurred\nSubscript out of range Error [9]"},
        {"an aircraft missing from the catalogue",
         [](WriterApp& t) { t.app.mission.PilotRec[0][0].PilotACType = kUnset; },
         "While [*** Saving Summary Data: Searching MDB.Aircraft Table for Aircraft ID 255 ***].\n"
         "The following error occurred\nNo current record. Error [3021]"},
        {"a required percentage beyond 16 bits",
         [](WriterApp& t) { t.app.frm.txtPctReqd.setText(QStringLiteral("40000")); },
         "While [*** Saving Summary Data ***].\nThe following error occurred\nOverflow Error [6]"},
        {"a layout centre that is no coordinate",
         [](WriterApp& t) {
             t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51"), QStringLiteral("E0 00.0000"));
         },
         "While [*** Saving Unit Data ***].\nThe following error occurred\nInvalid coordinate text [N51] Error [13]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriterApp t;
        BaseMission(t);
        c.change(t);
        WriteFile(t.app.vars.gMissionPath, old);
        QString caption;
        t.app.services.SetFrameCaption = [&](const QString& text) { caption = text; };

        EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Failed);
        EXPECT_EQ(t.Saved(), old);
        EXPECT_EQ(FilesIn(t.folder.path()), QStringList{QStringLiteral("Raid.mis")});
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Raid.mis *** Save Mission File Error ***"));
        EXPECT_EQ(t.messages->asked[0].text, QString::fromLatin1(c.trail));
        EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(caption.isEmpty());
        EXPECT_TRUE(t.app.vars.gRecentFiles.join(QString()).isEmpty());
        EXPECT_EQ(t.status->last().text, QStringLiteral("Saving ") + t.app.vars.gMissionPath);
        EXPECT_EQ(t.messageScreen->events.last(), QStringLiteral("hide"));
    }
}

TEST(SaveMissionFile, AFileThatCannotBeCreatedFailsAtOpening)
{
    WriterApp t;
    BaseMission(t);
    ASSERT_TRUE(QDir(t.folder.path()).mkdir(QStringLiteral("Raid.mis")));
    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Failed);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.startsWith(QStringLiteral("While [*** Opening file for Save. ***].\n")));
    EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral(" Error [75]")));
    EXPECT_EQ(FilesIn(t.folder.path()), QStringList{QStringLiteral("Raid.mis")});
    EXPECT_TRUE(QFileInfo(t.app.vars.gMissionPath).isDir());
}

TEST(SaveMissionFile, AReadOnlyFolderKeepsTheOldFile)
{
    WriterApp t;
    BaseMission(t);
    const QByteArray old = "old mission\r\n";
    WriteFile(t.app.vars.gMissionPath, old);
    QFile::setPermissions(t.folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    struct Restore {
        QString path;
        ~Restore() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } restore{t.folder.path()};
    QFile probe(QDir(t.folder.path()).filePath(QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "this account writes into read-only folders";
    }
    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Failed);
    EXPECT_EQ(t.Saved(), old);
    EXPECT_EQ(FilesIn(t.folder.path()), QStringList{QStringLiteral("Raid.mis")});
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.startsWith(QStringLiteral("While [*** Opening file for Save. ***].\n")));
}

TEST(SaveMissionFile, AFailedTextCopyIsReportedAsSuch)
{
    WriterApp t;
    t.BuildExample();
    ASSERT_TRUE(QDir(t.folder.path()).mkdir(QStringLiteral("Raid.txt")));
    QString caption;
    t.app.services.SetFrameCaption = [&](const QString& text) { caption = text; };

    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::SavedWithoutTextCopy);
    EXPECT_EQ(t.Saved(), CrLf(kExampleFile));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Raid.mis *** Save Text Copy Error ***"));
    EXPECT_TRUE(t.messages->asked[0].text.startsWith(
        QStringLiteral("The mission file was saved, but its text copy was not.\n"
                       "While [*** Saving EXCEL Import File ***].\nThe following error occurred\n")));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    // The save itself is complete.
    EXPECT_EQ(caption, QStringLiteral("Plotar: Raid.mis"));
    EXPECT_EQ(QFileInfo(t.app.vars.gRecentFiles.value(0)).fileName(), QStringLiteral("Raid.mis"));
    EXPECT_EQ(t.status->last().text, QStringLiteral("Ready..."));
}

TEST(SaveMissionFile, ASavedFileReadsAsAnIniFile)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    WriterApp t;
    t.BuildExample();
    t.PlaceLayout(7, QStringLiteral("Farm"), 4, QStringLiteral("N51 12.0000"), QStringLiteral("E0 03.0000"), 45, 2);
    t.app.frm.txtSummary.setText(QStringLiteral("50% of the fleet\r\n[mission]\r\nat 10:00 = dawn"));
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);

    const QString script = QStringLiteral(
        "import configparser, sys\n"
        "p = configparser.ConfigParser(strict=False, interpolation=None)\n"
        "p.read_file(open(sys.argv[1], encoding='cp1252', newline=''))\n"
        "print(len(p.sections()), p['mission']['map'], p['unit.4']['position_alt'],\n"
        "      p['formation.1']['unit_id_position.1'], p['strings']['\"summary_string\"'], sep='|')\n");
    QProcess run;
    run.start(python, {QStringLiteral("-c"), script, t.app.vars.gMissionPath});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).trimmed(),
              QStringLiteral("15|Map3Bob|180.000|2060|50% of the fleet [mission] at 10:00 = dawn"));
}

}  // namespace
