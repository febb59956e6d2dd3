/*
 * Exercises loading and saving of the options, the recent-file list, the registry lookups answered
 * by the host and the place of the settings store. Each fixture test has its own INI file in a
 * temporary folder and runs from a scratch start folder, because the default paths are built on
 * the current folder and a load may change it. Stored texts are planted in the file, loaded into
 * the application's variables and checked there; saves are checked through a second QSettings on
 * the same file or a second TestApp loading the same store. The numeric locale is process-wide: a
 * load switches it to "C" and a save puts it back.
 */
#include "state/settings.h"

#include "commalocale.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace plotar {
namespace {

// Member order matters here. tmp is declared first and so destroyed last, which means store can
// still flush its file into an existing folder when it goes. app refers into t and must stay below
// it.
struct Settings : ::testing::Test {
    QTemporaryDir tmp;
    test::TestApp t;
    App& app = t.app;
    QString startFolder;
    QString iniPath;
    std::unique_ptr<QSettings> store;

    // The original folder is recorded before the current one changes, and both scratch folders are
    // made before one of them is entered. game/Missions exists so that a load can move into the
    // game folder.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        startFolder = QDir::currentPath();
        iniPath = tmp.filePath(QStringLiteral("Plotar.ini"));
        store = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
        QDir(tmp.path()).mkpath(QStringLiteral("start"));
        QDir(tmp.path()).mkpath(QStringLiteral("game/Missions"));
        QDir::setCurrent(tmp.filePath(QStringLiteral("start")));
    }
    // Leaving the scratch folder has to happen before the members are destroyed, since some
    // platforms refuse to remove a folder that is a process's current one.
    void TearDown() override { QDir::setCurrent(startFolder); }

    // Canonical paths are needed because the temporary folder may lie behind a symbolic link,
    // while QDir::currentPath() can report the resolved path.
    QString gameFolder() const { return QDir(tmp.path()).canonicalPath() + QStringLiteral("/game"); }
    // canonicalPath() returns an empty string for a folder that does not exist, so this is usable
    // only after SetUp has made it.
    QString start() const { return QDir(tmp.filePath(QStringLiteral("start"))).canonicalPath(); }

