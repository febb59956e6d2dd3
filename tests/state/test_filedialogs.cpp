/*
 * Runs the mission and aircraft file dialogs against scripted answers, so no real window opens. A
 * test queues replies in `files->answers` and `t.messages->answers`, calls the dialog function,
 * then reads both `asked` lists to see what the user would have been shown. The functions also
 * report through application variables, output strings and the process's current folder, so the
 * tests check those as well. In the open, save and browse functions a false return means a file
 * was chosen, and true means the dialog was cancelled or failed.
 */
#include "support/fixturefiles.h"
#include "state/filedialogs.h"

#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plotar {
namespace {

using test::ScriptedFiles;
using test::TestApp;

// A stand-in game folder with a missions folder and one aircraft; the current folder is put back
// after each test.
class FileDialogTest : public ::testing::Test {
protected:
    // The folders are created with capitals because several tests expect paths in the spelling
    // found on disk. No .air or .mis file is created: the scripted dialog hands back a path
    // without looking for the file.
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs on a
        // folder that could not be created.
        ASSERT_TRUE(game.isValid() && elsewhere.isValid());
        QDir root(game.path());
        root.mkpath(QStringLiteral("Missions"));
        root.mkpath(QStringLiteral("Aircraft/Spitfire"));
        // The mixed-case file name and the empty model and panel lines are part of the test data:
        // the title must still be found in the fifth line.
        test::WriteFile(game.filePath(QStringLiteral("Aircraft/Spitfire/Aircraft.CFG")),
                  "[fltsim.0]\r\nsim=spitfire\r\nmodel=\r\npanel=\r\nTitle=Supermarine Spitfire Mk IX\r\n");
        t.app.vars.gCFSFolder = gameFolder();
        t.app.ports.files = files;
        // Each test starts outside the game folder, so a function that makes the game folder
        // current leaves a visible change.
        QDir::setCurrent(elsewhere.path());
    }
    // This runs before the members are destroyed, so the process has left the temporary folders by
    // the time they are removed.
    void TearDown() override { QDir::setCurrent(savedCurrent); }

    // The application's folder variable ends in a slash, unlike the path QTemporaryDir returns.
    QString gameFolder() const { return game.path() + QLatin1Char('/'); }
    // Temporary folders may be reached through symbolic links, so both sides of a comparison are
    // resolved to their canonical form first.
    static QString current() { return QDir::current().canonicalPath(); }
    QString canonical(const QTemporaryDir& d) const { return QDir(d.path()).canonicalPath(); }

    // Initialised when the fixture is constructed, which is before SetUp changes the current
    // folder.
    const QString savedCurrent = QDir::currentPath();
    QTemporaryDir game, elsewhere;
    TestApp t;
    // Ownership is shared with the application's port, so answers queued here during a test reach
    // the dialogs the application opens.
    std::shared_ptr<ScriptedFiles> files = std::make_shared<ScriptedFiles>();
};

// Answering No must end the call before the file port is used, and the empty result is then the
// same as for a cancelled dialog.
TEST_F(FileDialogTest, LocateFolderDeclinedShowsNoDialog)
{
    t.messages->answers = {MsgAnswer::No};
    EXPECT_EQ(LocateFolder(t.app, QStringLiteral("Not found. Do you want to try and locate it yourself?"),
                           QStringLiteral("Unable to locate CFS Simulator Path"), QStringLiteral("(*.exe)|*.exe")),
              QString());
    // This has to be an ASSERT: the next line takes element 0, which does not exist if nothing was
    // asked.
    ASSERT_EQ(t.messages->asked.size(), 1u);
    const auto& q = t.messages->asked[0];
    EXPECT_EQ(q.title, QStringLiteral("Unable to locate CFS Simulator Path"));
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.icon, MsgIcon::None);
    EXPECT_TRUE(files->asked.empty());
}

