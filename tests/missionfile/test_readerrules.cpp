// The reader's rules on small pieces of mission files: key lines, number values, the clamps and
// limits of each section, and the layouts' recognition.

#include "missionfile/fileerror.h"
#include "missionfile/keyline.h"
#include "missionfile/readerfixture.h"
#include "state/mission.h"
#include "state/status.h"
#include "support/sqlfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <string>
#include <vector>

using namespace plotar;
using namespace plotar::test;

namespace {

// A mission of the given sections between a [mission] section and a [strings] section, CR LF.
QByteArray Mission(const QString& sections, const QString& strings = QString())
{
    QString text = QStringLiteral("[mission]\nmap=Map3Bob\n\n") + sections + QStringLiteral("[strings]\n") + strings;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toLatin1();
}

QString Pilot(int n, int id, int acType = 12, const QString& extra = QString())
{
    return QStringLiteral("[unit.%1]\nid=%2\ntype_id=%3\n%4skill=2\nlevel=1\npoints=0\ndamage=0\n\n")
        .arg(n)
        .arg(id)
        .arg(acType)
        .arg(extra);
}

QString Group(int g, const QString& keys)
{
    return QStringLiteral("[formation.%1]\n;Name=Group %2\nid=%3\n").arg(g).arg(g + 1).arg(6000 + g) + keys
           + QStringLiteral("\n");
}

QString Element(int n, int id, int type, const QString& lat, const QString& lon, const QString& comment = QString(),
                int points = 1)
{
    return QStringLiteral("[unit.%1]\nid=%2\n%3type_id=%4\nposition_lat=%5\nposition_lon=%6\n"
                          "position_pbh=0.0,0.0,0.0\npoints=%7\ndamage=0\n\n")
        .arg(n)
        .arg(id)
        .arg(comment.isEmpty() ? QString() : QStringLiteral("; Ground Layout=") + comment + QLatin1Char('\n'))
        .arg(type)
        .arg(lat, lon)
        .arg(points);
}

bool Load(ReaderApp& t, const QByteArray& bytes)
{
    t.messages->asked.clear();
    t.app.vars.gMissionFileName = QStringLiteral("Snippet.mis");
    NewMission(t.app);
    return LoadMissionBytes(t.app, bytes);
}

TEST(KeyLine, KeysAreLookedForBeforeTheFirstEquals)
{
    const struct {
        const char* line;
        bool id;
        const char* value;
    } cases[] = {
        {"id=5000", true, "5000"},       {"ID=5000", true, "5000"},       {"id =5000", true, "5000"},
        {" id=5000", true, "5000"},      {"  id=5000", false, "5000"},    {"type_id=12", false, "12"},
        {"x=id", false, "id"},           {"waypoint_path_id=5000", false, "5000"},
        {"id", false, "id"},             {"name=a=b", false, "a=b"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.line);
        const KeyLine k(text);
        EXPECT_EQ(k.isIdLine(), c.id) << c.line;
        EXPECT_EQ(k.value.toString(), QLatin1String(c.value)) << c.line;
    }
}

TEST(KeyLine, TheKeyPartFoldsCharacterForCharacterWhereverItsEqualsSignStands)
{
    // Key parts ending on either side of every block boundary, with capitals, the letters next to
    // them, and characters past ASCII, some of which compare as negative 16-bit numbers.
    const std::u16string mixed = u"AZ@[az`{\u00c9\u00ff\u0100\u8000\uffff\u007f";
    std::vector<QString> lines;
    for (int eq : {0, 1, 7, 8, 9, 15, 16, 17, 40, 47, 48, 49, 60}) {
        QString line;
        for (int i = 0; i < eq; ++i)
            line += QChar(mixed[std::size_t(i) % mixed.size()]);
        lines.push_back(line + QStringLiteral("=Value=B"));
        lines.push_back(line);  // no "=" at all
    }
    for (const QString& line : lines) {
        const KeyLine k(line);
        const qsizetype eq = line.indexOf(u'=');
        ASSERT_EQ(k.keyPart.size(), eq < 0 ? line.size() : eq + 1) << line.size();
        std::string expected;
        for (QChar c : k.keyPart)
            expected += FoldKeyChar(c.unicode());
        EXPECT_EQ(std::string(k.folded()), expected) << line.size();
        EXPECT_EQ(k.equalsColumn, int(eq + 1)) << line.size();
    }
}

TEST(KeyTable, TheFirstKeyOfTheTableThatTheKeyPartHoldsWins)
{
    static constexpr KeyTable unit{{QLatin1String("; Ground Layout")}, {QLatin1String("type_id")}, {QLatin1String("id")},
                                   {QLatin1String("speed")},           {QLatin1String("waypoint.")}, {QLatin1String("name")}};
    static constexpr KeyTable summary{{QLatin1String("map"), true}, {QLatin1String("map_1")}, {QLatin1String("tip_string")},
                                      {QLatin1String("waypointtip.")}};
    // The same keys with others that their sections hold: those lines keep their answers.
    static constexpr KeyTable written({{QLatin1String("; Ground Layout")}, {QLatin1String("type_id")},
                                       {QLatin1String("id")}, {QLatin1String("speed")}, {QLatin1String("waypoint.")},
                                       {QLatin1String("name")}},
                                      {QLatin1String("position_alt"), QLatin1String("sid"),
                                       QLatin1String("names"), QLatin1String("x_speed_id")});
    // A key that holds an earlier one, and the longest key a table takes.
    static constexpr KeyTable inner{{QLatin1String("id")}, {QLatin1String("type_id")},
                                    {QLatin1String("position_of_thirty_two_letters_x")}};
    const struct {
        const KeyTable* table;
        const char* line;
        int key;
    } cases[] = {
        {&unit, "speed=0", 3},
        {&unit, "SPEED=0", 3},
        {&unit, "type_id=12", 1},            // before "id", which it also holds
        {&unit, "id=2000", 2},
        {&unit, "; Ground Layout=7,0,360", 0},
        {&unit, "waypoint.12=1,1,N51 30.00", 4},
        {&unit, "waypoint.name=x", 4},       // "name" comes later in the table
        {&unit, "waypoint.id=x", 2},         // "id" comes earlier
        {&unit, "\"waypoint.3\"=x", 4},
        {&unit, "\"name_string.5\"=Red 1", 5},
        {&unit, "x_speed_id=1", 2},          // "id" comes before "speed" in the table
        {&unit, "  speed=1", 3},
        {&unit, "position_alt=", -1},
        {&unit, "x=speed", -1},              // a key in the value is no key
        {&unit, "spe ed=1", -1},
        {&summary, "map=Map1Bob", 0},
        {&summary, "map_1=5", 1},
        {&summary, "MAP=x", 0},
        {&summary, "\"waypointtip.3_string.5\"=x", 3},
        {&summary, "\"tip_string\"=God save the King!", 2},
        {&summary, "tip_string_map=1", 0},
        {&inner, "type_id=4000", 0},
        {&inner, "TYPE_ID=1", 0},
        {&inner, "type_xd=1", -1},
        {&inner, "position_of_thirty_two_letters_x=1", 2},
        {&inner, "position_of_thirty_two_letters_y=1", -1},
        {&inner, "position_of_thirty_two_Xetters_x=1", -1},
        {&inner, "POSITION_OF_THIRTY_TWO_LETTERS_X=1", 2},
        {&inner, "position_of_thirty_two_lettersx=1", -1},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.line);
        EXPECT_EQ(c.table->match(KeyLine(text)), c.key) << c.line;
        if (c.table == &unit) {
            EXPECT_EQ(written.match(KeyLine(text)), c.key) << c.line;
        }
    }
    for (const char* line : {"position_alt=0.000", "SID=1", "names=2", "x_speed_id=3", "sid=", "sidx=1"}) {
        const QString text = QString::fromLatin1(line);
        EXPECT_EQ(written.match(KeyLine(text)), unit.match(KeyLine(text))) << line;
    }
    // Letters outside ASCII fold to no key letter.
    const QString dotted = QString::fromUtf8("\u0130d=5 sp\u00e9ed=1");
    EXPECT_EQ(unit.match(KeyLine(dotted)), -1);
}

