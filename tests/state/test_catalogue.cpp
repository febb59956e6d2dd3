#include "support/fixturefiles.h"
#include "state/catalogue_fixture.h"

#include "state/catalogue.h"
#include "state/cataloguetransaction.h"
#include "support/readonlyfolder.h"
#include "support/recorders.h"
#include "support/sqlfixture.h"

#include <QFileInfo>

#include <functional>

using namespace plotar;
using plotar::test::FixtureCatalogue;
using plotar::test::ReadFile;
using plotar::test::TestApp;

namespace {

// Builds the start of an Access file: the bytes 00 01 00 00, then the mark from offset 4, then
// zeros. Only the mark differs between the two Access cases.
QByteArray AccessHeader(const char* mark)
{
    QByteArray b(4, '\0');
    b[1] = 1;
    b += mark;
    // Added as a QByteArray with a length, since a plain C string would end at its first zero byte
    // and add nothing.
    b += QByteArray(200, '\0');
    return b;
}

// Turns a control's rows into plain pairs, so one comparison covers the texts, the data, the
// number of rows and their order.
std::vector<std::pair<QString, std::int32_t>> Rows(const ItemList& list)
{
    std::vector<std::pair<QString, std::int32_t>> out;
    for (const ListRow& r : list.rows())
        out.emplace_back(r.text, r.datum);
    return out;
}

// Reads the first column of the first row as a number, so it suits statements that yield one row,
// such as a Count(*) or a NextID view. The snapshot ends with the function and leaves no recordset
// open.
qlonglong Count(App& app, const QString& sql, const QVariantList& values = {})
{
    Snapshot rs(app.db, sql, values);
    rs.first();
    return rs.value(0).toLongLong();
}

// Takes in hidden and system files so that a journal or lock file beside the catalogue is noticed,
// and sorts by name so that two listings can be compared directly.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Makes one kind of file per case, opens it, and checks the result, the message shown, whether the
// connection stays open, and that the file keeps its size.
TEST(Catalogue, OpenReportsEachKindOfFileItsOwnWay)
{
    struct Case {
        const char* name;
        // Gets a path in a new, empty folder; the case for a missing file puts nothing there.
        std::function<void(const QString& path)> make;
        CatalogueOpen expected;
        QString title;     // of the message; empty when none is shown
        QString mentions;  // a part of the message's text
    };
    FixtureCatalogue good;
    const QString schema = plotar::test::ReadText(plotar::test::SourceFile(QStringLiteral("data/catalogue/schema.sql")));
    // The damaged file starts with SQLite's 16-byte signature, given with its length so that the
    // closing zero byte is kept, and goes on with 4080 bytes of 7F, 4096 in all. The signature
    // makes it a SQLite file by its look, so it is reported as unreadable and not as something
    // else. An empty file has no signature and counts as not SQLite, although SQLite itself would
    // take it for a new database.
    const std::vector<Case> cases = {
        {"catalogue", [&](const QString& p) { QFile::copy(good.path, p); }, CatalogueOpen::Opened, {}, {}},
        {"missing", [](const QString&) {}, CatalogueOpen::Missing, QStringLiteral("Catalogue Not Found"),
         QStringLiteral("not found")},
        {"folder", [](const QString& p) { QDir().mkpath(p); }, CatalogueOpen::Folder,
         QStringLiteral("Catalogue Not Found"), QStringLiteral("names a folder, not a file")},
        {"jet", [](const QString& p) { test::WriteFile(p, AccessHeader("Standard Jet DB")); }, CatalogueOpen::AccessFile,
         QStringLiteral("Catalogue in Access Format"), QStringLiteral("Microsoft Access")},
        {"ace", [](const QString& p) { test::WriteFile(p, AccessHeader("Standard ACE DB")); }, CatalogueOpen::AccessFile,
         QStringLiteral("Catalogue in Access Format"), QStringLiteral("Microsoft Access")},
        {"text", [](const QString& p) { test::WriteFile(p, "Title,Map\nRaid,Map1Bob\n"); }, CatalogueOpen::NotSqlite,
         QStringLiteral("Not a Catalogue Database"), QStringLiteral("not a SQLite database")},
        {"empty", [](const QString& p) { test::WriteFile(p, QByteArray()); }, CatalogueOpen::NotSqlite,
         QStringLiteral("Not a Catalogue Database"), QStringLiteral("not a SQLite database")},
        {"damaged",
         [](const QString& p) { test::WriteFile(p, QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f')); },
         CatalogueOpen::Unreadable, QStringLiteral("Catalogue Database Error"), QStringLiteral("Unable to read")},
        {"no summaries",
         [&](const QString& p) {
             plotar::test::RunScript(p, schema);
             // Dropping the table from a complete schema leaves a sound SQLite file that lacks
             // nothing else, so the missing table alone decides the result.
             plotar::test::RunScript(p, QStringLiteral("DROP TABLE tblMissions;"));
         },
         CatalogueOpen::NoMissionTable, QStringLiteral("Missing Table in Database"),
         QStringLiteral("Unable to open [tblMissions] table in database. Current database is:\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("CFS Missions.mdb"));
        c.make(path);
        // -1 stands for no file and differs from the 0 of an empty one. SQLite can create a
        // missing file on opening, and that would turn -1 into 0 or more.
        const qint64 sizeBefore = QFileInfo(path).exists() ? QFileInfo(path).size() : -1;
        TestApp t;
        EXPECT_EQ(OpenDatabase(t.app, path), c.expected);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(t.messages->asked.empty());
        } else {
            // Stops here on a wrong count, because the lines below read asked[0].
            ASSERT_EQ(t.messages->asked.size(), 1u);
            EXPECT_EQ(t.messages->asked[0].title, c.title);
            EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Critical);
            EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::Ok);
            EXPECT_TRUE(t.messages->asked[0].text.contains(c.mentions)) << t.messages->asked[0].text.toStdString();
        }
        // A catalogue without the mission table is reported but stays connected; the other
        // failures leave no connection.
        const bool staysOpen = c.expected == CatalogueOpen::Opened || c.expected == CatalogueOpen::NoMissionTable;
        EXPECT_EQ(t.app.db.isOpen(), staysOpen);
        // Opening never makes or changes a file.
        const qint64 sizeAfter = QFileInfo(path).exists() ? QFileInfo(path).size() : -1;
        EXPECT_EQ(sizeAfter, sizeBefore);
    }
}

// In a URI, # starts the fragment, ? starts the query and % starts an escape. A path put into one
// unescaped would be cut at the # and name another file, so this folder name holds all three.
TEST(Catalogue, OpensAPathWithCharactersThatMeanSomethingInAUri)
{
    FixtureCatalogue cat;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Plotar #2 ?100%")));
    const QString path = dir.filePath(QStringLiteral("Plotar #2 ?100%/CFS Missions.mdb"));
    ASSERT_TRUE(QFile::copy(cat.path, path));
    TestApp t;
    EXPECT_EQ(OpenDatabase(t.app, path), CatalogueOpen::Opened);
    EXPECT_EQ(t.app.db.path(), path);
    // Reading a table of the schema shows that the copied catalogue was opened and not some new,
    // empty database.
    EXPECT_EQ(Count(t.app, QStringLiteral("SELECT Count(*) FROM Maps")), 0);
}

TEST(Catalogue, FillListFromSqlGivesEachRowItsTextAndDatum)
{
    FixtureCatalogue cat(QStringLiteral(
        "INSERT INTO GrndNames (ID, LayoutName, GUType) VALUES (7, 'Docks', 1), (3, 'Airfield A', 2), (5, 'Bridge', 1);"
        "INSERT INTO Stationary (FullName, UnitType, StationaryName) VALUES ('Barn', 4060, 'barn');"));
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    ListBox list(QStringLiteral("lstGrnUnits"));
    ComboBox combo(QStringLiteral("cmbAirfieldLayout"));
    // This row must be gone after the first fill, which shows that filling replaces the rows and
    // does not add to them.
    list.addItem(QStringLiteral("left over"), 99);

    // The first column becomes the text and the second the datum. Type 1 leaves out Airfield A,
    // and the order by name puts Bridge (5) before Docks (7), although Docks was inserted first.
    FillListFromSQL(t.app, list, QStringLiteral("SELECT LayoutName,ID FROM GrndNames WHERE GUType=? ORDER BY LayoutName;"),
                    {1});
    EXPECT_EQ(Rows(list), (std::vector<std::pair<QString, std::int32_t>>{{QStringLiteral("Bridge"), 5},
                                                                          {QStringLiteral("Docks"), 7}}));
    FillListFromSQL(t.app, combo, QStringLiteral("SELECT LayoutName,ID FROM GrndNames ORDER BY ID DESC"));
    EXPECT_EQ(Rows(combo), (std::vector<std::pair<QString, std::int32_t>>{
                               {QStringLiteral("Docks"), 7}, {QStringLiteral("Bridge"), 5}, {QStringLiteral("Airfield A"), 3}}));

    // A statement without rows leaves the control empty.
    FillListFromSQL(t.app, list, QStringLiteral("SELECT LayoutName,ID FROM GrndNames WHERE GUType=?"), {9});
    EXPECT_EQ(list.count(), 0);

    // NULLs keep their row, so positions stay aligned with the statement's rows.
    FillListFromSQL(t.app, list, QStringLiteral("SELECT NULL, NULL UNION ALL SELECT FullName, UnitType FROM Stationary"));
    // A NULL text reads as an empty string and a NULL datum as 0.
    EXPECT_EQ(Rows(list), (std::vector<std::pair<QString, std::int32_t>>{{QString(), 0}, {QStringLiteral("Barn"), 4060}}));
    EXPECT_FALSE(t.app.db.recordsetOpen());
}

TEST(Catalogue, FailedStatementsReachTheCallerAndCloseTheRecordset)
{
    FixtureCatalogue cat;
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    ListBox list(QStringLiteral("lst"));
    // The error passes through to the caller, yet the recordset must be closed on the way out, as
    // checked below.
    EXPECT_THROW(FillListFromSQL(t.app, list, QStringLiteral("SELECT Name,RwyID FROM NoSuchTable")), CatalogueError);
    EXPECT_THROW(ExecuteStatement(t.app.db, QStringLiteral("INSERT INTO GrndNames (ID) VALUES (?)"), {10000}),
                 CatalogueError);  // layout ids stay below 10000
    EXPECT_FALSE(t.app.db.recordsetOpen());

    CloseDatabase(t.app);
    CloseDatabase(t.app);  // closing twice is harmless
    EXPECT_FALSE(t.app.db.isOpen());
    // Without a connection even a statement that needs no table throws, so a caller gets the same
    // error type as for a failed one.
    EXPECT_THROW(FillListFromSQL(t.app, list, QStringLiteral("SELECT 1, 2")), CatalogueError);
}

// Opens a complete catalogue, changes its mission table, and checks the result together with
// gSummariesLoaded and the message. Only a table with rows may leave the flag set, and only a
// failed read shows a message.
TEST(Catalogue, CheckMissionTable)
{
    struct Case {
        const char* name;
        QString change;  // run on the open catalogue first
        MissionTableCheck expected;
    };
    const std::vector<Case> cases = {
        {"empty", QString(), MissionTableCheck::Empty},
        {"rows", QStringLiteral("INSERT INTO tblMissions (Title, Allegiance, Filename) VALUES ('Raid', 1, 'raid.mis')"),
         MissionTableCheck::HasRows},
        {"missing", QStringLiteral("DROP TABLE tblMissions"), MissionTableCheck::Failed},
        // Still named in the schema, but reading it fails.
        {"unreadable",
         QStringLiteral("DROP TABLE tblMissions; CREATE TABLE Gone (x); CREATE VIEW tblMissions AS SELECT x FROM Gone;"
                        "DROP TABLE Gone;"),
         MissionTableCheck::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureCatalogue cat;
        TestApp t;
        t.app.vars.gDBPath = cat.path;
        // Starts as true so that the empty and failed cases have to clear it; from false they
        // would pass without doing so.
        t.app.vars.gSummariesLoaded = true;
        // The change comes after opening, so a missing table is met by CheckMissionTable and not
        // already by OpenDatabase, which would add a message of its own.
        ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
        for (const QString& statement : SplitSqlScript(c.change))
            ExecuteStatement(t.app.db, statement);

        EXPECT_EQ(CheckMissionTable(t.app), c.expected);
        EXPECT_EQ(t.app.vars.gSummariesLoaded, c.expected == MissionTableCheck::HasRows);
        const bool failed = c.expected == MissionTableCheck::Failed;
        ASSERT_EQ(t.messages->asked.size(), failed ? 1u : 0u);
        if (failed) {
            const auto& m = t.messages->asked[0];
            EXPECT_EQ(m.title, QStringLiteral("Missing Table in Database"));
            // The path is shown with the platform's separators, which are backslashes on Windows,
            // while cat.path holds forward slashes.
            EXPECT_EQ(m.text, QStringLiteral("Unable to open [tblMissions] table in database. Current database is:\n")
                                  + QDir::toNativeSeparators(cat.path)
                                  + QStringLiteral("\nPlease confirm that no other version of [CFS Missions.mdb] "
                                                   "exists on your system"));
            EXPECT_EQ(m.icon, MsgIcon::Critical);
        }
        // The failure is reported, not fatal: the catalogue stays usable.
        EXPECT_TRUE(t.app.db.isOpen());
        EXPECT_EQ(Count(t.app, QStringLiteral("SELECT Count(*) FROM Aircraft")), 0);
    }
}

// The name holds an apostrophe, double quotes and brackets. Put straight into the SQL, the
// apostrophe would end the text early; as a bound value it is stored, searched for and read back
// unchanged.
TEST(Catalogue, TextsWithQuotesAreStoredAndFoundUnchanged)
{
    FixtureCatalogue cat;
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    const QString name = QStringLiteral("Unnamed Layout1 in file [O'Brien's \"Field\"]");
    ExecuteStatement(t.app.db, QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) "
                                              "VALUES (?, ?, 0, 0, 1)"),
                     {4, name});
    Snapshot rs(t.app.db, QStringLiteral("SELECT ID, LayoutName FROM GrndNames WHERE LayoutName=?"), {name});
    rs.first();
    EXPECT_EQ(rs.value(0).toInt(), 4);
    EXPECT_EQ(rs.value(1).toString(), name);
}

TEST(Catalogue, NextIdViews)
{
    struct Case {
        const char* name;
        QString rows;
        int nextLayout;
        int nextAircraft;
    };
    // The next id is the highest one in use plus 1, and gaps are not filled: layouts 2 and 7 give
    // 8, aircraft 3 and 209 give 210, and an empty table gives 1. For layouts the unit rows count
    // too, so layout 2 with a stray unit under 12 gives 13.
    const std::vector<Case> cases = {
        {"empty", QString(), 1, 1},
        {"layouts and aircraft",
         QStringLiteral("INSERT INTO GrndNames (ID, LayoutName) VALUES (2, 'a'), (7, 'b');"
                        "INSERT INTO Aircraft (AcID, ShortName) VALUES (3, 'x'), (209, 'y');"),
         8, 210},
        // Unit rows left under an id no layout holds keep that id from being handed out again.
        {"stray units", QStringLiteral("INSERT INTO GrndNames (ID, LayoutName) VALUES (2, 'a');"
                                       "INSERT INTO GrndTypes (ID, UnitType) VALUES (12, 4000);"),
         13, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureCatalogue cat(c.rows);
        TestApp t;
        ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
        EXPECT_EQ(Count(t.app, QStringLiteral("SELECT NextID FROM qryNextGuID")), c.nextLayout);
        EXPECT_EQ(Count(t.app, QStringLiteral("SELECT NextID FROM qryNextAcID")), c.nextAircraft);
    }
}

TEST(Catalogue, DeletingALayoutRemovesItsUnits)
{
    FixtureCatalogue cat(QStringLiteral(
        "INSERT INTO GrndNames (ID, LayoutName, UnitTotal) VALUES (1, 'Keep', 4000), (2, 'Drop', 8061);"
        "INSERT INTO GrndTypes (ID, UnitType) VALUES (1, 4000), (2, 4000), (2, 4061);"));
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    // The result counts the one layout row and not the two units that go with it.
    EXPECT_EQ(ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM GrndNames WHERE ID=?"), {2}), 1);
    EXPECT_EQ(Count(t.app, QStringLiteral("SELECT Count(*) FROM GrndTypes WHERE ID=?"), {2}), 0);
    EXPECT_EQ(Count(t.app, QStringLiteral("SELECT Count(*) FROM GrndTypes WHERE ID=?"), {1}), 1);

    // A new layout under the freed id starts without units.
    EXPECT_EQ(Count(t.app, QStringLiteral("SELECT NextID FROM qryNextGuID")), 2);
    ExecuteStatement(t.app.db, QStringLiteral("INSERT INTO GrndNames (ID, LayoutName) VALUES (2, 'New')"));
    EXPECT_EQ(Count(t.app, QStringLiteral("SELECT Count(*) FROM qryGroundUnitDetails WHERE ID=?"), {2}), 0);
}

TEST(Catalogue, RowsInsertedWithoutAValueTakeTheDefaults)
{
    FixtureCatalogue cat(QStringLiteral("INSERT INTO GrndNames (ID, LayoutName) VALUES (1, 'L');"
                                        "INSERT INTO Stationary (FullName, UnitType, StationaryName) VALUES ('Barn', 4060, 'barn');"));
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    // As the mission reader and the layout editor insert units.
    ExecuteStatement(t.app.db, QStringLiteral("INSERT INTO GrndTypes (ID,UnitType,Points,XOffset,YOffset) VALUES (?,?,?,?,?)"),
                     {1, 4060, 1, 0.25, -0.5});
    // Leaves out Points as well, so this second row shows its default of 0 against the 1 given
    // above. Both rows leave out Heading and DamageID.
    ExecuteStatement(t.app.db, QStringLiteral("INSERT INTO GrndTypes (ID,UnitType,XOffset,YOffset) VALUES (?,?,?,?)"),
                     {1, 4060, 0.0, 0.0});
    // Ordering by UnitKey puts the rows in the order they were inserted, which the checks below
    // rely on.
    Snapshot rs(t.app.db,
                QStringLiteral("SELECT Points, Heading, DamageID, Damage, FullName, IsDefault FROM qryGroundUnitDetails "
                               "JOIN GrndNames USING (ID) WHERE ID=? ORDER BY UnitKey"),
                {1});
    rs.first();
    EXPECT_EQ(rs.value(0).toInt(), 1);
    EXPECT_EQ(rs.value(1).toDouble(), 0.0);
    EXPECT_EQ(rs.value(2).toInt(), 0);
    // The unit keeps its row although no damage name matches its DamageID; the name just reads as
    // empty.
    EXPECT_EQ(rs.value(3).toString(), QString());  // no damage names in this fixture
    EXPECT_EQ(rs.value(4).toString(), QStringLiteral("Barn"));
    EXPECT_EQ(rs.value(5).toInt(), 0);
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value(0).toInt(), 0);
}

// Offsets are stored in kilometres, and the views add them converted as Expr1 and Expr2. The
// stored 0.25 becomes 0.25 * 1000 = 250 metres or 0.25 * 3280.8 = 820.2 feet, and -0.1 becomes
// -100 metres or -328.08 feet.
TEST(Catalogue, OffsetViewsShowMetresOrFeet)
{
    FixtureCatalogue cat(QStringLiteral(
        "INSERT INTO GrndNames (ID, LayoutName, IsDefault) VALUES (3, 'L', 1);"
        "INSERT INTO Stationary (FullName, UnitType, StationaryName) VALUES ('Barn', 4060, 'barn');"
        "INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset) VALUES (3, 4060, 0.25, -0.1);"));
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    for (const auto& [view, factor] : {std::pair{QStringLiteral("qryGUOffsetsMetric"), 1000.0},
                                       std::pair{QStringLiteral("qryGUOffsetsImp"), 3280.8}}) {
        SCOPED_TRACE(view.toStdString());
        // A view's name cannot be a bound value, so it is joined into the statement from the fixed
        // list above; the id is bound.
        Snapshot rs(t.app.db, QStringLiteral("select [ID],[FullName],[XOffset],[YOffset],[Expr1],[Expr2],[IsDefault] from [")
                                  + view + QStringLiteral("] where [ID]=? ORDER BY Fullname"),
                    {3});
        rs.first();
        EXPECT_EQ(rs.value(1).toString(), QStringLiteral("Barn"));
        EXPECT_DOUBLE_EQ(rs.value(4).toDouble(), 0.25 * factor);
        EXPECT_DOUBLE_EQ(rs.value(5).toDouble(), -0.1 * factor);
        EXPECT_EQ(rs.value(6).toInt(), 1);
    }
}

// Qt keeps connections in one table for the whole process, by name, and adding a second under the
// same name replaces the first. Two applications on one file therefore need different names.
TEST(Catalogue, EachApplicationHasItsOwnConnection)
{
    FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'Spitfire1');"));
    QString firstName;
    {
        TestApp a;
        TestApp b;
        ASSERT_EQ(OpenDatabase(a.app, cat.path), CatalogueOpen::Opened);
        ASSERT_EQ(OpenDatabase(b.app, cat.path), CatalogueOpen::Opened);
        EXPECT_NE(a.app.db.connectionName(), b.app.db.connectionName());
        firstName = a.app.db.connectionName();
        // Closing the first application's catalogue must leave the second able to read.
        CloseDatabase(a.app);
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT Count(*) FROM Aircraft")), 1);
    }
    // The application's end closes its connection.
    EXPECT_FALSE(QSqlDatabase::contains(firstName));
}

// Both snapshots use the same SQL text with different values. If they shared one prepared query,
// the inner lookup would bind 2 over the outer 1, and the outer would no longer give "a". The
// outer row is therefore read only after the inner snapshot has ended.
TEST(Catalogue, ALookupInsideALookupOfTheSameStatementReadsItsOwnRows)
{
    FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'a'), (2, 'b');"));
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    const QString sql = QStringLiteral("SELECT ShortName FROM Aircraft WHERE AcID=?");
    Snapshot outer(t.app.db, sql, {1});
    {
        Snapshot inner(t.app.db, sql, {2});
        inner.first();
        EXPECT_EQ(inner.value(0).toString(), QStringLiteral("b"));
    }
    outer.first();
    EXPECT_EQ(outer.value(0).toString(), QStringLiteral("a"));
    // The outer snapshot is still alive, so the end of the inner one must not mark the recordset
    // as closed.
    EXPECT_TRUE(t.app.db.recordsetOpen());
}