TEST_F(FileDialogTest, LocateFolderGivesTheChosenFilesFolder)
{
    // The result is everything up to and including the last separator, whichever kind it is:
    // "C:\Games\CFS\CFS.exe" gives "C:\Games\CFS\". Cancelling and failing both give an empty
    // string, so a caller cannot tell them apart from the result.
    const struct {
        FileDialogResult answer;
        QString folder;
    } cases[] = {
        {ScriptedFiles::chosen(QStringLiteral("C:\\Games\\CFS\\CFS.exe")), QStringLiteral("C:\\Games\\CFS\\")},
        {ScriptedFiles::chosen(QStringLiteral("/home/pilot/cfs/CFS.exe")), QStringLiteral("/home/pilot/cfs/")},
        // A folder named like the file does not cut the path short.
        {ScriptedFiles::chosen(QStringLiteral("/x/CFS.exe.old/CFS.exe")), QStringLiteral("/x/CFS.exe.old/")},
        {ScriptedFiles::cancelled(), QString()},
        {ScriptedFiles::failed(20477, QStringLiteral("CommonDialog"), QStringLiteral("Invalid file name")), QString()},
    };
    for (const auto& c : cases) {
        // The recorders keep adding to their lists, so they are emptied for each case; otherwise
        // the counts of one below would hold for the first case only.
        t.messages->asked.clear();
        t.messages->answers = {MsgAnswer::Yes};
        files->answers = {c.answer};
        files->asked.clear();
        EXPECT_EQ(LocateFolder(t.app, QStringLiteral("prompt"), QStringLiteral("title"), QStringLiteral("(*.exe)|*.exe")),
                  c.folder)
            << c.answer.path.toStdString();
        EXPECT_EQ(t.messages->asked.size(), 1u);  // the question only: a failure shows nothing
        ASSERT_EQ(files->asked.size(), 1u);
        const auto& r = files->asked[0].request;
        EXPECT_FALSE(files->asked[0].save);
        EXPECT_EQ(r.title, QStringLiteral("Locate CFS Folder"));
        EXPECT_EQ(r.filter, QStringLiteral("(*.exe)|*.exe"));
        // The dialog starts in whatever folder is current. The comparison is canonical because the
        // request may spell that folder differently.
        EXPECT_EQ(QDir(r.initialDir).canonicalPath(), canonical(elsewhere));
    }
}

// After a choice the full path goes to gMissionPath and the bare name to gMissionFileName. The
// name set beforehand is what the dialog proposes.
TEST_F(FileDialogTest, OpenDialogStartsInTheMissionsFolderWithTheMissionsName)
{
    t.app.vars.gMissionFileName = QStringLiteral("Raid.mis");
    files->answers = {ScriptedFiles::chosen(game.filePath(QStringLiteral("Missions/Raid.mis")))};
    EXPECT_FALSE(ShowOpenMissionDialog(t.app));

    ASSERT_EQ(files->asked.size(), 1u);
    const auto& r = files->asked[0].request;
    EXPECT_FALSE(files->asked[0].save);
    EXPECT_EQ(r.title, QStringLiteral("Open Mission File"));
    EXPECT_EQ(r.filter, QStringLiteral("(*.mis)|*.mis"));
    EXPECT_EQ(r.initialDir, game.filePath(QStringLiteral("Missions")));  // asked for as "missions"
    EXPECT_EQ(r.fileName, QStringLiteral("Raid.mis"));
    // The flags are compared as one number, so adding or dropping any of them fails here, while
    // the save test looks at the overwrite bit alone.
    EXPECT_EQ(r.flags, 540674u);

    EXPECT_EQ(t.app.vars.gMissionPath, game.filePath(QStringLiteral("Missions/Raid.mis")));
    EXPECT_EQ(t.app.vars.gMissionFileName, QStringLiteral("Raid.mis"));
    EXPECT_EQ(current(), canonical(elsewhere));  // left where the dialog left it
    EXPECT_TRUE(t.messages->asked.empty());
}

