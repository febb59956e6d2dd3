#include "missionfile/missioncheck.h"

#include "missionfile/writerfixture.h"

#include <functional>

using namespace plotar;
using namespace plotar::test;

namespace {

// A mission that passes: one group of one player pilot on path 0 with two waypoints, a title
// and a date.
void Passing(WriterApp& t)
{
    t.app.frm.txtTitle.setText(QStringLiteral("Dawn Patrol"));
    t.app.frm.txtDate.setText(QStringLiteral("06/28/1940"));
    const int g = t.AddGroup(QStringLiteral("Blue"), 0, 3, 4, 4, QStringLiteral("5000"));
    t.AddPilot(g, QStringLiteral("Blue 1"), 12, 0, 0, 0, 0, true);
    t.app.vars.gPilotsAssigned = true;
    t.SetPath(0, {WriterApp::At(QStringLiteral("N51 00.00"), QStringLiteral("W01 00.00"), 3000, 300),
                  WriterApp::At(QStringLiteral("N51 10.00"), QStringLiteral("W01 10.00"), 3000, 300)});
}

// Gives the path the wanted number of identical points, since these cases depend on how many there
// are and not on where they lie.
void Waypoints(WriterApp& t, int path, int count)
{
    std::vector<WriterApp::Point> points(std::size_t(count),
                                         WriterApp::At(QStringLiteral("N51 00.00"), QStringLiteral("W01 00.00"), 1, 1));
    t.SetPath(path, points);
}

// Paths are numbered from 5000 in messages, so path 0 is 5000 and path 1 is 5001. The blank line
// at the end belongs to the text.
const QString kOneWaypoint0 = QStringLiteral(
    "WAYPOINT TAB ERR: Path 5000 has only 1 waypoints assigned.\n"
    "You must have 2 or more waypoints assigned for each path.\n\n");
// This line names no formation, so it reads the same whichever group lacks pilots.
const QString kPilotsLine = QStringLiteral("FORMATION TAB ERR: Pilots have not been assigned to 1 or more formation(s).\n");
const QString kPlayerLine = QStringLiteral("FORMATION TAB ERR: The Player has not been assigned to any formation.\n");

TEST(ValidateMission, Messages)
{
    const struct {
        const char* what;
        std::function<void(WriterApp&)> change;
        QString message;
    } cases[] = {
        {"a passing mission", [](WriterApp&) {}, QString()},
        {"a new mission",
         [](WriterApp& t) {
             NewMission(t.app);
             t.app.frm.txtTitle.setText(QString());
         },
         QStringLiteral("WAYPOINT TAB ERR: No waypoints have been assigned \n"
                        "FORMATION TAB ERR: Formations have not been defined.\n"
                        "SUMMARY TAB ERR: A Mission Title has not been provide")},
        {"paths 0 and 1 with one waypoint each",
         [](WriterApp& t) {
             Waypoints(t, 0, 1);
             Waypoints(t, 1, 1);
         },
         kOneWaypoint0},
        {"path 0 with three waypoints and path 1 with one",
         [](WriterApp& t) {
             Waypoints(t, 0, 3);
             Waypoints(t, 1, 1);
         },
         QStringLiteral("WAYPOINT TAB ERR: Path 5001 has only 1 waypoints assigned.\n"
                        "You must have 2 or more waypoints assigned for each path.\n\n")},
        {"a path with two waypoints and one without", [](WriterApp& t) { t.app.vars.gLastPath = 3; }, QString()},
        {"groups but no pilot ever added",
         [](WriterApp& t) {
             t.app.mission.PilotRec[0][0] = PilotRecord{};
             t.app.mission.PilotRec[0][0].PilotName.clear();
             t.app.vars.gPilotsAssigned = false;
         },
         kPilotsLine},
        {"a group made before the last pilot was added",
         [](WriterApp& t) {
             t.AddGroup(QStringLiteral("Green"), 0, 0, 0, 0, QStringLiteral("5000"));
             t.AddPilot(0, QStringLiteral("Blue 2"), 12, 0, 0, 0);
             t.app.vars.gPilotsAssigned = true;
         },
         kPilotsLine},
        {"every group has pilots after a history of adding groups",
         [](WriterApp& t) { t.app.vars.gPilotsAssigned = false; }, QString()},
        {"no player", [](WriterApp& t) { t.app.vars.gPlayerSet = false; }, kPlayerLine},
        {"the player flag on no pilot", [](WriterApp& t) { t.app.mission.PilotRec[0][0].PilotIsPlayer = 0; },
         kPlayerLine},
        {"two players",
         [](WriterApp& t) { t.AddPilot(0, QStringLiteral("Blue 2"), 12, 0, 0, 0, 0, true); },
         QStringLiteral("FORMATION TAB ERR: More than one pilot has been assigned as the Player.\n")},
        {"two groups without paths",
         [](WriterApp& t) {
             t.app.mission.GroupRec[0].GrpPathStr.clear();
             const int g = t.AddGroup(QStringLiteral("Green"), 0, 0, 0, 0, QString());
             t.AddPilot(g, QStringLiteral("Green 1"), 12, 0, 0, 0);
         },
         QStringLiteral("FORMATION TAB ERR: Formation 6000 does not have path(s) assigned.\n"
                        "FORMATION TAB ERR: Formation 6001 does not have path(s) assigned.\n")},
        {"no title", [](WriterApp& t) { t.app.frm.txtTitle.setText(QString()); },
         QStringLiteral("SUMMARY TAB ERR: A Mission Title has not been provide")},
        {"a pilot with unset choices",
         [](WriterApp& t) { t.AddPilot(0, QStringLiteral("Blue 2"), kUnset, kUnset, 1, kUnset); },
         QStringLiteral("FORMATION TAB ERR: Pilot 1001 of formation 6000 has no aircraft, skill or damage assigned.\n")},
        {"a pilot with an unset level",
         [](WriterApp& t) { t.AddPilot(0, QStringLiteral("Blue 2"), 999, 4, kUnset, 2); },
         QStringLiteral("FORMATION TAB ERR: Pilot 1001 of formation 6000 has no level assigned.\n")},
        {"more pilots than the pattern's positions",
         [](WriterApp& t) {
             for (int i = 2; i <= 4; ++i)
                 t.AddPilot(0, QStringLiteral("Blue %1").arg(i), 12, 0, 0, 0);
         },
         QStringLiteral("FORMATION TAB ERR: Formation 6000 has 4 pilots but its formation pattern has only 3 positions.\n")},
        {"a pattern without positions", [](WriterApp& t) { t.app.mission.GroupRec[0].GrpPattern = 1; },
         QStringLiteral("FORMATION TAB ERR: Formation 6000 has 1 pilots but its formation pattern has only 0 positions.\n")},
        {"an unset pattern", [](WriterApp& t) { t.app.mission.GroupRec[0].GrpPattern = kUnset; },
         QStringLiteral("FORMATION TAB ERR: Formation 6000 does not have a formation pattern assigned.\n")},
        {"runways the catalogue does not have",
         [](WriterApp& t) {
             t.app.mission.GroupRec[0].GrpTakeoffRwy = 5;
             t.app.mission.GroupRec[0].GrpLandingRwy = 200;
         },
         QStringLiteral("FORMATION TAB ERR: The takeoff airfield of formation 6000 is not in the catalogue.\n"
                        "FORMATION TAB ERR: The landing airfield of formation 6000 is not in the catalogue.\n")},
        {"a missing runway that the flag does not use",
         [](WriterApp& t) {
             t.app.mission.GroupRec[0].GrpTOLandFlag = 1;
             t.app.mission.GroupRec[0].GrpLandingRwy = 200;
         },
         QString()},
        {"a placed layout without catalogue units",
         [](WriterApp& t) {
             t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
             t.PlaceLayout(8, QStringLiteral("Empty Field"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
         },
         QStringLiteral("GROUND UNITS TAB ERR: Ground layout 02. Empty Field has no units in the catalogue.\n")},
        {"an airfield layout at an airfield the catalogue does not have",
         [](WriterApp& t) {
             t.PlaceLayout(7, QStringLiteral("Farm"), 7, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
         },
         QStringLiteral("GROUND UNITS TAB ERR: The airfield of ground layout 01. Farm is not in the catalogue.\n")},
        {"a date, a time and a percentage that cannot be right",
         [](WriterApp& t) {
             t.app.frm.txtDate.setText(QStringLiteral("hello"));
             t.app.frm.txtTime.setText(QStringLiteral("25:99"));
             t.app.frm.txtPctReqd.setText(QStringLiteral("abc"));
             t.app.frm.txtTitle.setText(QString());
         },
         QStringLiteral("SUMMARY TAB ERR: The Mission Date \"hello\" is not a date such as 06/28/1940.\n"
                        "SUMMARY TAB ERR: The Mission Time \"25:99\" is not a time from 00:00 to 23:59 (hh:mm).\n"
                        "SUMMARY TAB ERR: The required percentage \"abc\" is not a whole number from 0 to 100.\n"
                        "SUMMARY TAB ERR: A Mission Title has not been provide")},
        {"problems of every page, in their order",
         [](WriterApp& t) {
             Waypoints(t, 1, 1);
             t.app.mission.GroupRec[0].GrpPathStr.clear();
             t.app.mission.PilotRec[0][0].PilotSkill = kUnset;
             t.PlaceLayout(8, QStringLiteral("Empty Field"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
             t.app.frm.txtTitle.setText(QString());
         },
         QStringLiteral("WAYPOINT TAB ERR: Path 5001 has only 1 waypoints assigned.\n"
                        "You must have 2 or more waypoints assigned for each path.\n\n"
                        "FORMATION TAB ERR: Formation 6000 does not have path(s) assigned.\n"
                        "FORMATION TAB ERR: Pilot 1000 of formation 6000 has no skill assigned.\n"
                        "GROUND UNITS TAB ERR: Ground layout 01. Empty Field has no units in the catalogue.\n"
                        "SUMMARY TAB ERR: A Mission Title has not been provide")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriterApp t;
        Passing(t);
        c.change(t);
        const bool passed = ValidateMission(t.app);
        EXPECT_EQ(passed, c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.messages->asked.empty());
            continue;
        }
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].text, c.message);
        EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Unable to Save Mission File"));
        EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::Ok);
    }
}

TEST(ValidateMission, TheSummaryDateTimeAndPercentageAreWhatThePageWrites)
{
    enum Box { Date, Time, Percentage };
    const struct {
        Box box;
        const char* text;
        bool passes;
        const char* dateForm = "M/d/yyyy";
    } cases[] = {
        {Date, "06/28/1940", true},
        {Date, "6/2/1940", true},
        {Date, "06/28/40", true},  // as the box's hint asks
        {Date, "02/29/1940", true},
        {Date, "02/30/1940", false},
        {Date, "28/06/1940", false},
        {Date, "13/01/1940", false},
        {Date, "06/28/194", false},
        {Date, "06/28-1940", false},
        {Date, "mm/dd/yy", false},  // the hint left in the box
        {Date, "", false},
        {Date, "28.06.1940", true, "dd.MM.yy"},
        {Date, "06/28/1940", true, "dd.MM.yy"},  // a mission made where the month comes first
        {Date, "31.04.1940", false, "dd.MM.yy"},
        {Time, "00:00", true},
        {Time, "23:59", true},
        {Time, "", true},  // written as 10:00
        {Time, "24:00", false},
        {Time, "12:60", false},
        {Time, "9:05", false},
        {Time, "hh:mm", false},
        {Percentage, "0", true},
        {Percentage, "100", true},
        {Percentage, "", true},  // written as 50
        {Percentage, "101", false},
        {Percentage, "-1", false},
        {Percentage, "33.5", false},
        {Percentage, "abc", false},
        {Percentage, "40000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in box " + std::to_string(int(c.box)) + " with " + c.dateForm);
        WriterApp t;
        Passing(t);
        t.clock->format = QLatin1String(c.dateForm);
        TextBox& box = c.box == Date ? t.app.frm.txtDate : c.box == Time ? t.app.frm.txtTime : t.app.frm.txtPctReqd;
        box.setText(QLatin1String(c.text));
        EXPECT_EQ(MissionProblems(t.app).isEmpty(), c.passes) << MissionProblems(t.app).toStdString();
    }
}

TEST(ValidateMission, ALayoutOfMoreUnitsThanItsIdsHoldIsRefused)
{
    QString rows = QStringLiteral("INSERT INTO GrndNames (ID, LayoutName) VALUES (20, 'Big');");
    // Each turn adds one unit to layout 20, which makes 61, one more than the limit of 60 named in
    // the text.
    for (int i = 0; i < 61; ++i)
        rows += QStringLiteral("INSERT INTO GrndTypes (ID, UnitType) VALUES (20, 4001);");
    WriterApp t(rows);
    Passing(t);
    t.PlaceLayout(20, QStringLiteral("Big"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
    EXPECT_EQ(MissionProblems(t.app),
              QStringLiteral("GROUND UNITS TAB ERR: Ground layout 01. Big has 61 units; a placed layout may have at most 60.\n"));
}

TEST(ValidateMission, AnUnreadableCatalogueIsAProblemToo)
{
    WriterApp t;
    Passing(t);
    // Closing the connection makes the catalogue's queries fail. The failure has to come back as a
    // problem text, so that a mission that could not be checked is not taken for a good one. Only
    // the beginning is compared, as the reason follows it.
    t.app.db.close();
    const QString problems = MissionProblems(t.app);
    EXPECT_TRUE(problems.startsWith(QStringLiteral("CATALOGUE ERR: The catalogue could not be read: "))) << problems.toStdString();
}

}  // namespace