// Opening and reading a catalogue change nothing in it nor beside it: it keeps its own journal
// mode, so a copy taken while the program runs holds every committed change.
TEST(Catalogue, OpeningAndReadingLeaveTheFileAsItIs)
{
    // A rollback journal, the default, and a write-ahead log, which a file keeps once it has one.
    for (const char* mode : {"delete", "wal"}) {
        SCOPED_TRACE(mode);
        FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'Spitfire1');"));
        // Sets the mode before the bytes are recorded, since switching to a write-ahead log
        // changes the file's header.
        plotar::test::WriteSqlFile(cat.path, {QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(mode))});
        const QByteArray before = ReadFile(cat.path);
        const QStringList files = Entries(cat.dir.path());
        {
            // This block ends the application before the file and folder are compared again, so
            // its connection can no longer hold log files there.
            TestApp t;
            ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
            EXPECT_FALSE(t.app.db.readOnly());
            {
                // Asks through the application's own connection, which would show a mode switched
                // on opening.
                Snapshot rs(t.app.db, QStringLiteral("PRAGMA journal_mode"));
                rs.first();
                EXPECT_EQ(rs.value(0).toString(), QLatin1String(mode));
            }
            ListBox list(QStringLiteral("lst"));
            FillListFromSQL(t.app, list, QStringLiteral("SELECT ShortName, AcID FROM Aircraft"));
            EXPECT_EQ(list.count(), 1);
            EXPECT_EQ(CheckMissionTable(t.app), MissionTableCheck::Empty);
            // While a catalogue in wal mode is open, SQLite keeps a log and a shared-memory file
            // beside it, so the listing can match only in the other mode. The last connection to
            // close removes them, and the listing after the block is compared for both modes.
            if (QLatin1String(mode) != QLatin1String("wal")) {
                EXPECT_EQ(Entries(cat.dir.path()), files);  // no log or shared-memory file meanwhile
            }
            CloseDatabase(t.app);
        }
        EXPECT_EQ(ReadFile(cat.path), before);
        EXPECT_EQ(Entries(cat.dir.path()), files);
    }
}

