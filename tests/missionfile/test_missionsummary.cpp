/*
 * Checks what ReadMissionSummary picks out of a mission file's raw bytes. One sample mission,
 * joined with a chosen line end, is first compared with literal values and then serves as the
 * yardstick for variants that differ only in form. Smaller inputs cover the edges: keys in the
 * wrong section, empty values, repeated keys, a missing [strings] section and empty input. The
 * [strings] header is the turning point: numbers, map and time are taken before it, texts and the
 * date after it.
 */
#include "missionfile/missionsummary.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>

namespace plotar {
namespace {

// Puts the given line end after every line, the last one included, so a file without a final line
// end has to be written out by hand.
QByteArray Lines(const QList<QByteArray>& lines, const QByteArray& end = "\r\n")
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + end;
    return out;
}

// The opening section and the strings of a mission as Plotar writes them.
const QList<QByteArray> kMission{
    "[mission]", "version=0.1", "title=%title_string%", "situation=", "summary=%summary_string%",
    "objective=%objective_string%", "type=%type_string%", "tip=%tip_string%", "allegiance=2",
    "player_aircraft=7", "allowed_aircraft=7", "airfield=%airfield_string%", "date=%date_string%", "time=10:00",
    "map=Map2BfE", "map_1=51.3667", "map_left=2.5167", "map_bottom=48.5333", "map_right=-2.0667", "cloud=1",
    "visibility=3", "wind=0", "pre_video=", "post_video=", "required_success=75", "",
    "[unit.0]", "id=1000", "type_id=7", "name=%name_string.0%", "", "[unit_type.0]", "type_id=7",
    "unit_family=1", "allegiance=1", "",
    "[strings]", "\"title_string\"=Channel Sweep", "\"summary_string\"=Sweep the coast at dawn.",
    "\"objective_string\"=Destroy 75% of the enemy.", "\"type_string\"=Fighter Sweep",
    "\"tip_string\"=God save the King!", "\"airfield_string\"=Tangmere", "\"date_string\"=8/13/1940",
    "\"name_string.0\"=Hans", "\"waypointname.0_string.0\"=Start"};

// The mission section holds only references such as title=%title_string%; the expected title,
// Channel Sweep, comes from the line with that key under [strings].
TEST(MissionSummary, EveryKeyOfAMissionAsPlotarWritesIt)
{
    const MissionSummary s = ReadMissionSummary(Lines(kMission));
    EXPECT_EQ(s.allegiance, 2.0);  // the mission's, not the unit type's after it
    EXPECT_EQ(s.time, QStringLiteral("10:00"));
    // The keys map_1, map_left, map_bottom and map_right share the prefix, so the key must match
    // whole for the map's name to come through.
    EXPECT_EQ(s.map, QStringLiteral("Map2BfE"));
    EXPECT_EQ(s.clouds, 1.0);
    EXPECT_EQ(s.visibility, 3.0);
    EXPECT_EQ(s.wind, 0.0);
    EXPECT_EQ(s.required, 75.0);
    EXPECT_TRUE(s.hasStrings);
    EXPECT_EQ(s.title, QStringLiteral("Channel Sweep"));
    EXPECT_EQ(s.summary, QStringLiteral("Sweep the coast at dawn."));
    EXPECT_EQ(s.objective, QStringLiteral("Destroy 75% of the enemy."));
    EXPECT_EQ(s.type, QStringLiteral("Fighter Sweep"));
    EXPECT_EQ(s.date, QStringLiteral("8/13/1940"));
}

TEST(MissionSummary, ValuesAreReadByKeyWhateverTheLineLooksLike)
{
    // Each case changes lines of the mission; the summary must read as the plain one does.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"LF line ends", Lines(kMission, "\n")},
        {"lone CR line ends", Lines(kMission, "\r")},
        {"blanks after the values", [] {
             QByteArray b = Lines(kMission);
             // The line end is part of the pattern, so cloud=1 is replaced only where the line
             // ends after it, and the blank and the tab land right behind the value.
             for (const char* key : {"time=10:00", "map=Map2BfE", "cloud=1", "visibility=3", "required_success=75",
                                     "allegiance=2"})
                 b.replace(QByteArray(key) + "\r\n", QByteArray(key) + " \t\r\n");
             return b;
         }()},
        {"keys and headers in other cases", [] {
             QByteArray b = Lines(kMission);
             b.replace("map=", "MAP=").replace("time=", "Time=").replace("[strings]", "[Strings]");
             // The quotation marks limit this to the keys under [strings]; the reference
             // %title_string% in the mission section stays as it was.
             b.replace("\"title_string\"", "\"Title_String\"").replace("\"date_string\"", "\"DATE_STRING\"");
             return b;
         }()},
        {"strings in another order", [] {
             QList<QByteArray> lines = kMission;
             const qsizetype at = lines.indexOf("[strings]");
             // Starts one past the header, which has to stay in front of its texts. After the turn
             // the waypoint name comes first and the title last.
             std::reverse(lines.begin() + at + 1, lines.end());
             return Lines(lines);
         }()},
    };
    const MissionSummary plain = ReadMissionSummary(Lines(kMission));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MissionSummary s = ReadMissionSummary(c.bytes);
        EXPECT_EQ(s.allegiance, plain.allegiance);
        EXPECT_EQ(s.time, plain.time);
        EXPECT_EQ(s.map, plain.map);
        EXPECT_EQ(s.clouds, plain.clouds);
        EXPECT_EQ(s.visibility, plain.visibility);
        EXPECT_EQ(s.required, plain.required);
        EXPECT_EQ(s.title, plain.title);
        EXPECT_EQ(s.summary, plain.summary);
        EXPECT_EQ(s.objective, plain.objective);
        EXPECT_EQ(s.type, plain.type);
        EXPECT_EQ(s.date, plain.date);
    }
}