// Both endings return true, keep the old mission path and move to the game folder. They differ in
// the message: cancelling is silent, a failure shows one critical box.
TEST_F(FileDialogTest, OpenDialogCancelledOrFailedMakesTheGameFolderCurrent)
{
    t.app.vars.gMissionPath = QStringLiteral("/old/Old.mis");
    files->answers = {ScriptedFiles::cancelled()};
    EXPECT_TRUE(ShowOpenMissionDialog(t.app));
    EXPECT_TRUE(t.messages->asked.empty());
    EXPECT_EQ(current(), canonical(game));
    EXPECT_EQ(t.app.vars.gMissionPath, QStringLiteral("/old/Old.mis"));

    // The first call left the game folder current. Without moving away again, the last check would
    // pass even if the failing call did nothing.
    QDir::setCurrent(elsewhere.path());
    files->answers = {ScriptedFiles::failed(28671, QStringLiteral("CommonDialog"), QStringLiteral("Buffer too small"))};
    EXPECT_TRUE(ShowOpenMissionDialog(t.app));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    const auto& m = t.messages->asked[0];
    // The text is built from the scripted number, source and description, with a carriage return
    // between the two parts.
    EXPECT_EQ(m.text, QStringLiteral("Error # 28671 was generated by CommonDialog\rBuffer too small"));
    EXPECT_EQ(m.title, QStringLiteral("Error"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(current(), canonical(game));
}

// Unlike the open dialog, saving leaves the current folder alone in all three endings. The output
// path is written only when a file is chosen.
TEST_F(FileDialogTest, SaveDialogProposesTheBareNameAndLeavesTheCurrentFolder)
{
    // The stored name carries a folder part. It is cut to "Raid.mis" before the dialog opens, and
    // the shortened name stays in the variable even though this first dialog is cancelled.
    t.app.vars.gMissionFileName = QStringLiteral("missions\\Raid.mis");
    QString path = QStringLiteral("unchanged");
    files->answers = {ScriptedFiles::cancelled()};
    EXPECT_TRUE(ShowSaveMissionDialog(t.app, path));
    ASSERT_EQ(files->asked.size(), 1u);
    const auto& r = files->asked[0].request;
    EXPECT_TRUE(files->asked[0].save);
    EXPECT_EQ(r.title, QStringLiteral("Save Mission Data"));
    EXPECT_EQ(r.filter, QStringLiteral("(*.mis)|*.mis"));
    EXPECT_EQ(r.initialDir, game.filePath(QStringLiteral("Missions")));
    EXPECT_EQ(r.fileName, QStringLiteral("Raid.mis"));
    EXPECT_EQ(r.defaultExt, QStringLiteral("mis"));
    EXPECT_TRUE(r.flags & kDlgOverwritePrompt);
    EXPECT_EQ(t.app.vars.gMissionFileName, QStringLiteral("Raid.mis"));
    EXPECT_EQ(path, QStringLiteral("unchanged"));
    EXPECT_EQ(current(), canonical(elsewhere));
    EXPECT_TRUE(t.messages->asked.empty());

    const QString chosen = game.filePath(QStringLiteral("Missions/Dawn Patrol.mis"));
    files->answers = {ScriptedFiles::chosen(chosen)};
    EXPECT_FALSE(ShowSaveMissionDialog(t.app, path));
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(t.app.vars.gMissionFileName, QStringLiteral("Dawn Patrol.mis"));
    EXPECT_EQ(current(), canonical(elsewhere));

    files->answers = {ScriptedFiles::failed(5, QStringLiteral("CommonDialog"), QStringLiteral("Invalid call"))};
    EXPECT_TRUE(ShowSaveMissionDialog(t.app, path));
    // No message was shown by the cancelled call, so a count of one covers the chosen and the
    // failed call together: only the failure may add a box.
    EXPECT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(current(), canonical(elsewhere));
}

// The folder name is the path between the Aircraft folder and the file, joined with backslashes
// whatever the input used. "/home/pilot/cfs/AIRCRAFT/Axis/Ju88/Ju88.air" gives "Axis\Ju88", so the
// search for the Aircraft folder must ignore case.
TEST_F(FileDialogTest, AircraftFolderNamesAreTakenBelowTheAircraftFolder)
{
    const struct {
        const char* path;
        const char* fileTitle;
        const char* folderName;
    } cases[] = {
        {"C:\\CFS\\Aircraft\\Spitfire\\Spitfire.air", "Spitfire.air", "Spitfire"},
        {"C:\\CFS\\Aircraft\\Allied\\Spit\\Spit.air", "Spit.air", "Allied\\Spit"},
        {"/home/pilot/cfs/aircraft/Bf109/bf109.air", "bf109.air", "Bf109"},
        {"/home/pilot/cfs/AIRCRAFT/Axis/Ju88/Ju88.air", "Ju88.air", "Axis\\Ju88"},
        // Outside any Aircraft folder the aircraft is named by its own folder.
        {"C:\\Other\\Plane\\P.air", "P.air", "Plane"},
        {"D:\\X\\Plane\\P.air", "P.air", "Plane"},
    };
    for (const auto& c : cases) {
        // The title starts with an old value to show that it is cleared, not merely left alone,
        // when no description can be read.
        QString folder, title = QStringLiteral("old");
        GetACFolderAndTitle(t.app, folder, title, QLatin1String(c.path), QLatin1String(c.fileTitle));
        EXPECT_EQ(folder, QLatin1String(c.folderName)) << c.path;
        EXPECT_EQ(title, QString()) << c.path;  // no aircraft.cfg there
    }
}

// Joins the steps tested apart elsewhere: the chosen path gives the folder name, and the title
// comes from the Aircraft.CFG that SetUp wrote beside it.
TEST_F(FileDialogTest, BrowseForNewAircraftReadsItsTitleAndRestoresTheGameFolder)
{
    const QString air = game.filePath(QStringLiteral("Aircraft/Spitfire/Spitfire.air"));
    files->answers = {ScriptedFiles::chosen(air)};
    QString folder, title;
    EXPECT_FALSE(BrowseForNewAC(t.app, folder, title));
    ASSERT_EQ(files->asked.size(), 1u);
    const auto& r = files->asked[0].request;
    EXPECT_EQ(r.title, QStringLiteral("Browse for New AC"));
    EXPECT_EQ(r.filter, QStringLiteral("(*.air)|*.air"));
    EXPECT_EQ(r.initialDir, game.filePath(QStringLiteral("Aircraft")));
    EXPECT_EQ(r.fileName, QString());
    EXPECT_EQ(folder, QStringLiteral("Spitfire"));
    EXPECT_EQ(title, QStringLiteral("Supermarine Spitfire Mk IX"));
    EXPECT_EQ(current(), canonical(game));
    EXPECT_TRUE(t.messages->asked.empty());

    QDir::setCurrent(elsewhere.path());
    // Both outputs get a marker, because cancelling must leave the caller's strings as they were.
    folder = title = QStringLiteral("kept");
    files->answers = {ScriptedFiles::cancelled()};
    EXPECT_TRUE(BrowseForNewAC(t.app, folder, title));
    EXPECT_EQ(folder, QStringLiteral("kept"));
    EXPECT_EQ(title, QStringLiteral("kept"));
    EXPECT_EQ(current(), canonical(game));
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST_F(FileDialogTest, AMissingAircraftDescriptionIsReportedAndGivesNoTitle)
{
    t.app.vars.gMissionFileName = QStringLiteral("Raid.mis");
    // The folder exists but holds no description file, so the folder name can still be worked out
    // while reading the title fails.
    QDir(game.path()).mkpath(QStringLiteral("Aircraft/Empty"));
    QString folder, title;
    GetACFolderAndTitle(t.app, folder, title, game.filePath(QStringLiteral("Aircraft/Empty/E.air")),
                        QStringLiteral("E.air"));
    EXPECT_EQ(folder, QStringLiteral("Empty"));
    EXPECT_EQ(title, QString());
    ASSERT_EQ(t.messages->asked.size(), 1u);
    const auto& m = t.messages->asked[0];
    // Only the start and the end of the text are fixed here; whatever stands between them may
    // vary.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("While attempting to obtain the descriptive name from [aircraft.cfg]\n"
                                                 "The following error occurred.\n")));
    EXPECT_TRUE(m.text.endsWith(QStringLiteral(" Error [53]")));
    EXPECT_EQ(m.title, QStringLiteral("Raid.mis *** Add New Aircraft Error ***"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
}

}  // namespace
}  // namespace plotar