TEST(KeyLine, IndexOfCharFindsWhatTheStringSearchFinds)
{
    const QString texts[] = {QString(), QStringLiteral(","), QStringLiteral("0.0,0.0,55.0"), QStringLiteral("7,0,"),
                             QStringLiteral("[unit.3] [strings]"), QString::fromUtf8("\u00e9,\u00e9")};
    for (const QString& text : texts)
        for (char16_t c : {u',', u'[', u']', u'x'})
            for (qsizetype from = 0; from <= text.size() + 1; ++from)
                EXPECT_EQ(IndexOfChar(text, c, from), QStringView(text).indexOf(QChar(c), from))
                    << text.toStdString() << " " << char(c) << " " << from;
}

TEST(KeyLine, NumberValues)
{
    const struct {
        const char* text;
        int value;  // -1000: overflow; -2000: type mismatch
    } bytes[] = {{"7", 7},       {"2.5", 2},      {"3.5", 4},   {" 1 2.5x", 12}, {"+.5", 0},   {"", 0},
                 {"  ", 0},      {"255", 255},    {"256", -1000}, {"-1", -1000}, {"abc", 0},   {"-", 0},
                 {"high", 0},    {"x7", 0},       {"1e2", 100},   {"1e999", -1000}};
    for (const auto& c : bytes) {
        int got = 0;
        try {
            got = ReadByteValue(QString::fromLatin1(c.text));
        } catch (const MissionFileError& e) {
            got = e.number() == kErrOverflow ? -1000 : e.number() == kErrTypeMismatch ? -2000 : -3000;
        }
        EXPECT_EQ(got, c.value) << c.text;
    }
    const struct {
        const char* text;
        int value;
    } whole[] = {{"1001", 1001}, {" 1001 ", 1001}, {"-3", -3},     {"1e3", 1000}, {"2.5", 2},
                 {"10x", -2000}, {"abc", -2000},   {"", -2000},    {"40000", -1000}, {"1e", -2000}};
    for (const auto& c : whole) {
        int got = 0;
        try {
            got = ConvertWholeShort(QString::fromLatin1(c.text));
        } catch (const MissionFileError& e) {
            got = e.number() == kErrOverflow ? -1000 : e.number() == kErrTypeMismatch ? -2000 : -3000;
        }
        EXPECT_EQ(got, c.value) << c.text;
    }
}