TEST(MissionSummary, KeysOutsideTheirPlaceOrWithoutValueAreNotTaken)
{
    const MissionSummary s = ReadMissionSummary(Lines({
        "[mission]",
        "situation=at time=dawn",  // a key inside a value is no key
        "map=",                    // an empty value is passed over
        "cloud=12",                // two digits are two digits
        "wind=3",
        "\"title_string\"=Not a title yet",  // texts count only after [strings]
        "[strings]",
        "time=23:59",  // mission keys count only before it
        "\"title_string\"=A=B",
        "\"title_string\"=Second title",
        "\"name_string.0\"=Hans",
    }));
    // Null, so neither the time= inside the situation's value nor the 23:59 after [strings] was
    // taken.
    EXPECT_TRUE(s.time.isNull());
    EXPECT_TRUE(s.map.isNull());
    EXPECT_EQ(s.clouds, 12.0);
    EXPECT_EQ(s.wind, 3.0);
    EXPECT_FALSE(s.allegiance);
    // The value runs from the first equals sign to the end of the line, and the first title under
    // [strings] wins over the second.
    EXPECT_EQ(s.title, QStringLiteral("A=B"));
    EXPECT_TRUE(s.date.isNull());
}

TEST(MissionSummary, WithoutStringsTheTextsStayEmptyAndTextsAreWindows1252)
{
    const MissionSummary none = ReadMissionSummary(Lines({"[mission]", "allegiance=3", "time=06:30"}));
    EXPECT_FALSE(none.hasStrings);
    EXPECT_EQ(none.allegiance, 3.0);
    EXPECT_TRUE(none.title.isNull());
    EXPECT_TRUE(none.date.isNull());

    const MissionSummary s
        = ReadMissionSummary(Lines({"[strings]", "\"title_string\"=Caf\xe9 \x80 5", "\"type_string\"=Patrol"}));
    // In Windows-1252 byte E9 is é and byte 80 the euro sign. Latin-1 would give a control
    // character for 80, and as UTF-8 neither byte is valid here.
    EXPECT_EQ(s.title, QStringLiteral("Caf\u00e9 \u20ac 5"));
    EXPECT_EQ(s.type, QStringLiteral("Patrol"));
    EXPECT_TRUE(s.summary.isNull());

    // A file that ends without a line end still gives its last line.
    EXPECT_EQ(ReadMissionSummary("[strings]\r\n\"date_string\"=1/2/1941").date, QStringLiteral("1/2/1941"));
    EXPECT_FALSE(ReadMissionSummary(QByteArray()).hasStrings);
}

}  // namespace
}  // namespace plotar
