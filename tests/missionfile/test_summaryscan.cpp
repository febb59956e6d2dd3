// The mission-summary scan over a missions folder made by hand: files Plotar would write, one
// with an upper-case extension and LF line ends, one cut off half-way, one without strings, and
// entries that cannot be read (a link to nowhere, a pipe).

#include "support/qstringprint.h"
#include "missionfile/summaryscan.h"

#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace plotar {
namespace {

// Joins the lines of a small mission with the given line end, which also follows the last line.
// Passing "\n" gives a file with bare line feeds.
QByteArray Mission(const QByteArray& allegiance, const QByteArray& map, const QByteArray& title,
                   const QByteArray& end = "\r\n")
{
    // The title in [mission] is only a placeholder; the real text stands in [strings], so a scan
    // has to read both sections. The second allegiance line, under [unit_type.0], is there to
    // catch a scan that matches keys without regard to their section.
    const QList<QByteArray> lines{
        "[mission]", "version=0.1", "title=%title_string%", "allegiance=" + allegiance, "time=10:00",
        "map=" + map, "cloud=2", "visibility=1", "wind=0", "required_success=75", "",
        "[unit_type.0]", "allegiance=3", "",
        "[strings]", "\"title_string\"=" + title, "\"summary_string\"=Summary of " + title,
        "\"objective_string\"=Objective of " + title, "\"type_string\"=Sweep",
        "\"tip_string\"=God save the King!", "\"airfield_string\"=Tangmere", "\"date_string\"=9/15/1940"};
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + end;
    return out;
}

// One row of tblMissions as the tests compare it.
struct Row {
    QString file, title, summary, objective, type, date, time;
    // Kept as QVariant so that a column left null can be told from a stored 0: a mission without
    // required_success has null there, while wind=0 is a real value.
    QVariant reqrd, clouds, visibility, wind, map, allegiance;
};

// Gives each test an opened catalogue with two maps and one old summary row, an empty missions
// folder, and recorders for messages, status lines and the missions window. Tests put files into
// the folder, run the scan and read tblMissions back.
class SummaryScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.isValid());
        ASSERT_EQ(OpenDatabase(t.app, catalogue.path), CatalogueOpen::Opened);
        // The game names its folder in any case.
        ASSERT_TRUE(QDir(game.path()).mkdir(QStringLiteral("Missions")));
        t.app.vars.gCFSFolder = game.path() + QLatin1Char('/');
        // Counts the calls in place of opening a window, so tests can tell a completed scan from
        // one that stopped.
        t.app.services.ShowMissionsWindow = [this] { ++browserShown; };
        // Answers Yes once a test's own list of answers is used up, so LoadMissionSummaries gets
        // past its question unless a test says No first.
        t.messages->fallback = MsgAnswer::Yes;
    }
    QString missions(const QString& name = {}) const
    {
        return QDir(game.filePath(QStringLiteral("Missions"))).filePath(name);
    }
    void write(const QString& name, const QByteArray& bytes) { test::WriteFile(missions(name), bytes); }
    void writeFixtureFolder()
    {
        write(QStringLiteral("Channel.mis"), Mission("2", "Map2BfE", "Channel Sweep"));
        // Differs from the first file in three ways at once: upper-case extension, bare line
        // feeds, and a map name in another case than the catalogue's.
        write(QStringLiteral("RAID.MIS"), Mission("1", "map1bob", "Dawn Raid", "\n"));
        write(QStringLiteral("NoStrings.mis"), "[mission]\r\nallegiance=3\r\ntime=06:30\r\nmap=Map1Bob\r\n");
        const QByteArray full = Mission("1", "Map1Bob", "Cut Short");
        // "Objective" has nine letters, so the file breaks off right after that word, inside a
        // line and without a line end. The type, tip, airfield and date lines are missing
        // altogether.
        write(QStringLiteral("cut.mis"), full.left(full.indexOf("Objective of") + 9));
        // Valid mission content under another extension: the name alone must keep it out of the
        // scan.
        write(QStringLiteral("notes.txt"), Mission("1", "Map1Bob", "Not a mission"));
        // The folder "gone" is never made, so the link is listed in the folder but leads nowhere.
        ASSERT_TRUE(QFile::link(game.filePath(QStringLiteral("gone/lost.mis")), missions(QStringLiteral("lost.mis"))));
#ifdef Q_OS_UNIX
        // A pipe would block the scan for good if it were opened.
        ASSERT_EQ(mkfifo(QFile::encodeName(missions(QStringLiteral("pipe.mis"))).constData(), 0600), 0);
        // Keeps the expected count in step with the platform: 2 where the pipe could be made, 1
        // elsewhere.
        ++unreadable;
#endif
    }
    // Reads the table through the application's own connection. The checks that expect cut.mis
    // before NoStrings.mis need a Filename column that compares without regard to case; plain byte
    // order would put the capitals first.
    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        QSqlQuery q(t.app.db.gDB());
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a vector.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Filename, Title, Summary, Objective, Type, Date, Time, Reqrd, "
                                          "Clouds, Visibility, Wind, Map, Allegiance FROM tblMissions "
                                          "ORDER BY Filename")));
        while (q.next())
            out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                           q.value(6).toString(), q.value(7), q.value(8), q.value(9), q.value(10), q.value(11),
                           q.value(12)});
        return out;
    }
    int rowCount() const { return int(rows().size()); }

    // Declared before t, so t, which has this database open, is destroyed first. The record
    // numbers 1 and 6 are deliberately not consecutive, so a map's position in the list cannot
    // pass for its Recnum.
    test::FixtureCatalogue catalogue{QStringLiteral(
        "INSERT INTO Maps (Recnum, Name, Top, \"Left\", Bottom, \"Right\") VALUES "
        "(1, 'Map1Bob', 52.4667, 1.6333, 49.9333, -2.4833), (6, 'Map2BfE', 51.3667, 2.5167, 48.5333, -2.0667);\n"
        "INSERT INTO tblMissions (Title, Filename) VALUES ('Old row', 'old.mis');\n")};
    QTemporaryDir game;
    test::TestApp t;
    int browserShown = 0;
    int unreadable = 1;  // the link to nowhere
};