TEST(ReadSummary, WeatherValuesAreClamped)
{
    const struct {
        const char* key;
        const char* value;
        int position;  // -1: the load fails with an overflow
    } cases[] = {{"visibility", "7", 4}, {"cloud", "2.5", 2}, {"cloud", "3.5", 3}, {"wind", "4", 3}, {"cloud", "-1", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        ReaderApp t;
        QByteArray bytes = Mission(QString()).replace("map=Map3Bob", QByteArray("map=Map3Bob\r\n") + c.key + "=" + c.value);
        const bool loaded = Load(t, bytes);
        if (c.position < 0) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(t.Message().endsWith(QStringLiteral("Overflow Error [6]"))) << t.Message().toStdString();
            continue;
        }
        ASSERT_TRUE(loaded) << t.Message().toStdString();
        const ComboBox& box = QLatin1String(c.key) == QLatin1String("visibility") ? t.app.frm.cmbVisibility
                              : QLatin1String(c.key) == QLatin1String("wind")     ? t.app.frm.cmbWinds
                                                                                  : t.app.frm.cmbClouds;
        EXPECT_EQ(box.listIndex(), c.position);
    }
}

TEST(ReadMission, WordsWhereNumbersBelongReadAsZeroButIdsConvertedWholeAreRefused)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("not-a-number.mis"))) << t.Message().toStdString();
    EXPECT_EQ(t.app.frm.cmbClouds.listIndex(), 0);
    EXPECT_EQ(t.Pilot(0, 0).PilotSkill, 0);
    EXPECT_EQ(t.Pilot(0, 0).PilotLevel, 1);

    const char* whole[] = {"waypoint_path_id=abcd\n", "takeoff_runway_id=abc\ntakeoff_land_flag=1\n",
                           "landing_runway_id=x\ntakeoff_land_flag=2\n"};
    for (const char* keys : whole) {
        SCOPED_TRACE(keys);
        EXPECT_FALSE(Load(t, Mission(Group(0, QLatin1String(keys)))));
        EXPECT_TRUE(t.Message().endsWith(QStringLiteral("Type mismatch Error [13]"))) << t.Message().toStdString();
    }
}

TEST(ReadSummary, AMapIsFoundWithoutRegardToCase)
{
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(QString()).replace("Map3Bob", "map4bob"))) << t.Message().toStdString();
    EXPECT_EQ(t.app.frm.lblMap.caption(), QStringLiteral("Map4Bob"));
    EXPECT_EQ(t.app.frm.cmbSelectMap.listIndex(), 3);
}

TEST(ReadWaypoints, APathHoldsFifteenWaypoints)
{
    QString path = QStringLiteral("[waypoint_path.2]\nid=5002\n");
    for (int k = 0; k < 16; ++k)
        path += QStringLiteral("waypoint.%1=0,1,N51 %2.00,W01 00.00,%3,,,,300,,1\n").arg(k).arg(k + 10).arg(1000 + k);
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(path + QLatin1Char('\n')))) << t.Message().toStdString();
    EXPECT_EQ(t.app.mission.PathRec[2].PathWPCount, 16);
    EXPECT_EQ(t.Point(2, 15).WPAlt, 1014);
    EXPECT_EQ(t.Point(2, 15).WPWarp, 0);
    EXPECT_EQ(t.Point(2, 15).WPShowOnMap, 1);
    EXPECT_EQ(t.Point(2, 15).WPIsCAP, 1);
    EXPECT_EQ(t.Point(2, 16).WPLat, t.Point(2, 15).WPLat);
    EXPECT_EQ(t.Point(2, 0).WPLat, QStringLiteral("N51 10.00"));
    EXPECT_EQ(t.app.vars.gLastPath, 2);
}

TEST(ReadWaypoints, AWaypointWithoutItsCommasFails)
{
    ReaderApp t;
    EXPECT_FALSE(Load(t, Mission(QStringLiteral("[waypoint_path.0]\nid=5000\nwaypoint.0=1,1,N51 30.00\n\n"))));
    EXPECT_EQ(t.Message(), QStringLiteral("While [*** Loading Waypoint ID 5000 ***]\nThe following error occurred.\n"
                                          "Invalid argument Error [5]"));
}

