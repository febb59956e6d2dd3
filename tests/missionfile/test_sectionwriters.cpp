/*
 * Checks the text the section writers produce for missions built in memory. Some tests run
 * SaveMissionFile and cut the saved file into sections; others call one section writer with a
 * fresh MissionSave and look at its text buffer, which needs no file on disk. The writers read the
 * mission records, the form and the catalogue, and the unit writer also works through the shared
 * layout editor fields. Several tests therefore check what a writer leaves behind in that state as
 * well as what it wrote.
 */
#include "missionfile/missionformat.h"
#include "missionfile/missionwriter.h"
#include "missionfile/sectionwriters.h"

#include "missionfile/savedfile.h"
#include "state/coordinates.h"

#include <functional>

using namespace plotar;
using namespace plotar::test;

namespace {

TEST(SaveMissionFile, TheOnePilotMarkedAsPlayerIsThePlayer)
{
    // The indexes name another pilot than the flag: the flag decides, in both places.
    WriterApp t;
    BaseMission(t);
    // The returned index is needed to put the pilot into this group; it is 1, as the later lines
    // address the same records directly.
    const int g = t.AddGroup(QStringLiteral("Green"), 0, 0, 0, 0, QStringLiteral("5000"));
    t.AddPilot(g, QStringLiteral("Green 1"), 999, 0, 0, 0);
    // Both flags are set so that one pilot alone carries the mark when the save looks for the
    // player.
    t.app.mission.PilotRec[0][0].PilotIsPlayer = 0;
    t.app.mission.PilotRec[1][0].PilotIsPlayer = 1;
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    const auto s = Sections(t.Saved());
    // 999 is the aircraft type given to Green 1, so the summary has followed the flag to the
    // second group.
    EXPECT_TRUE(Lines(Find(s, "[mission]")).contains(QStringLiteral("player_aircraft=999")));
    EXPECT_TRUE(Lines(Find(s, "[mission]")).contains(QStringLiteral("allegiance=2")));
    EXPECT_TRUE(Lines(Find(s, "[unit.1]")).contains(QStringLiteral("is_player_aircraft=1")));
    // The first formation must lose the mark as well; two marked formations would pass a test that
    // looked at the second one only.
    EXPECT_FALSE(Lines(Find(s, "[formation.0]")).contains(QStringLiteral("players_formation=1")));
    EXPECT_TRUE(Lines(Find(s, "[formation.1]")).contains(QStringLiteral("players_formation=1")));
    // The save also records the player's group as an index from 0, so 1 means Green.
    EXPECT_EQ(t.app.vars.gPlayerGroupSaved, 1);
}

TEST(SaveMissionFile, SpeedsAreWrittenInKilometresPerHour)
{
    // With gMetric off the held speed is in knots: 216 x 1.852 = 400.03, written as 400, and 189 x
    // 1.852 = 350.03, written as 350. With it on, 400 is already in kilometres per hour and passes
    // unchanged.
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
        // Slot 1 of the path comes out as waypoint.0. The match runs to the line end, so extra
        // digits or a changed field order would fail it.
        EXPECT_TRUE(save.file.text().contains(QStringLiteral("waypoint.0=1,1,N51 00.00,W01 00.00,3000,,,,") +
                                              QLatin1String(c.written) + QStringLiteral(",,0\r\n")))
            << c.held;
        // The conversion must apply to the written text only. If it were stored back, the next
        // save would convert again and turn 216 into 400 and then 741.
        EXPECT_EQ(t.app.mission.WaypointRec[0][1].WPSpeed, c.held);
    }
}