TEST_F(SummaryScan, EveryMissionFileBecomesOneRowAndUnreadableOnesAreNamed)
{
    writeFixtureFolder();
    ASSERT_TRUE(LoadMissionSummaries(t.app));

    // The table holds full paths with the platform's own separators, so the expected paths are
    // converted in the same way.
    const auto file = [this](const char* name) { return QDir::toNativeSeparators(missions(QLatin1String(name))); };
    const std::vector<Row> got = rows();
    // In name order, without regard to case; the old row is gone, the text file and the unreadable
    // entries are left out.
    ASSERT_EQ(got.size(), 4u);
    const Row& channel = got[0];
    EXPECT_EQ(channel.file, file("Channel.mis"));
    EXPECT_EQ(channel.title, QStringLiteral("Channel Sweep"));
    EXPECT_EQ(channel.summary, QStringLiteral("Summary of Channel Sweep"));
    EXPECT_EQ(channel.objective, QStringLiteral("Objective of Channel Sweep"));
    EXPECT_EQ(channel.type, QStringLiteral("Sweep"));
    EXPECT_EQ(channel.date, QStringLiteral("9/15/1940"));
    EXPECT_EQ(channel.time, QStringLiteral("10:00"));
    EXPECT_EQ(channel.reqrd.toDouble(), 75);
    EXPECT_EQ(channel.clouds.toDouble(), 2);
    EXPECT_EQ(channel.visibility.toDouble(), 1);
    EXPECT_EQ(channel.wind.toDouble(), 0);
    // The map is stored as the catalogue's Recnum, found by name: Map2BfE is record 6.
    EXPECT_EQ(channel.map.toInt(), 6);
    EXPECT_EQ(channel.allegiance.toDouble(), 2);  // the mission's, not the unit type's

    const Row& noStrings = got[2];
    EXPECT_EQ(noStrings.file, file("NoStrings.mis"));  // a row that can still be opened
    EXPECT_TRUE(noStrings.title.isEmpty());
    EXPECT_EQ(noStrings.allegiance.toDouble(), 3);
    EXPECT_EQ(noStrings.map.toInt(), 1);
    // A missing key leaves the column null and does not become 0, which would read as a real
    // requirement.
    EXPECT_TRUE(noStrings.reqrd.isNull());

    const Row& raid = got[3];
    EXPECT_EQ(raid.file, file("RAID.MIS"));
    EXPECT_EQ(raid.title, QStringLiteral("Dawn Raid"));
    EXPECT_EQ(raid.time, QStringLiteral("10:00"));
    EXPECT_EQ(raid.map.toInt(), 1);  // the map's name in another case

    const Row& cut = got[1];
    EXPECT_EQ(cut.file, file("cut.mis"));
    EXPECT_EQ(cut.title, QStringLiteral("Cut Short"));
    // The unfinished line still counts with the text it has.
    EXPECT_EQ(cut.objective, QStringLiteral("Objective"));
    EXPECT_TRUE(cut.type.isEmpty());
    EXPECT_TRUE(cut.date.isEmpty());

    // The files left out are counted and named once the scan is over.
    ASSERT_FALSE(t.messages->asked.empty());
    // The question before the scan is recorded as well, so the report has to be taken from the end
    // of the list.
    const test::AskedMessage& told = t.messages->asked.back();
    EXPECT_EQ(told.title, QStringLiteral("Mission Summaries"));
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("%1 mission files could not be read").arg(unreadable)))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("lost.mis")));

    // One progress mark per mission file, in red, then an empty line; the message window around it.
    const int files = 5 + unreadable - 1;
    const auto& lines = t.status->lines;
    ASSERT_EQ(int(lines.size()), files + 1);
    for (int i = 0; i < files; ++i) {
        // Each status line is one character longer than the one before, so after the third file it
        // has three marks. Files that cannot be read move it on too.
        EXPECT_EQ(lines[std::size_t(i)].text.size(), i + 1);
        EXPECT_EQ(lines[std::size_t(i)].colour, kRed);
    }
    EXPECT_TRUE(lines.back().text.isEmpty());
    EXPECT_EQ(lines.back().colour, kButtonText);
    EXPECT_EQ(t.messageScreen->events,
              QStringList({QStringLiteral("show:Loading Mission Details"), QStringLiteral("process"),
                           QStringLiteral("hide")}));
    EXPECT_TRUE(t.app.vars.gSummariesLoaded);
    EXPECT_EQ(browserShown, 1);
}