TEST(ReadFormation, ABlankInThePathStringNamesTheLineAndTheAdvice)
{
    ReaderApp t;
    EXPECT_FALSE(Load(t, Mission(Group(0, QStringLiteral("waypoint_path_id=5000:60, 5001:40\n")))));
    EXPECT_EQ(t.Message(), QStringLiteral("While [*** Loading Formation ID 6000\nImproperly formatted data. "
                                          "[waypoint_path_id=5000:60, 5001:40] was found.\nWith a text editor, remove "
                                          "any spaces within this line ***]\nThe following error occurred.\n"
                                          "Subscript out of range Error [9]"));
}

TEST(ReadFormation, PathStringsMarkTheirPathsAndTakeTheRunways)
{
    ReaderApp t;
    const QString paths = QStringLiteral("[waypoint_path.0]\nid=5000\nwaypoint.0=1,1,N51 30.00,W01 00.00,3000,,,,300,,0\n\n"
                                         "[waypoint_path.3]\nid=5003\nwaypoint.0=1,1,N51 40.00,W01 10.00,3000,,,,300,,0\n"
                                         "waypoint.1=1,1,N51 45.00,W01 15.00,3000,,,,300,,0\n\n");
    ASSERT_TRUE(Load(t, Mission(paths + Group(0, QStringLiteral("waypoint_path_id=5003:60,5000:40\n"
                                                                "takeoff_runway_id=1001\nlanding_runway_id=994\n"
                                                                "takeoff_land_flag=3\n")))))
        << t.Message().toStdString();
    const auto& m = t.app.mission;
    EXPECT_EQ(m.PathRec[3].PathGroup, 0);
    EXPECT_EQ(m.PathRec[3].PathStartRwy, 4);
    EXPECT_EQ(m.PathRec[3].PathEndRwy, 3);
    EXPECT_EQ(m.PathRec[0].PathStartRwy, 4);
    EXPECT_EQ(m.PathRec[0].PathEndRwy, 3);
    EXPECT_EQ(t.Point(3, 0).WPLat, QStringLiteral("N51 12.00"));
    EXPECT_EQ(t.Point(3, 3).WPLat, QStringLiteral("N51 18.00"));
    EXPECT_EQ(t.Point(0, 2).WPLon, QStringLiteral("E00 12.00"));
    EXPECT_EQ(m.GroupRec[0].GrpTakeoffRwy, 4);
    EXPECT_EQ(m.GroupRec[0].GrpLandingRwy, 3);
    EXPECT_EQ(m.GroupRec[0].GrpTOLandFlag, 3);
}

TEST(ReadFormation, AHeaderInsideALineStartsItsSection)
{
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(QStringLiteral("; copied from elsewhere [formation.0]\n;Name=Late\nid=6000\n\n"))))
        << t.Message().toStdString();
    EXPECT_EQ(t.Rows(t.app.frm.lstGroupName), QStringList{"Late"});
}

TEST(ReadFormation, HeadersRightUnderKeyLinesStartTheirSectionsAndOthersInALineAreRefused)
{
    const QString paths = QStringLiteral("[waypoint_path.0]\nid=5000\nwaypoint.0=1,1,N51 30.00,W01 00.00,3000,,,,300,,0\n"
                                         "[waypoint_path.1]\nid=5001\nwaypoint.0=1,1,N51 40.00,W01 10.00,3000,,,,300,,0\n"
                                         "waypoint.1=1,1,N51 45.00,W01 15.00,3000,,,,300,,0\n\n");
    const QString groups = QStringLiteral("[formation.0]\n;Name=Red\n;Formation Pattern=2\nid=6000\n"
                                          "waypoint_path_id=5000\nunit_id_position.0=1000,1,0.0,0.0,0.0\n"
                                          "[formation.1] \n;Name=Blue\nid=6001\nwaypoint_path_id=5001\n"
                                          "unit_id_position.0=1001,1,0.0,0.0,0.0\n\n");
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(Pilot(0, 1000) + Pilot(1, 1001) + paths + groups))) << t.Message().toStdString();
    const auto& m = t.app.mission;
    EXPECT_EQ(t.Rows(t.app.frm.lstGroupName), (QStringList{"Red", "Blue"}));
    EXPECT_EQ(m.GroupRec[0].GrpPattern, 2);
    EXPECT_EQ(m.GroupRec[1].GrpPattern, 0);
    EXPECT_EQ(m.GroupRec[0].GrpPathStr, QStringLiteral("5000"));
    EXPECT_EQ(m.GroupRec[1].GrpPathStr, QStringLiteral("5001"));
    EXPECT_EQ(m.PathRec[0].PathWPCount, 2);
    EXPECT_EQ(m.PathRec[1].PathWPCount, 3);
    EXPECT_EQ(t.Pilot(1, 0).PilotACType, 12);
    EXPECT_TRUE(t.Pilot(0, 1).PilotName.isEmpty());
    EXPECT_EQ(t.status->lines.back().text, QStringLiteral("The header [waypoint_path.1] and 1 more had no empty line "
                                                          "before them: every section was read whole"));

    // A header that shares its line with other text, or stands in [strings], is still refused.
    const QByteArray refused[] = {Mission(QStringLiteral("[unit.0]\nid=1000\nnote [unit.1]\ndamage=0\n\n")),
                                  Mission(QStringLiteral("[unit.0]\nid=1000\na longer note [unit.1]=1\ndamage=0\n\n")),
                                  Mission(QString(), QStringLiteral("\"title_string\"=T\n[formation.0]\nid=6000\n"))};
    for (const QByteArray& bytes : refused) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_FALSE(Load(t, bytes));
        EXPECT_TRUE(t.Message().endsWith(QStringLiteral("must be the last. Error [321]"))) << t.Message().toStdString();
    }
}