    // Writes keys of the options section as a hand-edited file would hold them.
    void stored(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // The group is closed again below, because an open group would become a prefix to every
        // key the code under test uses on the same store.
        store->beginGroup(kSettingsSection);
        for (const auto& [key, value] : values)
            store->setValue(QString::fromLatin1(key), QString::fromLatin1(value));
        store->endGroup();
        // Puts the keys into the file now instead of leaving the write to the event loop or the
        // destructor.
        store->sync();
    }
    // Reads through a separate QSettings object and returns the value as text, so tests check the
    // stored spelling, for example "1.25". A missing key and an empty value both come back as an
    // empty string.
    QString read(const char* key)
    {
        QSettings fresh(iniPath, QSettings::IniFormat);
        fresh.beginGroup(kSettingsSection);
        return fresh.value(QString::fromLatin1(key)).toString();
    }
    // Gives the raw bytes, before QSettings interprets them. A file that cannot be opened yields
    // an empty array, so a contains check on it fails.
    QByteArray fileText()
    {
        QFile f(iniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Creates an empty file, parent folders first because QFile does not make them. It returns
    // void because ASSERT_TRUE can only be used in a function that does.
    void touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

// With no keys stored, a load takes its first-run defaults, where most switches start on. The
// host's folder has no closing slash and the variable gets one. The database and map paths lie
// under the start folder although the current folder is the game's by the end, so the start folder
// has to be taken before the load changes it.
TEST_F(Settings, FirstRunTakesTheGameFolderFromTheHost)
{
    t.host->folder = gameFolder();
    t.host->user = QStringLiteral("Ann Example");
    LoadSettings(app, *store);
    const auto& v = app.vars;
    EXPECT_EQ(v.gUserName, QStringLiteral("Ann Example"));
    EXPECT_EQ(v.gCFSFolder, gameFolder() + QLatin1Char('/'));
    EXPECT_EQ(v.gDBPath, start() + QStringLiteral("/Plotar/Plotar Data/CFS Missions.mdb"));
    EXPECT_EQ(v.gMapFolder, start() + QStringLiteral("/Plotar/Plotar Maps/"));
    EXPECT_TRUE(v.gToolTipsOn);
    EXPECT_TRUE(v.gSoundOn);
    EXPECT_TRUE(v.gMetric);
    EXPECT_TRUE(v.gShowOffsetsWin);
    EXPECT_FALSE(v.gAutoUpdate);
    EXPECT_EQ(v.gLastTab, 1);
    EXPECT_EQ(v.gShowAllegiance, 0);
    EXPECT_EQ(v.gACListScale, 1.0);
    EXPECT_EQ(QDir::currentPath(), gameFolder());
    EXPECT_TRUE(store->allKeys().isEmpty());  // nothing is written before the save
}

// Answering No ends the search before any file dialog opens, leaving the game folder empty and the
// current folder alone. What the save then stores for an empty folder must not make the next load
// count as a later run, or the user would never be asked again.
TEST_F(Settings, FirstRunWithoutTheGameAsksTheUserToLocateIt)
{
    auto files = std::make_shared<test::ScriptedFiles>();
    app.ports.files = files;
    t.messages->answers = {MsgAnswer::No};  // declined
    LoadSettings(app, *store);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text,
              QStringLiteral("CFS Simulator does not appear to be installed on your computer\n"
                             "Do you want to try and locate it yourself?"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Unable to locate CFS Simulator Path"));
    EXPECT_TRUE(files->asked.empty());
    EXPECT_TRUE(app.vars.gCFSFolder.isEmpty());
    EXPECT_EQ(QDir::currentPath(), start());

    // Declined: the next start is a first run again; this time the user finds it.
    SaveSettings(app, *store);
    test::TestApp again;
    auto found = std::make_shared<test::ScriptedFiles>();
    // The user picks the program file, and its folder with a closing slash becomes the game
    // folder: ".../game/cfs.exe" gives ".../game/". The test never creates cfs.exe.
    found->answers = {test::ScriptedFiles::chosen(gameFolder() + QStringLiteral("/cfs.exe"))};
    again.app.ports.files = found;
    again.messages->answers = {MsgAnswer::Yes};
    LoadSettings(again.app, *store);
    ASSERT_EQ(found->asked.size(), 1u);
    EXPECT_EQ(found->asked[0].request.filter, QStringLiteral("(*.exe)|*.exe"));
    EXPECT_EQ(again.app.vars.gCFSFolder, gameFolder() + QLatin1Char('/'));
}

// A stored "Path" makes this a later run, where a missing switch reads as false even if the
// first-run default is true, as with gSoundOn. The missing database path still falls back to the
// default under the start folder.
TEST_F(Settings, LaterRunReadsStoredTextsAndMissingKeysAsZeroOrFalse)
{
    // Odd texts on purpose: "1200.5" loses its fraction and loads as 1200, "  -45" loads as -45
    // despite the leading blanks, and "1.5" keeps its fraction because the scale is not a whole
    // number.
    stored({{"Path", "/games/cfs/"}, {"Plotar Map", "/maps/"}, {"Last Tab", "2"}, {"Show Allegiance", "3"},
            {"ACListSize", "1.5"}, {"MDI Left", "1200.5"}, {"MDI Top", "  -45"}, {"ToolTips On", "TRUE"},
            {"Measurement", "Untrue"}, {"ShowDataWin", "False"}});
    LoadSettings(app, *store);
    const auto& v = app.vars;
    EXPECT_EQ(v.gCFSFolder, QStringLiteral("/games/cfs/"));
    EXPECT_EQ(v.gDBPath, start() + QStringLiteral("/Plotar/Plotar Data/CFS Missions.mdb"));
    EXPECT_EQ(v.gMapFolder, QStringLiteral("/maps/"));
    EXPECT_EQ(v.gLastTab, 2);
    EXPECT_EQ(v.gShowAllegiance, 3);
    EXPECT_EQ(v.gACListScale, 1.5);
    EXPECT_EQ(v.gMDILeft, 1200);
    EXPECT_EQ(v.gMDITop, -45);
    EXPECT_TRUE(v.gToolTipsOn);
    EXPECT_FALSE(v.gSoundOn);     // missing
    EXPECT_FALSE(v.gAutoUpdate);  // missing
    EXPECT_TRUE(v.gMetric);       // "Untrue" holds "True"
    EXPECT_FALSE(v.gShowOffsetsWin);
    // A game folder that is gone leaves the current folder as it was.
    EXPECT_EQ(QDir::currentPath(), start());
}

// Values outside the accepted range are replaced by the first-run defaults and not moved to the
// nearest limit: tab 7 becomes 1, and allegiance -1 becomes 0.
TEST_F(Settings, OutOfRangePageAndFilterFallBack)
{
    stored({{"Path", "/games/cfs/"}, {"Last Tab", "7"}, {"Show Allegiance", "-1"}});
    LoadSettings(app, *store);
    EXPECT_EQ(app.vars.gLastTab, 1);
    EXPECT_EQ(app.vars.gShowAllegiance, 0);
}

// The test is for containment, not equality, so "Untrue" and " tRuE " count as true. Numbers do
// not: both "1" and "-1" are false.
TEST(IsTrueString, ContainsTrueInAnyCase)
{
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"TRUE", true}, {"true", true}, {"Untrue", true}, {" tRuE ", true},
        {"", false}, {"False", false}, {"1", false}, {"-1", false}, {"Tru", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsTrueString(QString::fromLatin1(text)), expected) << text;
}

// A full round trip with values that differ from the first-run defaults wherever a default could
// hide a key that was not saved, such as gToolTipsOn false and gAutoUpdate true. No window
// position is passed, so the page and position come from the variables.
TEST_F(Settings, SaveWritesTextsThatTheNextStartReads)
{
    auto& v = app.vars;
    v.gCFSFolder = gameFolder() + QLatin1Char('/');
    v.gDBPath = QStringLiteral("/data/CFS Missions.mdb");
    v.gMapFolder = QStringLiteral("/data/maps/");
    v.gLastTab = 3;
    v.gShowAllegiance = 2;
    v.gACListScale = 1.25;
    v.gToolTipsOn = false;
    v.gSoundOn = true;
    v.gAutoUpdate = true;
    v.gMetric = false;
    v.gShowOffsetsWin = true;
    v.gMDILeft = 240;
    v.gMDITop = 480;
    v.gRecentFiles = {QStringLiteral("a.mis"), QStringLiteral("/x/b.mis"), QString(), QString()};
    ASSERT_TRUE(SaveSettings(app, *store));

    EXPECT_EQ(read("ACListSize"), QStringLiteral("1.25"));
    EXPECT_EQ(read("Last Tab"), QStringLiteral("3"));
    EXPECT_EQ(read("MDI Left"), QStringLiteral("240"));
    EXPECT_EQ(read("Sound On"), QStringLiteral("True"));
    EXPECT_EQ(read("ToolTips On"), QStringLiteral("False"));
    // The keys count from 1 while the list counts from 0, so "File 2" holds gRecentFiles[1].
    EXPECT_EQ(read("File 2"), QStringLiteral("/x/b.mis"));
    // The switches are stored as capitalised words. A bool handed to QSettings directly would be
    // written in lower case.
    EXPECT_TRUE(fileText().contains("=True"));
    EXPECT_TRUE(fileText().contains("=False"));

    // A fresh application makes sure that the values come from the store and are not left over
    // from the saving one. The recent files need their own call, since LoadSettings is not what
    // fills them here.
    test::TestApp next;
    LoadSettings(next.app, *store);
    LoadRecentFiles(next.app, *store);
    const auto& n = next.app.vars;
    EXPECT_EQ(n.gCFSFolder, v.gCFSFolder);
    EXPECT_EQ(n.gDBPath, v.gDBPath);
    EXPECT_EQ(n.gMapFolder, v.gMapFolder);
    EXPECT_EQ(n.gLastTab, 3);
    EXPECT_EQ(n.gShowAllegiance, 2);
    EXPECT_EQ(n.gACListScale, 1.25);
    EXPECT_FALSE(n.gToolTipsOn);
    EXPECT_TRUE(n.gSoundOn);
    EXPECT_TRUE(n.gAutoUpdate);
    EXPECT_FALSE(n.gMetric);
    EXPECT_TRUE(n.gShowOffsetsWin);
    EXPECT_EQ(n.gMDILeft, 240);
    EXPECT_EQ(n.gMDITop, 480);
    EXPECT_EQ(n.gRecentFiles, v.gRecentFiles);
}

// The position argument decides the source. Without it the variables win, so tab 1 is stored
// although the control shows 2. With it the control's tab is copied into gLastTab and the given
// point is stored, fraction included: 2250.5 stays "2250.5" in the file even though a later load
// would cut it to a whole number.
TEST_F(Settings, SaveTakesThePageAndPositionFromTheWindowsWhenTheyExist)
{
    app.vars.gLastTab = 1;
    app.vars.gMDILeft = 100;
    app.frm.SSTab1.setTab(2);
    SaveSettings(app, *store);  // a second copy: no frame yet
    EXPECT_EQ(read("Last Tab"), QStringLiteral("1"));
    EXPECT_EQ(read("MDI Left"), QStringLiteral("100"));
    SaveSettings(app, *store, QPointF(1500, 2250.5));
    EXPECT_EQ(app.vars.gLastTab, 2);
    EXPECT_EQ(read("Last Tab"), QStringLiteral("2"));
    EXPECT_EQ(read("MDI Left"), QStringLiteral("1500"));
    EXPECT_EQ(read("MDI Top"), QStringLiteral("2250.5"));
}

// Under a locale with a decimal comma, the C number functions stop at the point and would read
// "1.25" as 1. Both directions must therefore use the point whatever the user's locale: 1.25 loads
// as 1.25, and 10.5 is saved as "10.5".
TEST_F(Settings, NumbersUnderACommaLocaleUseThePoint)
{
    test::CommaLocale comma;
    stored({{"Path", "/games/cfs/"}, {"ACListSize", "1.25"}, {"MDI Left", "12.5"}});
    LoadSettings(app, *store);
    EXPECT_EQ(app.vars.gACListScale, 1.25);
    EXPECT_EQ(app.vars.gMDILeft, 12);
    app.vars.gACListScale = 0.75;
    SaveSettings(app, *store, QPointF(10.5, 0));
    EXPECT_EQ(read("ACListSize"), QStringLiteral("0.75"));
    EXPECT_EQ(read("MDI Left"), QStringLiteral("10.5"));
    test::TestApp next;
    LoadSettings(next.app, *store);
    EXPECT_EQ(next.app.vars.gACListScale, 0.75);
    // Pairs with the second load, so that the numeric locale is given back before the comma locale
    // object goes out of scope.
    SaveSettings(next.app, *store);
}

// A load must leave LC_NUMERIC at "C" for the whole session, and the save at exit must bring back
// whatever was set before the load.
TEST_F(Settings, StartAndExitLeaveTheNumericLocaleAsItWas)
{
    // Copied into a string because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "C.UTF-8") || std::setlocale(LC_NUMERIC, "POSIX"));
    // Read back rather than assumed, since the name a C library reports need not be the one it was
    // asked for.
    const std::string user = std::setlocale(LC_NUMERIC, nullptr);
    LoadSettings(app, *store);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    SaveSettings(app, *store);
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), user);
    RestoreDecimalSeparator(app);  // a second restore changes nothing
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), user);
    // The locale belongs to the process, so later tests in the same program would otherwise
    // inherit this one.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST_F(Settings, RegistryValuesComeFromTheHost)
{
    t.host->folder = QStringLiteral("/games/cfs");
    t.host->user = QStringLiteral("Ann");
    EXPECT_EQ(GetRegString(app, RegistryRoot::LocalMachine, kGameRegistryKey, kGameRegistryValue),
              QStringLiteral("/games/cfs"));
    // Key and value names match without regard to case, as they do in the Windows registry.
    EXPECT_EQ(GetRegString(app, RegistryRoot::LocalMachine,
                           QStringLiteral("software\\microsoft\\MICROSOFT GAMES\\combat flight simulator\\1.00"),
                           QStringLiteral("PATH")),
              QStringLiteral("/games/cfs"));
    EXPECT_EQ(GetRegString(app, RegistryRoot::CurrentUser, kUserRegistryKey, kUserRegistryValue), QStringLiteral("Ann"));
    // The root is part of the match: the game's key under CurrentUser finds nothing, although the
    // same key under LocalMachine does.
    EXPECT_TRUE(GetRegString(app, RegistryRoot::CurrentUser, kGameRegistryKey, kGameRegistryValue).isEmpty());
    EXPECT_TRUE(GetRegString(app, RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Other"), QStringLiteral("path"))
                    .isEmpty());
    // An unknown game folder reads as empty, so a first run ends at the locate question.
    t.host->folder.clear();
    EXPECT_TRUE(GetRegString(app, RegistryRoot::LocalMachine, kGameRegistryKey, kGameRegistryValue).isEmpty());
}

// This window's position has its own load and save calls. Missing keys read as 0, and the keys
// share the options section, which is why read() finds them.
TEST_F(Settings, UnitOffsetsWindowPosition)
{
    LoadGUOffsetsPos(app, *store);
    EXPECT_EQ(app.vars.gGUOffsetLeft, 0);
    EXPECT_EQ(app.vars.gGUOffsetTop, 0);
    app.vars.gGUOffsetLeft = 3000;
    app.vars.gGUOffsetTop = 1200;
    SaveGUOffsetsPos(app, *store);
    store->sync();
    EXPECT_EQ(read("frmGUOffset Left"), QStringLiteral("3000"));
    test::TestApp next;
    LoadGUOffsetsPos(next.app, *store);
    EXPECT_EQ(next.app.vars.gGUOffsetLeft, 3000);
    EXPECT_EQ(next.app.vars.gGUOffsetTop, 1200);
}

// The variable must be set before the store is opened. The checks are EXPECTs, so a failure still
// reaches the code that restores the environment.
TEST_F(Settings, StoreFollowsTheSettingsFolderVariable)
{
    const QByteArray saved = qgetenv(kSettingsDirVariable);
    // qgetenv returns an empty array both for an unset variable and for one set to nothing; this
    // flag lets the end of the test restore the right one of the two.
    const bool had = qEnvironmentVariableIsSet(kSettingsDirVariable);
    qputenv(kSettingsDirVariable, tmp.path().toLocal8Bit());
    const auto opened = OpenSettingsStore();
    // Comparing QFileInfo objects asks whether both name the same file, so a difference in path
    // spelling does not matter.
    EXPECT_EQ(QFileInfo(opened->fileName()), QFileInfo(tmp.filePath(QStringLiteral("Plotar.ini"))));
    EXPECT_EQ(opened->format(), QSettings::IniFormat);
    if (had)
        qputenv(kSettingsDirVariable, saved);
    else
        qunsetenv(kSettingsDirVariable);
}

// Builds a list from literals. An entry made from "" compares equal to a null QString, so it can
// stand for an unused slot.
QStringList Files(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

// The list comes out with four entries in each case, padded with empty ones. Adding "b" to a, b,
// c, d moves it to the front; adding "e" pushes out "d"; adding "B" also pushes out "d", because
// it is a different name from "b".
TEST_F(Settings, RecentFilesNewestFirstFourKept)
{
    struct Case {
        QStringList before;
        const char* added;
        QStringList after;
    };
    const Case cases[] = {
        {Files({"a", "b", "c", "d"}), "b", Files({"b", "a", "c", "d"})},
        {Files({"a", "b", "c", "d"}), "e", Files({"e", "a", "b", "c"})},
        {Files({"a", "b", "c", "d"}), "a", Files({"a", "b", "c", "d"})},
        {Files({"a", "b", "c", "d"}), "d", Files({"d", "a", "b", "c"})},
        {Files({"a", "b", "c", "d"}), "B", Files({"B", "a", "b", "c"})},  // case counts
        {Files({"", "", "", ""}), "a", Files({"a", "", "", ""})},
        {QStringList(), "a", Files({"a", "", "", ""})},
        {Files({"a", "b", "", ""}), "b", Files({"b", "a", "", ""})},
    };
    for (const auto& c : cases) {
        app.vars.gRecentFiles = c.before;
        AddRecentFile(app, QString::fromLatin1(c.added));
        EXPECT_EQ(app.vars.gRecentFiles, c.after) << c.added;
    }
}

// Item 0 belongs to no file: list entry 0 appears as item 1, entry 1 as item 2, and so on up to
// item 4. Item 0 shows along with the first file.
TEST_F(Settings, RecentMenuShowsTheEntriesThatAreSet)
{
    app.vars.gRecentFiles = Files({"one.mis", "", "", ""});
    RefreshRecentMenu(app);
    EXPECT_TRUE(app.menus(RecentFileMenuName(0)).visible());
    EXPECT_TRUE(app.menus(RecentFileMenuName(1)).visible());
    EXPECT_EQ(app.menus(RecentFileMenuName(1)).caption(), QStringLiteral("one.mis"));
    for (int i = 2; i <= 4; ++i)
        EXPECT_FALSE(app.menus(RecentFileMenuName(i)).visible()) << i;

    // No refresh call follows, so AddRecentFile has to update the menu itself. The older name
    // moves from item 1 to item 2.
    AddRecentFile(app, QStringLiteral("two.mis"));
    EXPECT_TRUE(app.menus(RecentFileMenuName(2)).visible());
    EXPECT_EQ(app.menus(RecentFileMenuName(1)).caption(), QStringLiteral("two.mis"));
    EXPECT_EQ(app.menus(RecentFileMenuName(2)).caption(), QStringLiteral("one.mis"));
}

// The keys "File 3" and "File 4" are absent and load as empty entries, which keeps the list at
// four and hides their items. The load refreshes the menu as well.
TEST_F(Settings, RecentFilesLoadAndRefreshTheMenu)
{
    stored({{"File 1", "x.mis"}, {"File 2", "/m/y.mis"}});
    LoadRecentFiles(app, *store);
    EXPECT_EQ(app.vars.gRecentFiles, Files({"x.mis", "/m/y.mis", "", ""}));
    EXPECT_TRUE(app.menus(RecentFileMenuName(2)).visible());
    EXPECT_FALSE(app.menus(RecentFileMenuName(3)).visible());
}

// A file in the Missions folder of the current game is listed by its bare name, and RecentFilePath
// turns that back into a full path. Files elsewhere keep their path, as does a file that does not
// exist, which is why the three real ones are created first. Dots are resolved:
// "Missions/../Missions/a.mis" still shortens to "a.mis".
TEST_F(Settings, BareNameOnlyForTheGamesOwnMissionsFolder)
{
    app.vars.gCFSFolder = gameFolder() + QLatin1Char('/');
    const QString inGame = gameFolder() + QStringLiteral("/Missions/a.mis");
    const QString elsewhere = tmp.filePath(QStringLiteral("My Missions/a.mis"));
    const QString otherGame = tmp.filePath(QStringLiteral("other/Missions/a.mis"));
    for (const QString& p : {inGame, elsewhere, otherGame})
        touch(p);

    EXPECT_EQ(RecentFileEntry(app, inGame), QStringLiteral("a.mis"));
    EXPECT_EQ(RecentFileEntry(app, gameFolder() + QStringLiteral("/Missions/../Missions/a.mis")),
              QStringLiteral("a.mis"));
    EXPECT_EQ(RecentFileEntry(app, elsewhere), elsewhere);
    EXPECT_EQ(RecentFileEntry(app, otherGame), otherGame);  // its path holds "Missions/" too
    EXPECT_EQ(RecentFileEntry(app, gameFolder() + QStringLiteral("/Missions/gone.mis")),
              gameFolder() + QStringLiteral("/Missions/gone.mis"));

    // The game asks for "missions" in any case; the bare entry opens the same file again.
    EXPECT_EQ(QFileInfo(RecentFilePath(app, QStringLiteral("a.mis"))), QFileInfo(inGame));
    EXPECT_EQ(RecentFilePath(app, elsewhere), elsewhere);

    // AddRecentFile shortens names the same way: the file added last comes first as "a.mis", and
    // the one from the other game follows with its full path.
    app.vars.gRecentFiles.clear();
    AddRecentFile(app, otherGame);
    AddRecentFile(app, inGame);
    EXPECT_EQ(app.vars.gRecentFiles, QStringList({QStringLiteral("a.mis"), otherGame, QString(), QString()}));

    // Without a game folder every file keeps its path.
    app.vars.gCFSFolder.clear();
    EXPECT_EQ(RecentFileEntry(app, inGame), inGame);
}

}  // namespace
}  // namespace plotar