// A folder of more missions than the line has marks: the line grows by one mark per file until
// it is full, then stays as it is, however many files follow.
TEST_F(SummaryScan, TheProgressLineStopsGrowingWhenFull)
{
    const int files = kMostProgressMarks + 3;
    for (int n = 0; n < files; ++n)
        write(QStringLiteral("M%1.mis").arg(n, 4, 10, QLatin1Char('0')), Mission("1", "Map1Bob", "Mission"));
    ASSERT_TRUE(LoadMissionSummaries(t.app));
    EXPECT_EQ(rowCount(), files);
    const auto& lines = t.status->lines;
    ASSERT_EQ(int(lines.size()), files + 1);
    for (int i = 0; i < files; ++i)
        ASSERT_EQ(lines[std::size_t(i)].text.size(), std::min(i + 1, kMostProgressMarks)) << "file " << i;
    EXPECT_TRUE(lines.back().text.isEmpty());
}

TEST_F(SummaryScan, TheQuestionNamesWhatIsThereAndNoChangesNothing)
{
    write(QStringLiteral("Channel.mis"), Mission("2", "Map2BfE", "Channel Sweep"));
    // Used for the first question only; the two loads further down fall back to Yes.
    t.messages->answers = {MsgAnswer::No};
    EXPECT_FALSE(LoadMissionSummaries(t.app));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Reload Mission Summaries?"));
    EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Question);
    EXPECT_EQ(rows()[0].title, QStringLiteral("Old row"));
    // The No takes effect before the progress window is shown, so nothing has to be hidden again.
    EXPECT_TRUE(t.messageScreen->events.isEmpty());
    EXPECT_EQ(browserShown, 0);

    // Scanning twice replaces the rows rather than adding to them.
    ASSERT_TRUE(LoadMissionSummaries(t.app));
    ASSERT_TRUE(LoadMissionSummaries(t.app));
    // One file scanned twice still gives one row, and the old row from the fixture has gone with
    // the first scan.
    EXPECT_EQ(rowCount(), 1);

    // With the table empty there is nothing to replace, so the question changes from "Reload" to
    // "Load".
    ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM tblMissions"));
    t.messages->asked.clear();
    t.messages->answers = {MsgAnswer::No};
    EXPECT_FALSE(LoadMissionSummaries(t.app));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Load Mission Summaries?"));
    EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral("Do you want to load the summary data?")));
}