TEST(ReadFormation, GroupsTakeTheNextRowWhateverTheirSectionNumber)
{
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(Pilot(0, 1000) + Pilot(1, 1040) + Group(0, QStringLiteral("unit_id_position.0=1000\n"))
                                    + QStringLiteral("[formation.5]\n;Name=Far\n;Formation Pattern=3\nid=6005\n"
                                                     "unit_id_position.0=1040\n\n"),
                                QStringLiteral("\"name_string.0\"=Near 1\n\"name_string.1\"=Far 1\n"))))
        << t.Message().toStdString();
    EXPECT_EQ(t.Rows(t.app.frm.lstGroupName), (QStringList{"Group 1", "Far"}));
    EXPECT_EQ(t.app.mission.GroupRec[1].GrpPattern, 3);
    EXPECT_EQ(t.Pilot(1, 0).PilotName, QStringLiteral("Far 1"));
    EXPECT_TRUE(t.Pilot(5, 0).PilotName.isEmpty());
}

TEST(ReadFormation, AnEighteenthGroupIsRefused)
{
    QString groups;
    for (int g = 0; g < 18; ++g)
        groups += Group(g, QString());
    ReaderApp t;
    EXPECT_FALSE(Load(t, Mission(groups)));
    EXPECT_EQ(t.Message(), QStringLiteral("While [*** Loading Formation ID 6017 ***]\nThe following error occurred.\n"
                                          "Subscript out of range Error [9]"));
    EXPECT_EQ(t.app.frm.lstGroupName.count(), 17);
}

TEST(ReadUnits, AnyPlayerFlagMarksThePlayerAndOnlyThePlacedOne)
{
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(Pilot(0, 1000) + Pilot(1, 1001, 12, QStringLiteral("is_player_aircraft=0\n"))
                                + Group(0, QStringLiteral("unit_id_position.0=1000\nunit_id_position.1=1001\n")))))
        << t.Message().toStdString();
    EXPECT_EQ(t.Pilot(0, 1).PilotIsPlayer, 1);
    EXPECT_EQ(t.app.vars.gPlayerPilot, 1);

    // The flag on a unit that no formation places makes no player.
    ASSERT_TRUE(Load(t, Mission(Pilot(0, 1000) + Pilot(1, 1001, 12, QStringLiteral("is_player_aircraft=1\n"))
                                + Group(0, QStringLiteral("unit_id_position.0=1000\nplayers_formation=1\n")))))
        << t.Message().toStdString();
    EXPECT_FALSE(t.app.vars.gPlayerSet);
    EXPECT_EQ(t.app.vars.gPlayerGroup, -1);
    EXPECT_EQ(t.app.vars.gPlayerPilot, -1);
}

TEST(ReadUnits, AnAircraftTheCatalogueLacksFailsWithItsId)
{
    ReaderApp t;
    EXPECT_FALSE(Load(t, Mission(Pilot(0, 1000, 77))));
    EXPECT_EQ(t.Message(), QStringLiteral("While [*** Loading UnitData 1000: Searching MDB.Aircraft Table for Aircraft "
                                          "ID 77 ***]\nThe following error occurred.\nNo current record. Error [3021]"));
}

TEST(ReadUnits, MoreThanSixtyAircraftAreAllKept)
{
    QString units;
    for (int i = 0; i < 70; ++i)
        units += Pilot(i, 1000 + i);
    QString groups;
    for (int g = 0; g < 4; ++g) {
        QString keys;
        for (int p = 0; p < 20 && g * 20 + p < 70; ++p)
            keys += QStringLiteral("unit_id_position.%1=%2\n").arg(p).arg(1000 + g * 20 + p);
        groups += Group(g, keys);
    }
    QString names;
    for (int i = 0; i < 70; ++i)
        names += QStringLiteral("\"name_string.%1\"=P%1\n").arg(i);
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(units + groups, names))) << t.Message().toStdString();
    EXPECT_EQ(t.Pilot(3, 9).PilotName, QStringLiteral("P69"));
    EXPECT_EQ(t.Pilot(2, 19).PilotName, QStringLiteral("P59"));
    EXPECT_TRUE(t.Pilot(3, 10).PilotName.isEmpty());
}

