#include "missionfile/missionwriter.h"
#include "missionfile/textcopy.h"

#include "missionfile/writerfixture.h"

using namespace plotar;
using namespace plotar::test;

namespace {

// The text copy of the example mission, checked by hand: number items carry a blank on each
// side, closing lines hold a single blank.
const char* const kExampleCopy =
    "Group;Name;Formation Pattern;Path;Suspend;Directive;Unit;Name;Type;Skill;Level;Points;Damage;Player?;"
    "Ground?;Lat;Lon;Alt;Heading;Takeoff & Land Flag;Takeoff Runway;Landing Runway\n"
    " 6000 ;Red Section; 7000 ;5000; 0 ; 1 ;;;;;;;;;;;;;; 3 ; 1001 ; 1001 \n"
    ";;;;;; 1000 ;Red 1; 12 ; 2 ; 1 ; 0 ; 0 ; 1 ;0\n"
    ";;;;;; 1001 ;*Red 2*; 12 ; 4 ; 2 ; 1 ; 0 ; 0 ;0\n"
    " \n"
    " \n"
    "Unit;Name;Type;Skill;Level;Points;Damage;Lat;Lon;Alt;Heading\n"
    " 2000 ;01. Farm; 7 ;0;0;1;0;N51 30.2500;W00 07.6500; 0 ;0,0,0\n"
    " \n"
    "W.P. ID;Map;Action;CAP?;Point;Lat;Lon;Alt;Speed;Name;Tip Text\n"
    " 5000 \n"
    "; 1 ; 1 ; 1 ;1;N51 30.25;W00 07.65; 4000 ; 400 \n"
    "; 1 ; 1 ; 0 ;2;N51 35.00;W00 20.00; 5000 ; 350 \n"
    " \n";

// Finds the copy with the same TextCopyPath the tests below check on its own, so a wrong name rule
// shows up there and not here.
QByteArray CopyOf(const WriterApp& t)
{
    return ReadFile(TextCopyPath(t.app.vars.gMissionPath));
}

TEST(TextCopyPath, ReplacesTheExtensionAndNeverNamesTheMission)
{
    // An extension .mis in any case is replaced; anything else gets .txt added. Replacing in
    // Notes.txt would give the mission's own path and the copy would overwrite it, so it becomes
    // Notes.txt.txt. A dot in a folder name does not count, a name that is nothing but .mis is
    // kept whole, and backslashes stay as they are.
    const struct {
        const char* mission;
        const char* copy;
    } cases[] = {
        {"C:\\Game\\missions\\Test.mis", "C:\\Game\\missions\\Test.txt"},
        {"/game/missions/RAID.MIS", "/game/missions/RAID.txt"},
        {"/game/missions/Notes.txt", "/game/missions/Notes.txt.txt"},
        {"/game/missions/Notes.TXT", "/game/missions/Notes.TXT.txt"},
        {"/game/missions/a", "/game/missions/a.txt"},
        {"/game/my.missions/a", "/game/my.missions/a.txt"},
        {"/game/missions/raid.v2.mis", "/game/missions/raid.v2.txt"},
        {"/game/missions/.mis", "/game/missions/.mis.txt"},
        {"missions\\Raid.mis", "missions\\Raid.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCopyPath(QLatin1String(c.mission)), QLatin1String(c.copy)) << c.mission;
}

TEST(SaveExcelImportFile, WritesTheExampleMission)
{
    WriterApp t;
    t.BuildExample();
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    // The expected text is written with bare line feeds for legibility; CrLf turns them into the
    // line ends of the file.
    EXPECT_EQ(CopyOf(t), CrLf(kExampleCopy));
}

TEST(SaveExcelImportFile, BlocksWithoutRows)
{
    // A group without pilots, no layouts, a path of three waypoints numbered 1 to 3; an unset
    // skill leaves its cell empty, a negative number keeps its minus in the leading blank's place.
    WriterApp t;
    const int g = t.AddGroup(QStringLiteral("Blue"), 0, 0, 0, 0, QStringLiteral("5000"));
    // kUnset is the skill here. It shows as the empty cell between type 12 and level 0 in the line
    // checked below.
    t.AddPilot(g, QStringLiteral("Blue 1"), 12, kUnset, 0, 0);
    t.AddGroup(QStringLiteral("Empty"), 0, 0, 0, 0, QString());
    t.SetPath(0, {WriterApp::At(QStringLiteral("N51 00.00"), QStringLiteral("W01 00.00"), -20, 300),
                  WriterApp::At(QStringLiteral("N51 10.00"), QStringLiteral("W01 10.00"), 3000, 300),
                  WriterApp::At(QStringLiteral("N51 20.00"), QStringLiteral("W01 20.00"), 3000, 300)});
    // Called without saving a mission first: the copy is made from the records in memory and needs
    // only the mission path for its name.
    SaveExcelImportFile(t.app);
    const QString copy = QString::fromLatin1(CopyOf(t));
    const QStringList lines = copy.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(2), QStringLiteral(";;;;;; 1000 ;Blue 1; 12 ;; 0 ; 0 ; 0 ; 0 ;0"));
    EXPECT_EQ(lines.at(3), QStringLiteral(" "));
    // A group without pilots still gets its own row. The closing line for its pilots follows at
    // once, and the next one ends the whole block.
    EXPECT_EQ(lines.at(4), QStringLiteral(" 6001 ;Empty; 7000 ;; 0 ; 1 ;;;;;;;;;;;;;; 0 ; 991 ; 991 "));
    EXPECT_EQ(lines.at(5), QStringLiteral(" "));
    EXPECT_EQ(lines.at(6), QStringLiteral(" "));
    EXPECT_EQ(lines.at(7), QStringLiteral("Unit;Name;Type;Skill;Level;Points;Damage;Lat;Lon;Alt;Heading"));
    // With no layouts the closing line comes straight after the headings.
    EXPECT_EQ(lines.at(8), QStringLiteral(" "));
    EXPECT_EQ(lines.at(9), QStringLiteral("W.P. ID;Map;Action;CAP?;Point;Lat;Lon;Alt;Speed;Name;Tip Text"));
    EXPECT_EQ(lines.at(11), QStringLiteral("; 1 ; 1 ; 0 ;1;N51 00.00;W01 00.00;-20 ; 300 "));
    EXPECT_TRUE(lines.at(13).startsWith(QStringLiteral("; 1 ; 1 ; 0 ;3;N51 20.00")));
    EXPECT_EQ(lines.at(14), QStringLiteral(" "));
    EXPECT_EQ(lines.at(15), QString());
    // Fifteen lines, and a last empty piece because the text ends with a line end that split cuts
    // at.
    EXPECT_EQ(lines.size(), 16);
}

TEST(SaveExcelImportFile, ANameIsOneCellAndNeverAFormula)
{
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"Red 1", "Red 1"},
        {"Red;1", "\"Red;1\""},
        {"The \"Ace\"", "\"The \"\"Ace\"\"\""},
        {"=1+1", "'=1+1"},
        {"+44", "'+44"},
        {"-5", "'-5"},
        {"@sum", "'@sum"},
        {"=a;\"b\"", "\"'=a;\"\"b\"\"\""},
        {"Red-1 = lead", "Red-1 = lead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriterApp t;
        const int g = t.AddGroup(QLatin1String(c.name), 0, 0, 0, 0, QStringLiteral("5000"));
        t.AddPilot(g, QLatin1String(c.name), 12, 0, 0, 0);
        SaveExcelImportFile(t.app);
        const QStringList lines = QString::fromLatin1(CopyOf(t)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.at(1), QStringLiteral(" 6000 ;") + QLatin1String(c.cell) +
                                   QStringLiteral("; 7000 ;5000; 0 ; 1 ;;;;;;;;;;;;;; 0 ; 991 ; 991 "));
        EXPECT_EQ(lines.at(2), QStringLiteral(";;;;;; 1000 ;") + QLatin1String(c.cell) +
                                   QStringLiteral("; 12 ; 0 ; 0 ; 0 ; 0 ; 0 ;0"));
    }
}

TEST(SaveExcelImportFile, AnAirfieldLayoutShowsItsRunwayAndKeepsItsCentre)
{
    WriterApp t;
    t.BuildExample();
    // Airfield index 2 is catalogue record 3. The centre is set slightly off the airfield's
    // position, so the two can be told apart in the copy.
    t.PlaceLayout(7, QStringLiteral("Farm"), 2, QStringLiteral("N50 54.1234"), QStringLiteral("E1 30.5678"), 0, 0);
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    // Saving twice brings out a centre that the first save had replaced with the runway's
    // position.
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    const QStringList lines = QString::fromLatin1(CopyOf(t)).split(QStringLiteral("\r\n"));
    // Airfield 3: RwyID 999 at 50.9 N 1.5 E, elevation 20, heading 270.5; the second layout's id
    // is the one the mission file gives it.
    EXPECT_EQ(lines.at(8), QStringLiteral(" 2060 ;02. Farm; 7 ;0;0;0;0;N50 54.00;E01 30.00; 20 ;0,0,270.5"));
    EXPECT_EQ(t.app.mission.GroundUnitRec[1].GULat, QStringLiteral("N50 54.1234"));
    EXPECT_EQ(t.app.mission.GroundUnitRec[1].GULon, QStringLiteral("E1 30.5678"));
    // The runway lookup leaves its heading and elevation in shared variables, where they remain
    // after the save.
    EXPECT_EQ(t.app.vars.gRwyROT, 270.5);
    EXPECT_EQ(t.app.vars.gRwyElevation, 20);
}

}  // namespace