TEST_F(SummaryScan, AnEmptyFolderEmptiesTheTableAndTheViewCommandGoesOff)
{
    // Switched on beforehand, so that finding it off afterwards proves the scan did it.
    // ScanMissionSummaries is called directly here and in the next test, which leaves out the
    // question.
    t.app.menus(QStringLiteral("mnuMissions")).setEnabled(true);
    ScanMissionSummaries(t.app);
    EXPECT_EQ(rowCount(), 0);
    // A scan that finds no files is still a completed one, so the missions window is asked for
    // even though the table is now empty.
    EXPECT_EQ(browserShown, 1);
    EXPECT_FALSE(t.app.vars.gSummariesLoaded);
    EXPECT_FALSE(t.app.menus(QStringLiteral("mnuMissions")).enabled());

    write(QStringLiteral("Channel.mis"), Mission("2", "Map2BfE", "Channel Sweep"));
    ScanMissionSummaries(t.app);
    // A later scan that stores a row turns both the flag and the menu command back on.
    EXPECT_TRUE(t.app.vars.gSummariesLoaded);
    EXPECT_TRUE(t.app.menus(QStringLiteral("mnuMissions")).enabled());
}

TEST_F(SummaryScan, AnUnknownMapStopsTheScanKeepingTheRowsBeforeIt)
{
    write(QStringLiteral("a.mis"), Mission("2", "Map2BfE", "First"));
    // Has no record in Maps. The neighbours are named so that one is scanned before it and one
    // after.
    write(QStringLiteral("b.mis"), Mission("2", "Map9Xyz", "Unknown map"));
    write(QStringLiteral("c.mis"), Mission("2", "Map2BfE", "Never read"));
    // Switched off first, so the later check shows that even a scan that broke off updates the
    // command.
    t.app.menus(QStringLiteral("mnuMissions")).setEnabled(false);

    ScanMissionSummaries(t.app);

    const std::vector<Row> got = rows();
    // The row of a.mis stays, b.mis adds none, and c.mis is not reached. The old row is gone as
    // well, as the table was emptied before the first file was stored.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].title, QStringLiteral("First"));
    const test::AskedMessage& told = t.messages->asked.back();
    EXPECT_EQ(told.title, QStringLiteral("Mission Summary Load Error"));
    EXPECT_EQ(told.icon, MsgIcon::Exclamation);
    // The message quotes the map name as the mission file spells it, and "last loaded" names the
    // file at which the scan stopped, not the last one stored.
    EXPECT_EQ(told.text, QStringLiteral("An error occurred trying to load Mission Summaries from files.\n"
                                        "[The map \"Map9Xyz\" is not one of the catalogue's maps.]\n"
                                        "Last File loaded [b.mis]"));
    EXPECT_EQ(browserShown, 0);
    // What the table holds decides, not how the scan ended.
    EXPECT_TRUE(t.app.vars.gSummariesLoaded);
    EXPECT_TRUE(t.app.menus(QStringLiteral("mnuMissions")).enabled());
    EXPECT_EQ(t.messageScreen->events.back(), QStringLiteral("hide"));
    EXPECT_TRUE(t.status->last().text.isEmpty());
    // The catalogue goes on working.
    EXPECT_EQ(ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM tblMissions")), 1);
}

TEST_F(SummaryScan, FailuresBeforeTheScanAreReportedAndTheSessionGoesOn)
{
    // No missions folder: the table keeps what it holds.
    t.app.vars.gCFSFolder = game.filePath(QStringLiteral("elsewhere")) + QLatin1Char('/');
    EXPECT_FALSE(LoadMissionSummaries(t.app));
    EXPECT_EQ(t.messages->asked.back().title, QStringLiteral("Mission Summary Load Error"));
    EXPECT_TRUE(t.messages->asked.back().text.startsWith(QStringLiteral("The game's missions folder was not found")));
    // The folder is looked for before the table is emptied; in the other order a wrong setting
    // would cost the user the stored summaries.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(t.messageScreen->events.isEmpty());

    // A catalogue without the table: the check reports it and nothing ends.
    t.app.vars.gCFSFolder = game.path() + QLatin1Char('/');
    // The folder setting is valid again at this point, so the missing table is the one thing left
    // to fail.
    ExecuteStatement(t.app.db, QStringLiteral("DROP TABLE tblMissions"));
    t.messages->asked.clear();
    EXPECT_FALSE(LoadMissionSummaries(t.app));
    // Exactly one message: the user is told about the table and is not asked whether to load into
    // it.
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Missing Table in Database"));
    EXPECT_FALSE(t.app.vars.gSummariesLoaded);
    // The failed check must not close the catalogue, since the rest of the session still depends
    // on it.
    EXPECT_TRUE(t.app.db.isOpen());
}

}  // namespace
}  // namespace plotar