// Layouts: the Farm (7) is 4001 + 4002; Pair (21) is 4001 + 4003, the same sum as two 4002s.
TEST(ReadLayouts, OnlyALayoutOfTheSameUnitsIsTakenForTheFileLayout)
{
    const struct {
        const char* what;
        QString elements;
        const char* row;
        bool stored;
    } cases[] = {
        {"a comment naming a layout without units", Element(0, 2000, 4001, "N51 30.0000", "W0 10.0000", "9,0,360")
                                                        + Element(1, 2001, 4002, "N51 30.1000", "W0 10.0000", "9,0,360"),
         "01. Farm", false},
        {"a comment naming a layout of other units", Element(0, 2000, 4002, "N51 30.0000", "W0 10.0000", "7,0,360")
                                                         + Element(1, 2001, 4002, "N51 30.1000", "W0 10.0000", "7,0,360"),
         "01. Unnamed Layout1 in file [Snippet]", true},
        {"the same types in another order", Element(0, 2000, 4002, "N51 30.0000", "W0 10.0000")
                                                + Element(1, 2001, 4001, "N51 30.1000", "W0 10.0000"),
         "01. Farm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderApp t;
        const int before = t.Count(QStringLiteral("SELECT Count(*) FROM GrndNames"));
        ASSERT_TRUE(Load(t, Mission(c.elements))) << t.Message().toStdString();
        EXPECT_EQ(t.Rows(t.app.frm.lstGUAdded), QStringList{QLatin1String(c.row)});
        EXPECT_EQ(t.Count(QStringLiteral("SELECT Count(*) FROM GrndNames")), before + (c.stored ? 1 : 0));
    }
}

// Farm's units under other layouts: the lowest id of the same units wins a tie of signatures, a
// total that is not a whole number is no signature, a type stored as a fraction counts as its
// rounded whole, and a comment decides by its layout's units whatever that layout's total, as
// long as the total is above 0.
TEST(ReadLayouts, TiesGoToTheLowestIdAndACommentToItsOwnLayout)
{
    const QString rows = QStringLiteral(
        "INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES "
        "(2, 'Half Farm', 8002.6, 0, 1), (3, 'Odd Sum', 8003, 0, 1), (4, 'Rounded', 8003, 0, 1), "
        "(5, 'Early Farm', 8003, 0, 1), "
        "(31, 'Zero Total', 0, 0, 1), (32, 'Stale', 9999, 0, 1);\n"
        "INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, DamageID) VALUES "
        "(2, 4001, 1, 0, 0, 0, 0), (2, 4002, 1, 0, 0.1, 0, 0), (3, 4000, 1, 0, 0, 0, 0), (3, 4003, 1, 0, 0.1, 0, 0), "
        "(4, 4000.6, 1, 0, 0, 0, 0), (4, 4002, 1, 0, 0.1, 0, 0), (5, 4002, 1, 0, 0, 0, 0), (5, 4001, 1, 0, 0.1, 0, 0), "
        "(31, 4001, 1, 0, 0, 0, 0), (31, 4002, 1, 0, 0.1, 0, 0), "
        "(32, 4002, 1, 0, 0, 0, 0), (32, 4001, 1, 0, 0.1, 0, 0);\n");
    const struct {
        const char* comment;
        const char* row;
    } cases[] = {
        {"", "01. Rounded"},
        {"7,0,360", "01. Farm"},
        {"32,0,360", "01. Stale"},
        {"31,0,360", "01. Rounded"},
    };
    ReaderApp t(rows);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        const QString comment = QLatin1String(c.comment);
        ASSERT_TRUE(Load(t, Mission(Element(0, 2000, 4001, "N51 30.0000", "W0 10.0000", comment)
                                    + Element(1, 2001, 4002, "N51 30.1000", "W0 10.0000", comment))))
            << t.Message().toStdString();
        EXPECT_EQ(t.Rows(t.app.frm.lstGUAdded), QStringList{QLatin1String(c.row)});
    }
}

