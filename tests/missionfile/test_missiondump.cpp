// The dump tool: a mission file opened without a window, printed as JSON.

#include "missionfile/readerfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace plotar;
using namespace plotar::test;

namespace {

// What one run of the tool gave. The exit code starts at -1, a value that no test here expects:
// they look for 0 on success and 1 on failure.
struct Dump {
    int exitCode = -1;
    QJsonObject json;
};

// Runs the built tool as a process of its own and gives it 60000 ms, a minute, to end.
// PLOTAR_BUILD_DIR must name the build folder before the tests start. The check is EXPECT because
// GoogleTest's fatal assertions work only in functions that return void; a tool that doesn't start
// or end is reported with its path, and the function still returns.
Dump RunDump(const QStringList& args)
{
    const QString tool = qEnvironmentVariable("PLOTAR_BUILD_DIR") + QStringLiteral("/tools/missiondump/missiondump");
    QProcess p;
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << tool.toStdString();
    // Output that isn't a JSON object turns into an empty one, so later lookups find undefined
    // values instead of stopping the run. Only standard output is parsed; what goes to standard
    // error stays out of the JSON.
    return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object()};
}

// Walks the dumped controls in order and gives the first with that name. With no match the object
// is empty, and its members read as an empty string or 0.
QJsonObject ControlNamed(const QJsonObject& dump, const QString& name)
{
    for (const QJsonValue& c : dump[QStringLiteral("controls")].toArray())
        if (c[QStringLiteral("name")].toString() == name)
            return c.toObject();
    return {};
}

TEST(MissionDump, PrintsTheTablesTheSharedVariablesAndTheControls)
{
    ReaderApp t;
    const Dump d = RunDump({t.catalogue.path, t.Install(QStringLiteral("example.mis")), QStringLiteral("--imperial")});
    ASSERT_EQ(d.exitCode, 0);
    const QJsonObject& j = d.json;
    EXPECT_EQ(j["outcome"].toString(), QStringLiteral("loaded"));
    EXPECT_EQ(j["caption"].toString(), QStringLiteral("Plotar: example.mis"));
    const QJsonObject tables = j["tables"].toObject();
    // The first index is the group and the second the pilot, both from 0: this is the second pilot
    // of the first group.
    EXPECT_EQ(tables["PilotRec"][0][1]["PilotName"].toString(), QStringLiteral("*Red 2*"));
    EXPECT_EQ(tables["GroupRec"][0]["GrpPathStr"].toString(), QStringLiteral("5000"));
    EXPECT_EQ(tables["GroundUnitRec"][0]["GULat"].toString(), QStringLiteral("N51 30.2500"));
    // Knots with the imperial option.
    EXPECT_EQ(tables["WaypointRec"][0][1]["WPSpeed"].toInt(), 216);
    // The table is dumped with its free slots too: the example fills one group, yet the array has
    // kGroupSlots entries.
    EXPECT_EQ(tables["GroupRec"].toArray().size(), kGroupSlots);
    EXPECT_EQ(j["shared"]["gMissionFileName"].toString(), QStringLiteral("example.mis"));
    EXPECT_TRUE(j["shared"]["gPlayerSet"].toBool());
    EXPECT_FALSE(j["shared"]["gMetric"].toBool());
    const QJsonObject layouts = ControlNamed(j, QStringLiteral("lstGUAdded"));
    EXPECT_EQ(layouts["rows"][0]["text"].toString(), QStringLiteral("01. Farm"));
    // The datum is the layout's ID in the catalogue, not the row's number, 01.
    EXPECT_EQ(layouts["rows"][0]["datum"].toInt(), 7);
    EXPECT_EQ(ControlNamed(j, QStringLiteral("txtTitle"))["text"].toString(), QStringLiteral("Dawn Patrol"));
    EXPECT_EQ(ControlNamed(j, QStringLiteral("cmbSelectMap"))["listIndex"].toInt(), 2);
    EXPECT_EQ(ControlNamed(j, QStringLiteral("optColor"))["value"].toInt(), 0);
}

TEST(MissionDump, AFailureGivesItsStepAndDetail)
{
    ReaderApp t;
    const Dump d = RunDump({t.catalogue.path, t.Install(QStringLiteral("unknown-map.mis"))});
    EXPECT_EQ(d.exitCode, 1);
    EXPECT_EQ(d.json["outcome"].toString(), QStringLiteral("failed"));
    const QJsonObject failure = d.json["failure"].toObject();
    EXPECT_EQ(failure["step"].toString(), QStringLiteral("Loading Summary Data"));
    // The detail brings its own colon because it is appended straight to the step: Loading Summary
    // Data: Accessing MDB.Maps Table.
    EXPECT_EQ(failure["detail"].toString(), QStringLiteral(": Accessing MDB.Maps Table"));
    EXPECT_EQ(failure["title"].toString(), QStringLiteral("unknown-map.mis *** Load Mission File Error ***"));
    EXPECT_EQ(d.json["caption"].toString(), QStringLiteral("Plotar"));
}

}  // namespace

TEST(MissionDump, SaveWritesWhatWasReadAndASecondRoundGivesTheSameBytes)
{
    // Each fixture the writer could have written: opened, checked and saved, then the copy opened
    // and saved again. Both saves hold the same bytes, and, where the fixture is a file the
    // writer wrote, the fixture's bytes.
    for (const char* name : {"example.mis"}) {
        SCOPED_TRACE(name);
        ReaderApp t;
        const QString source = t.Install(QString::fromLatin1(name));
        const QString first = t.folder.filePath(QStringLiteral("missions/First.mis"));
        const QString second = t.folder.filePath(QStringLiteral("missions/Second.mis"));
        const Dump a = RunDump({t.catalogue.path, source, QStringLiteral("--save"), first});
        const QJsonArray said = a.json["messages"].toArray();
        // Asserted, since the second run opens the file this one writes. If the save fails, the
        // tool's last message is printed, when there is one.
        ASSERT_EQ(a.json["save"]["outcome"].toString(), QStringLiteral("saved"))
            << (said.isEmpty() ? std::string() : said.last()["text"].toString().toStdString());
        const Dump b = RunDump({t.catalogue.path, first, QStringLiteral("--save"), second});
        ASSERT_EQ(b.exitCode, 0);
        EXPECT_EQ(ReadFile(second), ReadFile(first));
        if (QString::fromLatin1(name) == QLatin1String("example.mis")) {
            EXPECT_EQ(ReadFile(first), ReaderApp::Fixture(QStringLiteral("example.mis")));
        }
    }
}

TEST(MissionDump, SaveOfAMissionTheCheckRefusesWritesNothing)
{
    ReaderApp t;
    const QString out = t.folder.filePath(QStringLiteral("missions/Out.mis"));
    // Its layouts are placed, but no path has waypoints and no group a path.
    const Dump d = RunDump({t.catalogue.path, t.Install(QStringLiteral("layouts.mis")), QStringLiteral("--save"), out});
    EXPECT_EQ(d.exitCode, 1);
    EXPECT_EQ(d.json["save"]["outcome"].toString(), QStringLiteral("refused by the check"));
    // A refused save must not leave even an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(out));
}