// A catalogue the user cannot write, in an installation folder say, opens for reading only and
// refuses every write with one plain reason; nothing in the folder changes.
TEST(CatalogueDeathTest, ACatalogueTheUserCannotWriteOpensForReadingOnly)
{
    // With the folder read-only too, no journal can be made beside the catalogue. With only the
    // file read-only the folder still accepts new files, and the catalogue must open for reading
    // only all the same.
    for (const auto scope : {test::ReadOnlyFolder::FilesAndFolder, test::ReadOnlyFolder::FilesOnly}) {
        SCOPED_TRACE(scope == test::ReadOnlyFolder::FilesOnly ? "read-only file" : "read-only folder");
        FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'Spitfire1');"));
        const QByteArray before = ReadFile(cat.path);
        test::ReadOnlyFolder folder(cat.dir.path(), scope);
        const QStringList files = folder.entries();
        // The body reports by its returned text, which names what went wrong and is empty when
        // nothing did.
        test::ExpectWithoutWriteAccess([&] {
            QStringList wrong;
            TestApp t;
            // Returns at once, because the checks that follow need an open catalogue.
            if (OpenDatabase(t.app, cat.path) != CatalogueOpen::Opened || !t.messages->asked.empty())
                return QStringLiteral("did not open without a message");
            if (!t.app.db.readOnly())
                wrong << QStringLiteral("not open for reading only");
            ListBox list(QStringLiteral("lst"));
            FillListFromSQL(t.app, list, QStringLiteral("SELECT ShortName, AcID FROM Aircraft"));
            if (list.count() != 1)
                wrong << QStringLiteral("the aircraft were not read");
            try {
                ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM Aircraft WHERE AcID=?"), {1});
                // Reached only if the delete did not throw.
                wrong << QStringLiteral("a write went through");
            } catch (const CatalogueError& e) {
                // The reason must be exactly the program's own text, so an SQLite error passed on
                // as it is counts as wrong.
                if (QString::fromUtf8(e.what()) != QLatin1String(kReadOnlyCatalogue))
                    wrong << QStringLiteral("the write failed with: ") + QString::fromUtf8(e.what());
            }
            CloseDatabase(t.app);
            return wrong.join(QStringLiteral("; "));
        });
        EXPECT_EQ(ReadFile(cat.path), before);
        EXPECT_EQ(folder.entries(), files);
    }
}