// Layouts read by one load are kept for the next; any change to the catalogue, by this program or
// another, or another catalogue opened, makes the next load read them again. Here the Farm (7) loses
// its 4002 between two loads of the same file.
TEST(ReadLayouts, ALayoutChangedBetweenTwoLoadsIsReadAgain)
{
    const QString change = QStringLiteral("UPDATE GrndTypes SET UnitType=4003 WHERE ID=7 AND UnitType=4002");
    const struct {
        const char* what;
        std::function<void(ReaderApp&)> apply;
    } cases[] = {
        {"through the catalogue", [&](ReaderApp& t) { ExecuteStatement(t.app.db, change); }},
        {"through another connection", [&](ReaderApp& t) { ASSERT_EQ(ExecElsewhere(t.catalogue.path, change), QString()); }},
        {"in another catalogue opened",
         [&](ReaderApp& t) {
             const QString copy = t.catalogue.path + QStringLiteral(".copy");
             ASSERT_TRUE(QFile::copy(t.catalogue.path, copy));
             ASSERT_EQ(ExecElsewhere(copy, change), QString());
             ASSERT_EQ(OpenDatabase(t.app, copy), CatalogueOpen::Opened);
         }},
    };
    const QByteArray farm = Mission(Element(0, 2000, 4001, "N51 30.0000", "W0 10.0000", "7,0,360")
                                    + Element(1, 2001, 4002, "N51 30.1000", "W0 10.0000", "7,0,360"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderApp t;
        ASSERT_TRUE(Load(t, farm)) << t.Message().toStdString();
        ASSERT_EQ(t.Rows(t.app.frm.lstGUAdded), QStringList{QStringLiteral("01. Farm")});
        c.apply(t);
        ASSERT_TRUE(Load(t, farm)) << t.Message().toStdString();
        EXPECT_EQ(t.Rows(t.app.frm.lstGUAdded), QStringList{QStringLiteral("01. Unnamed Layout1 in file [Snippet]")});
    }
}

TEST(ReadLayouts, APositionThatNamesNoPlaceIsRefusedWithItsLine)
{
    const QString lat = QStringLiteral("N51 30.2500"), lon = QStringLiteral("W0 07.6500");
    const QString hundreds = QStringLiteral("N51 ") + QString(300, QLatin1Char('7'));
    struct Case {
        QString lat, lon, line;
    } cases[] = {
        {QStringLiteral("N951 01.20"), lon, QStringLiteral("position_lat=N951 01.20")},
        {QStringLiteral("Q51 01.20"), lon, QStringLiteral("position_lat=Q51 01.20")},
        {lat, QStringLiteral("Z01 01.20"), QStringLiteral("position_lon=Z01 01.20")},
        {hundreds, lon, QStringLiteral("position_lat=") + hundreds},
        {QStringLiteral("N1e400 00.00"), lon, QStringLiteral("position_lat=N1e400 00.00")},
        {lat, QStringLiteral("E180 00.01"), QStringLiteral("position_lon=E180 00.01")},
    };
    ReaderApp t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.left(40).toStdString());
        EXPECT_FALSE(Load(t, Mission(Element(0, 2000, 4001, c.lat, c.lon))));
        EXPECT_TRUE(t.Message().startsWith(QStringLiteral("While [*** Loading UnitData : Reading the line [") + c.line +
                                           QStringLiteral("] ***]")))
            << t.Message().toStdString();
        EXPECT_TRUE(t.Message().endsWith(QStringLiteral("Error [321]"))) << t.Message().toStdString();
    }
    // Minutes the writer rounded up to 60 are its own.
    EXPECT_TRUE(Load(t, Mission(Element(0, 2000, 4001, QStringLiteral("N50 60.0000"), lon)))) << t.Message().toStdString();
}

TEST(ReadLayouts, AGroundUnitWithoutItsPositionIsRefused)
{
    ReaderApp t;
    for (const char* missing : {"position_lat", "position_lon"}) {
        QString element = Element(3, 2000, 4001, QStringLiteral("N51 30.2500"), QStringLiteral("W0 07.6500"));
        element.remove(QRegularExpression(QLatin1String(missing) + QStringLiteral("=[^\n]*\n")));
        EXPECT_FALSE(Load(t, Mission(element)));
        EXPECT_TRUE(t.Message().contains(QStringLiteral("The ground unit of [unit.3] has no ") + QLatin1String(missing)))
            << t.Message().toStdString();
        EXPECT_EQ(t.app.frm.lstGUAdded.count(), 0);
    }
}

TEST(ReadMission, WaypointAndRunwayPositionsMustNamePlaces)
{
    ReaderApp t;
    const QString runway = QStringLiteral("[runway.0]\nid=1001\nbase_lat=N91 00.00\nbase_lon=E00 03.00\n\n");
    EXPECT_FALSE(Load(t, Mission(runway)));
    EXPECT_TRUE(t.Message().contains(QStringLiteral("Translating Base Lat")) &&
                t.Message().contains(QStringLiteral("[N91 00.00] is not a latitude")))
        << t.Message().toStdString();
    const QString path = QStringLiteral("[waypoint_path.0]\nid=5000\nwaypoint.0=1,1,N51 30.25,X00 07.65,4000,0,0,0,400\n\n");
    EXPECT_FALSE(Load(t, Mission(path)));
    EXPECT_TRUE(t.Message().contains(QStringLiteral("[X00 07.65] is not a longitude"))) << t.Message().toStdString();
}

