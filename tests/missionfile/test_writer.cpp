#include "missionfile/missionformat.h"
#include "missionfile/missionwriter.h"
#include "missionfile/sectionwriters.h"

#include "missionfile/savedfile.h"
#include "state/coordinates.h"

#include <QProcess>
#include <QStandardPaths>

#include <functional>

using namespace plotar;
using namespace plotar::test;

namespace {

TEST(SaveMissionFile, WritesTheExampleMissionByteForByte)
{
    WriterApp t;
    t.BuildExample();
    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    EXPECT_EQ(t.Saved(), ExampleFile());
    EXPECT_TRUE(t.messages->asked.empty());
}

// After its id a path repeats the table's three keys for each waypoint, numbered from 0.
bool InWaypointOrder(const Section& s)
{
    QStringList expected{mis::key::id};
    for (int k = 0; k < (s.lines.size() - 1) / 3; ++k)
        for (std::size_t i = 1; i < mis::kWaypointPathKeys.size(); ++i)
            expected << mis::kWaypointPathKeys[i] + QString::number(k);
    return KeysOf(s) == expected;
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
            ordered = InWaypointOrder(s);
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
    // FilesIn lists hidden files and folders too, so a temporary file left behind by the save
    // would show up here.
    EXPECT_EQ(FilesIn(t.folder.path()), (QStringList{QStringLiteral("Raid.mis"), QStringLiteral("Raid.txt")}));
}

// A case of the format: a change to the base mission and what its saved file shows.
struct EdgeCase {
    const char* what;
    std::function<void(WriterApp&)> change;
    std::function<void(const std::vector<Section>&, const QByteArray&)> check;
};

TEST(SaveMissionFile, FormatEdgeCases)
{
    const EdgeCase cases[] = {
        {"one group of two pilots of one type, no layout",
         [](WriterApp& t) { t.AddPilot(0, QStringLiteral("Blue 2"), 12, 1, 1, 1); },
         [](const std::vector<Section>& s, const QByteArray&) {
             // Two pilots give two unit sections but share one unit_type section, as they fly one
             // type. Without a layout there is no ground formation, so [formation.0] stands alone.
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
             // Sections are numbered by path and not by count: path 2 keeps the number 2 and the
             // id 5000 + 2 = 5002, even though path 1 writes nothing.
             EXPECT_EQ(Lines(Find(s, "[waypoint_path.2]")).first(), QStringLiteral("id=5002"));
             // At() sets no name, and the key is still written with an empty value. The 0 is the
             // waypoint's place in the path, taken from table slot 1, and the 2 is the path.
             EXPECT_TRUE(Lines(Find(s, "[strings]")).contains(QStringLiteral("\"waypointname.0_string.2\"=")));
         }},
        {"two groups taking off from the same runway",
         [](WriterApp& t) {
             // Flag 1 means takeoff only, 2 landing only and 0 neither. Runways are held as
             // positions in the airfield list, so 4 is the fifth entry, Airfield A with RwyID
             // 1001.
             t.app.mission.GroupRec[0].GrpTOLandFlag = 1;
             t.app.mission.GroupRec[0].GrpTakeoffRwy = 4;
             const int g = t.AddGroup(QStringLiteral("Green"), 0, 1, 4, 0, QStringLiteral("5000"));
             t.AddPilot(g, QStringLiteral("Green 1"), 12, 0, 0, 0);
         },
         [](const std::vector<Section>& s, const QByteArray&) {
             // Both groups name position 4, and its runway is written once. Green's landing
             // position 0 adds no runway.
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
             // Ids are sorted as text: "1001" comes before "999" because 1 sorts before 9,
             // although group 0 comes first and uses 999. The unit types below follow the same
             // rule.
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
             // Farm has two units, so the pilot is unit 0, the airfield layout takes units 1 and
             // 2, and the landscape layout starts at unit 3. The turn shows in this layout line,
             // while the unit's own position_pbh stays at the airfield's heading.
             EXPECT_EQ(airfield.at(1), QStringLiteral("; Ground Layout=7,1001,335"));
             EXPECT_TRUE(airfield.contains(QStringLiteral("position_alt=180.000")));
             EXPECT_TRUE(airfield.contains(QStringLiteral("position_pbh=0.0,0.0,245.0")));
             const QStringList landscape = Lines(Find(s, "[unit.3]"));
             // Ids go by slot: the first layout starts at 2000 and the second at 2060, although
             // Farm uses only two ids.
             EXPECT_EQ(landscape.at(0), QStringLiteral("id=2060"));
             EXPECT_EQ(landscape.at(1), QStringLiteral("; Ground Layout=7,0,360"));
             EXPECT_TRUE(landscape.contains(QStringLiteral("position_alt=0.000")));
             // The ground formation names the first unit of each layout, not all four units, and
             // has no path, written as -1.
             const QStringList ground = Lines(Find(s, "[formation.1]"));
             EXPECT_EQ(ground, (QStringList{"id=6999", "type=ground", "waypoint_path_id=-1",
                                            "unit_id_position.0=2000", "unit_id_position.1=2060"}));
         }},
        {"the player's pilot and another",
         [](WriterApp& t) { t.AddPilot(0, QStringLiteral("Blue 2"), 12, 1, 1, 1); },
         [](const std::vector<Section>& s, const QByteArray&) {
             const QStringList player = Lines(Find(s, "[unit.0]"));
             EXPECT_TRUE(player.contains(QStringLiteral("is_player_aircraft=1")));
             // QStringList::contains compares whole lines, so this text stands for the key with an
             // empty value.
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
             // Holds all three kinds of line break. CR LF counts as one break and becomes one
             // blank, not two.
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
             // In Windows-1252 é is E9, the euro sign 80 and ó F3; Ł and ź have no code there and
             // become question marks. The literal is split after F3 because a hex escape takes in
             // every hex digit that follows, and d is one.
             EXPECT_TRUE(bytes.contains(QByteArray("\"title_string\"=Caf\xe9 \x80 ?\xf3""d?\r\n")));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new application for each case, so that no change carries over into the next.
        WriterApp t;
        BaseMission(t);
        c.change(t);
        ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
        const QByteArray bytes = t.Saved();
        c.check(Sections(bytes), bytes);
    }
}

TEST(SaveMissionFile, ASavedFileReadsAsAnIniFile)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    WriterApp t;
    t.BuildExample();
    t.PlaceLayout(7, QStringLiteral("Farm"), 4, QStringLiteral("N51 12.0000"), QStringLiteral("E0 03.0000"), 45, 2);
    // Holds what an INI reader treats specially: a percent sign, a section header on its own line,
    // a colon and an equals sign. It stays one value only because the line breaks become blanks.
    t.app.frm.txtSummary.setText(QStringLiteral("50% of the fleet\r\n[mission]\r\nat 10:00 = dawn"));
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);

    // strict=False lets the parser accept repeated sections and keys, and interpolation=None keeps
    // it from expanding the percent sign in the summary.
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
    // The 15 sections are one mission, six units (two pilots and two layouts of two), three unit
    // types, one path, two formations, one runway and the strings. unit.4 is the first unit of the
    // second layout and takes the altitude of Airfield A.
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).trimmed(),
              QStringLiteral("15|Map3Bob|180.000|2060|50% of the fleet [mission] at 10:00 = dawn"));
}

}  // namespace