// An index that has lost its entries answers look-ups wrongly without an error, so the open checks
// the whole file: the user is told which file and what is wrong, and nothing more is written into it.
TEST(Catalogue, ADamagedCatalogueIsNamedAndOpenedForReadingOnly)
{
    FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'Spitfire1');"
                                        "INSERT INTO GrndNames (ID, LayoutName, UnitTotal) VALUES (7, 'Farm', 4001);"
                                        "INSERT INTO GrndTypes (ID, UnitType) VALUES (7, 4001);"));
    test::EmptyUnitTypeIndex(cat.path);
    const QByteArray before = ReadFile(cat.path);
    {
        TestApp t;
        ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
        ASSERT_EQ(t.messages->asked.size(), 1u);
        const auto& told = t.messages->asked[0];
        EXPECT_EQ(told.title, QStringLiteral("Catalogue Database Damaged"));
        EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(cat.path))) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QStringLiteral("missing from index GrndTypesByType"))) << told.text.toStdString();
        EXPECT_EQ(told.text, DamagedCatalogueText(t.app.db));
        EXPECT_TRUE(t.app.db.damaged());
        EXPECT_TRUE(t.app.db.readOnly());

        // Reading goes on; every write is refused with the reason.
        EXPECT_EQ(Count(t.app, QStringLiteral("SELECT Count(*) FROM Aircraft")), 1);
        try {
            ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM Aircraft WHERE AcID=?"), {1});
            ADD_FAILURE() << "a write went through";
        } catch (const CatalogueError& e) {
            EXPECT_STREQ(e.what(), kDamagedCatalogue);
        }
        // Even past the check: the connection itself cannot write.
        QSqlQuery raw(t.app.db.gDB());
        EXPECT_FALSE(raw.exec(QStringLiteral("DELETE FROM Aircraft")));

        t.messages->asked.clear();
        EXPECT_TRUE(RefuseDamagedCatalogue(t.app));
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].text, DamagedCatalogueText(t.app.db));
        CloseDatabase(t.app);
        EXPECT_FALSE(t.app.db.damaged());
    }
    EXPECT_EQ(ReadFile(cat.path), before);

    // A sound file is neither reported nor refused.
    FixtureCatalogue sound;
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, sound.path), CatalogueOpen::Opened);
    EXPECT_FALSE(t.app.db.damaged());
    EXPECT_FALSE(t.app.db.readOnly());
    EXPECT_FALSE(RefuseDamagedCatalogue(t.app));
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST(Catalogue, ACatalogueLockedByAnotherProgramIsReportedAsLocked)
{
    FixtureCatalogue cat;
    const QString other = QStringLiteral("another-program");
    {
        // A second connection made directly through Qt plays the other program; it is opened first
        // so that it holds the lock when OpenDatabase tries to read.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        db.setDatabaseName(cat.path);
        ASSERT_TRUE(db.open());
        // In rollback-journal mode an exclusive lock keeps every reader out.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        TestApp t;
        EXPECT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Locked);
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Catalogue Database Locked"));
        EXPECT_TRUE(t.messages->asked[0].text.contains(QStringLiteral("is locked by another program")));
        EXPECT_FALSE(t.app.db.isOpen());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    // Qt wants no QSqlDatabase or query to use a connection when it is removed, so db and the
    // application live in the block that ends above.
    QSqlDatabase::removeDatabase(other);
}