TEST(ReadMission, FailuresAtAHeaderNameItsStepAndLine)
{
    ReaderApp t(QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES "
                               "(9999, 'Last', 1, 0, 1);\n"));
    const QString element = Element(0, 2000, 4001, QStringLiteral("N51 30.2500"), QStringLiteral("W0 07.6500"));
    struct Case {
        QString sections, start;
    } cases[] = {
        // The layout is new, and the catalogue has no id below 10000 left for it.
        {element + QStringLiteral("[unit_type.0]\ntype_id=4001\n\n"),
         QStringLiteral("While [*** Loading UnitType Data: Accessing MDB.GrndNames Table ***]")},
        {QStringLiteral("[unit.99999]\nid=1\n\n"), QStringLiteral("While [*** Loading UnitData : Reading the line [[unit.99999]] ***]")},
        {QStringLiteral("[waypoint_path.99]\nid=5099\n\n"),
         QStringLiteral("While [*** Loading Waypoint ID : Reading the line [[waypoint_path.99]] ***]")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Load(t, Mission(c.sections)));
        EXPECT_TRUE(t.Message().startsWith(c.start)) << t.Message().toStdString();
    }
}

TEST(ReadLayouts, TwentyLayoutsArePlacedAndTheRestSaidSo)
{
    QString elements;
    for (int k = 0; k < 21; ++k)
        elements += Element(2 * k, 2000 + 60 * k, 4001, QStringLiteral("N51 %1.0000").arg(10 + k), "W0 10.0000", "7,0,360")
                    + Element(2 * k + 1, 2001 + 60 * k, 4002, QStringLiteral("N51 %1.1000").arg(10 + k), "W0 10.0000",
                              "7,0,360");
    ReaderApp t;
    // As the Ground Units page does, selecting a placed layout writes the status line.
    const Connection slotShown = t.app.frm.lstGUAdded.onClick(
        [&t] { ShowStatus(t.app, t.app.frm.lstGUAdded.selectedText(), kButtonText); });
    ASSERT_TRUE(Load(t, Mission(elements))) << t.Message().toStdString();
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 20);
    EXPECT_EQ(t.app.vars.gGUSlotCount, 20);
    // Still there once the load is over.
    ASSERT_FALSE(t.status->lines.empty());
    EXPECT_EQ(t.status->lines.back().text,
              QStringLiteral("1 more Ground Layouts of this file were not placed: a mission holds 20 at the most"));
    EXPECT_EQ(t.status->lines.back().colour, kRed);
}

TEST(ReadLayouts, ARunwayListedTwiceBindsItsLayoutOnce)
{
    const QString runway = QStringLiteral("[runway.%1]\nid=1001\nbase_lat=N51 12.00\nbase_lon=E00 03.00\n\n");
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(Element(0, 2000, 4003, "N51 12.0000", "E0 03.0000")
                                + Element(1, 2001, 4003, "N51 12.1000", "E0 03.0000") + runway.arg(0) + runway.arg(1))))
        << t.Message().toStdString();
    EXPECT_EQ(t.Rows(t.app.frm.lstGUAdded), QStringList{"01. Airfield A Dispersal"});
    EXPECT_EQ(t.app.frm.lstGUAdded.itemData(0), 50020);
}

TEST(ReadLayouts, TwoLayoutsNewToTheCatalogueAreStoredInOrder)
{
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(Element(0, 2000, 4003, "N51 30.0000", "W0 10.0000", "77,0,360")
                                + Element(1, 2060, 4002, "N51 40.0000", "W0 10.0000", "78,0,360")
                                + Element(2, 2120, 4003, "N51 50.0000", "W0 10.0000", "77,0,360"))))
        << t.Message().toStdString();
    // The third is the first again, known by now.
    EXPECT_EQ(t.Rows(t.app.frm.lstGUAdded),
              (QStringList{"01. Unnamed Layout1 in file [Snippet]", "02. Unnamed Layout2 in file [Snippet]",
                           "03. Unnamed Layout1 in file [Snippet]"}));
    EXPECT_EQ(t.app.frm.lstGUAdded.itemData(0), 22);
    EXPECT_EQ(t.app.frm.lstGUAdded.itemData(1), 23);
    EXPECT_EQ(t.app.frm.lstGUAdded.itemData(2), 22);
    EXPECT_EQ(t.Count(QStringLiteral("SELECT Count(*) FROM GrndTypes WHERE ID IN (22, 23)")), 2);
}

TEST(ReadStrings, SurplusNamesAreDroppedAndWaypointsBeyondTheTableFail)
{
    ReaderApp t;
    ASSERT_TRUE(Load(t, Mission(Pilot(0, 1000) + Group(0, QStringLiteral("unit_id_position.0=1000\n")),
                                QStringLiteral("\"name_string.0\"=Red 1\n\"name_string.7\"=Nobody\n"))))
        << t.Message().toStdString();
    EXPECT_EQ(t.Pilot(0, 0).PilotName, QStringLiteral("Red 1"));
    EXPECT_TRUE(t.Pilot(0, 1).PilotName.isEmpty());

    EXPECT_FALSE(Load(t, Mission(QString(), QStringLiteral("\"waypointname.16_string.0\"=Too far\n"))));
    EXPECT_TRUE(t.Message().endsWith(QStringLiteral("Subscript out of range Error [9]"))) << t.Message().toStdString();
}

}  // namespace