TEST(SaveMissionFile, RequiredSuccessRoundsHalvesToEven)
{
    // An empty box means 50, and text without a number gives 0. Halves go to the even neighbour,
    // so 33.5 becomes 34 but 32.5 becomes 32. Blanks between digits are skipped, which makes " 7
    // 5" 75, and a negative number is kept.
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
        // The line ends and the blank line after the value pin the whole number and its place as
        // the last key of the section; a bare search for 3 would also accept 34.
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
    // The test sets no time of its own, so 10:00 is what the summary holds without one.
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
    // The editor fields are preset to 3 x 90 + 10 = 280 degrees, which neither layout uses. A
    // writer that took the rotation from them instead of from each slot would place both flaks
    // wrongly.
    t.app.layoutEdit.gGUQuarterTurns = 3;
    t.app.layoutEdit.gGURotFine = 10;
    t.app.vars.gGUSel = 1;
    MissionSave save;
    SaveUnitSections(t.app, save);
    // Only the unit sections were written, so a [strings] heading is added by hand before the text
    // is cut up.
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
        // The offsets are minutes of arc, hence the division by 60 before the change to metres:
        // 0.2236 / 60 x 111171.83 is about 414.3 m. At a bearing of 72 that is about 128 m north
        // and 394 m east.
        const double r = std::sqrt(0.1 * 0.1 + 0.2 * 0.2);
        const double rad = bearing * 3.141593 / 180;
        const double north = r * std::cos(rad) / 60 * 111171.83;
        const double east = r * std::sin(rad) / 60 * 111171.83;
        const double lat = 51 + north / 111171.83;
        // A degree of longitude shrinks with latitude, so the east distance is divided by the
        // cosine of the mean latitude of centre and unit. 394 m then gives about 0.00563 degrees.
        const double lon = east / (std::cos((lat + 51) / 2 * 3.1415927 / 180) * 111171.83);
        return std::pair{lat, lon};
    };
    for (const auto& [lines, bearing] : {std::pair{first, 72.0}, std::pair{second, 327.0}}) {
        const auto [lat, lon] = expected(bearing);
        const QString latLine = lines.filter(QStringLiteral("position_lat=")).value(0);
        const QString lonLine = lines.filter(QStringLiteral("position_lon=")).value(0);
        // mid(13) skips "position_lat=", and the longitude key is just as long. The text holds
        // four decimals of a minute, a step of 0.0001 / 60 = 1.7e-6 degrees, so the tolerance
        // allows about one step.
        EXPECT_NEAR(LatLonTextToDeg(latLine.mid(13)), lat, 2e-6) << bearing;
        EXPECT_NEAR(LatLonTextToDeg(lonLine.mid(13)), lon, 2e-6) << bearing;
    }
}

TEST(SaveMissionFile, ScoringChoosesPointsAndNameMarks)
{
    // With 0 nothing scores, with 1 the barn alone, with 2 both units. At 2 the flak gains a point
    // but no asterisks, so the name mark cannot be derived from the points written.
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
        // A full save is needed here because the points stand in the unit sections and the names
        // in [strings]; the shared number ties them together.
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
    // XOffset moves a unit north, so the latitudes reveal the order. Sorted by UnitKey 10, 30, 40,
    // 50 the offsets are 0.1, 0.2, 0.4, 0.3, which is neither the order of the INSERT nor that of
    // the offsets.
    const QStringList lat = {"position_lat=N51 00.1000", "position_lat=N51 00.2000", "position_lat=N51 00.4000",
                             "position_lat=N51 00.3000"};
    // The two tents share type and name but not Points, so just the one with UnitKey 50 is marked.
    // If names and sections were sorted differently, the marked name could land on the other
    // tent's number.
    const QStringList names = {"Barn", "Tent", "*Flak 88*", "*Tent*"};
    // Unit numbers start at 1 here because the base mission's pilot takes unit.0.
    for (int e = 0; e < 4; ++e) {
        EXPECT_TRUE(Lines(Find(s, QStringLiteral("[unit.%1]").arg(e + 1))).contains(lat[e])) << e;
        EXPECT_TRUE(Lines(Find(s, "[strings]")).contains(QStringLiteral("\"name_string.%1\"=").arg(e + 1) + names[e]))
            << e;
    }
}

}  // namespace