// Rows 1 and 2 give their own number as datum. For row 3 the sum is 3 - 3 - 9223372036854775807 -
// 1, the smallest 64-bit integer, which has no positive counterpart, so SQLite's abs raises an
// error. The failure thus comes while rows are being read and not when the statement is prepared.
TEST(Catalogue, AReadThatFailsPartOfTheWayLeavesTheListEmpty)
{
    FixtureCatalogue cat;
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    ListBox list(QStringLiteral("lst"));
    list.addItem(QStringLiteral("left over"), 1);
    // The third row's datum overflows; the first two have been read by then.
    EXPECT_THROW(FillListFromSQL(t.app, list,
                                 QStringLiteral("SELECT 'row' || column1, CASE WHEN column1 > 2 THEN "
                                                "abs(column1 - 3 - 9223372036854775807 - 1) ELSE column1 END "
                                                "FROM (VALUES (1), (2), (3))")),
                 CatalogueError);
    // Neither the old row nor the two rows already read may stay, so a caller that catches the
    // error never shows half a list.
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(t.app.db.recordsetOpen());
}

namespace {

QStringList Names(App& app, const QVariantList& values = {1})
{
    QStringList names;
    Snapshot rs(app.db, QStringLiteral("SELECT ShortName FROM Aircraft WHERE AcID >= ? ORDER BY AcID"), values);
    while (rs.next())
        names << rs.value(0).toString();
    return names;
}

QString FirstName(App& app)
{
    Snapshot rs(app.db, QStringLiteral("SELECT ShortName FROM Aircraft WHERE AcID >= ? ORDER BY AcID"), {1});
    rs.first();
    return rs.value(0).toString();
}

void ChangeThroughAnotherConnection(const QString& path, const QString& sql)
{
    ASSERT_EQ(plotar::test::ExecElsewhere(path, sql), QString());
}

}  // namespace

// Look-ups inside a reading recall the rows the same statement gave before, also in a later
// reading, until anything changes the file: this program's own statements, the catalogue windows'
// models (which write through the connection without ExecuteStatement), or another program.
TEST(Catalogue, ReadingsRecallRowsUntilTheFileChanges)
{
    const QString rename = QStringLiteral("UPDATE Aircraft SET ShortName='z' WHERE AcID=1");
    const struct {
        const char* how;
        std::function<void(App&, const QString&)> change;
    } cases[] = {
        {"through the catalogue", [&](App& app, const QString&) { ExecuteStatement(app.db, rename); }},
        {"through the connection's own queries",
         [&](App& app, const QString&) { ASSERT_TRUE(QSqlQuery(app.db.gDB()).exec(rename)); }},
        {"through another connection",
         [&](App&, const QString& path) { ChangeThroughAnotherConnection(path, rename); }},
        {"in another catalogue opened",
         [&](App& app, const QString& path) {
             const QString copy = path + QStringLiteral(".copy");
             ASSERT_TRUE(QFile::copy(path, copy));
             ChangeThroughAnotherConnection(copy, rename);
             ASSERT_EQ(OpenDatabase(app, copy), CatalogueOpen::Opened);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'a'), (2, 'b');"));
        TestApp t;
        ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
        {
            const CatalogueReading reading(t.app.db);
            EXPECT_EQ(Names(t.app), (QStringList{"a", "b"}));
        }
        c.change(t.app, cat.path);
        const CatalogueReading reading(t.app.db);
        EXPECT_EQ(Names(t.app), (QStringList{"z", "b"}));
        EXPECT_FALSE(t.app.db.recordsetOpen());
    }
}

TEST(Catalogue, AReadingRecallsWhatWasReadAndReadsOnWherePartOfTheRowsWasRead)
{
    FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    {
        const CatalogueReading reading(t.app.db);
        // A look-up that read only the first row leaves the rest to be read when asked for.
        EXPECT_EQ(FirstName(t.app), QStringLiteral("a"));
        EXPECT_EQ(Names(t.app), (QStringList{"a", "b", "c"}));
        EXPECT_EQ(Names(t.app, {2}), (QStringList{"b", "c"}));
        // A write inside the reading is seen by the look-ups after it.
        ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM Aircraft WHERE AcID=2"));
        EXPECT_EQ(Names(t.app), (QStringList{"a", "c"}));
    }
    // Outside a reading nothing is recalled: another program's change shows at once.
    {
        const CatalogueReading reading(t.app.db);
        EXPECT_EQ(Names(t.app), (QStringList{"a", "c"}));
    }
    ChangeThroughAnotherConnection(cat.path, QStringLiteral("DELETE FROM Aircraft WHERE AcID=3"));
    EXPECT_EQ(Names(t.app), QStringList{"a"});
    // Readings nest; the inner one joins the outer one's transaction.
    const CatalogueReading outer(t.app.db);
    {
        const CatalogueReading inner(t.app.db);
        EXPECT_EQ(Names(t.app), QStringList{"a"});
    }
    EXPECT_TRUE(t.app.db.recalling());
}

// A write transaction inside a reading ends the reading's transaction, so that it is not a read
// turned into a write, and takes it up again after. A reading holds its lock until it ends or lets
// go of it.
TEST(Catalogue, AReadingGivesWayToAWriteAndHoldsItsLockUntilItLetsGo)
{
    FixtureCatalogue cat(QStringLiteral("INSERT INTO Aircraft (AcID, ShortName) VALUES (1, 'a'), (2, 'b');"));
    TestApp t;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    const auto otherWrites = [&] {
        return plotar::test::ExecElsewhere(cat.path, QStringLiteral("UPDATE Aircraft SET Family=Family")).isEmpty();
    };
    const CatalogueReading reading(t.app.db);
    EXPECT_EQ(Names(t.app), (QStringList{"a", "b"}));
    {
        CatalogueTransaction write(t.app.db);
        ExecuteStatement(t.app.db, QStringLiteral("UPDATE Aircraft SET ShortName='z' WHERE AcID=2"));
        write.commit();
    }
    EXPECT_TRUE(t.app.db.recalling());
    EXPECT_EQ(Names(t.app), (QStringList{"a", "z"}));
    {
        CatalogueTransaction dropped(t.app.db);
        ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM Aircraft"));
    }
    EXPECT_EQ(Names(t.app), (QStringList{"a", "z"}));
    EXPECT_FALSE(otherWrites());
    t.app.db.releaseReading();
    EXPECT_TRUE(otherWrites());
    EXPECT_EQ(Names(t.app), (QStringList{"a", "z"}));
}
