// File > Open and the recent files: the dialog's choice or the entry, opened the one way every
// mission file is opened.

#include "frame/filemenu.h"
#include "frame/framemenus.h"
#include "missionfile/readerfixture.h"
#include "state/settings.h"

using namespace plotar;
using namespace plotar::test;

namespace {

// A reader fixture with the File menu wired and a scripted file dialog in place of the real one. A
// test queues the dialog's answers in files->answers and finds the requests made in files->asked.
struct OpenMenus : ReaderApp {
    OpenMenus()
    {
        app.ports.files = files;
        wiring = WireFileMenus(app);
    }
    std::shared_ptr<ScriptedFiles> files = std::make_shared<ScriptedFiles>();
    Connections wiring;
};

TEST(FileOpen, OpensTheChosenFile)
{
    OpenMenus t;
    // The answer must be queued before the click, because the dialog is asked for while the click
    // is handled.
    t.files->answers.push_back(ScriptedFiles::chosen(t.Install(QStringLiteral("example.mis"))));
    t.app.menus(QStringLiteral("mnuOpen")).userClick();
    ASSERT_EQ(t.files->asked.size(), 1u);
    EXPECT_EQ(t.files->asked[0].request.title, QStringLiteral("Open Mission File"));
    EXPECT_TRUE(t.messages->asked.empty()) << t.Message().toStdString();
    EXPECT_EQ(t.Rows(t.app.frm.lstGroupName), QStringList{"Red Section"});
    EXPECT_EQ(t.caption, QStringLiteral("Plotar: example.mis"));
    EXPECT_EQ(t.app.vars.gRecentFiles.value(0), QStringLiteral("example.mis"));
    EXPECT_TRUE(t.app.gates.gMapReady);
}

TEST(FileOpen, ACancelOrAFileThatIsNotThereKeepsTheMission)
{
    OpenMenus t;
    ASSERT_TRUE(t.Open(QStringLiteral("example.mis")));
    const QString path = t.app.vars.gMissionPath;
    // The first load has set the caption; emptied here, it shows at the end whether a failed or
    // cancelled open touched it.
    t.caption.clear();

    t.files->answers.push_back(ScriptedFiles::cancelled());
    t.app.menus(QStringLiteral("mnuOpen")).userClick();
    EXPECT_TRUE(t.messages->asked.empty());

    // The path is in the missions folder but no such file was installed, so the dialog succeeds
    // and the load fails. The mission already open must survive that.
    t.files->answers.push_back(ScriptedFiles::chosen(t.folder.filePath(QStringLiteral("missions/Gone.mis"))));
    t.app.menus(QStringLiteral("mnuOpen")).userClick();
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.MessageTitle(), QStringLiteral("Gone.mis *** Load Mission File Error ***"));
    EXPECT_EQ(t.app.vars.gMissionPath, path);
    EXPECT_EQ(t.app.vars.gMissionFileName, QStringLiteral("example.mis"));
    EXPECT_EQ(t.Rows(t.app.frm.lstGroupName), QStringList{"Red Section"});
    EXPECT_TRUE(t.caption.isEmpty());
}

TEST(FileOpen, AFailedOpenLeavesTheMissionWithoutAFileSoSaveAsksForOne)
{
    // A good mission cut off before its texts: what was read stays and passes the check, but it
    // must never be saved back over the broken file, nor over the mission opened before it.
    OpenMenus t;
    ASSERT_TRUE(t.Open(QStringLiteral("example.mis")));
    QByteArray brokenBytes = ReaderApp::Fixture(QStringLiteral("example.mis"));
    brokenBytes.truncate(brokenBytes.indexOf("[strings]"));
    const QString broken = t.folder.filePath(QStringLiteral("missions/truncated.mis"));
    WriteFile(broken, brokenBytes);
    t.files->answers.push_back(ScriptedFiles::chosen(broken));
    t.app.menus(QStringLiteral("mnuOpen")).userClick();
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.MessageTitle(), QStringLiteral("truncated.mis *** Load Mission File Error ***"));
    EXPECT_TRUE(t.app.vars.gMissionPath.isEmpty());
    EXPECT_TRUE(t.app.vars.gMissionFileName.isEmpty());
    EXPECT_EQ(t.caption, QStringLiteral("Plotar"));

    // Save asks for a name as Save As does; cancelled, it writes nothing anywhere.
    const QStringList before = QDir(t.folder.filePath(QStringLiteral("missions"))).entryList(QDir::Files);
    t.app.menus(QStringLiteral("mnuSave")).userClick();
    ASSERT_EQ(t.files->asked.size(), 2u) << t.Message().toStdString();
    EXPECT_TRUE(t.files->asked.back().save);
    EXPECT_TRUE(ReadFile(broken) == brokenBytes);
    EXPECT_EQ(QDir(t.folder.filePath(QStringLiteral("missions"))).entryList(QDir::Files), before);
    EXPECT_TRUE(t.app.vars.gMissionPath.isEmpty());
    EXPECT_EQ(t.caption, QStringLiteral("Plotar"));
}

TEST(RecentFiles, ABareNameOpensInTheMissionsFolderAndAPathAsItIs)
{
    OpenMenus t;
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("layouts.mis"));
    WriteFile(other, ReaderApp::Fixture(QStringLiteral("layouts.mis")));
    t.Install(QStringLiteral("example.mis"));
    // The list holds both kinds of entry: a bare name, looked up in the missions folder, and a
    // full path to a folder elsewhere. The menu has to be refreshed after the list is set by hand.
    t.app.vars.gRecentFiles = QStringList{QStringLiteral("example.mis"), other, QString(), QString()};
    RefreshRecentMenu(t.app);

    t.app.menus(QStringLiteral("mnudummy(2)")).userClick();
    EXPECT_TRUE(t.messages->asked.empty()) << t.Message().toStdString();
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 3);
    EXPECT_EQ(t.caption, QStringLiteral("Plotar: ") + other);
    EXPECT_EQ(t.app.vars.gRecentFiles.mid(0, 2), (QStringList{other, QStringLiteral("example.mis")}));

    // The first click moved the full path to the top, so the same second item now stands for
    // example.mis. Opening that swaps the two again, and item 1 shows it.
    t.app.menus(QStringLiteral("mnudummy(2)")).userClick();
    EXPECT_EQ(t.app.vars.gMissionPath, t.folder.filePath(QStringLiteral("missions/example.mis")));
    EXPECT_EQ(t.caption, QStringLiteral("Plotar: example.mis"));
    EXPECT_EQ(t.app.menus(QStringLiteral("mnudummy(1)")).caption(), QStringLiteral("example.mis"));
}

TEST(FileOpen, TheItemsSayWhatTheyDo)
{
    OpenMenus t;
    EXPECT_EQ(MenuHelpText(t.app, QStringLiteral("mnuOpen")), QStringLiteral("Open Mission File"));
    EXPECT_EQ(t.app.menus(QStringLiteral("mnuOpen")).caption(), QStringLiteral("&Open..."));
    EXPECT_TRUE(MenuHelpText(t.app, QStringLiteral("mnudummy(1)")).isEmpty());
}

}  // namespace

TEST(FileSave, SaveAsWritesTheChosenFileAndSaveWritesItAgainWithoutAsking)
{
    OpenMenus t;
    ASSERT_TRUE(t.Open(QStringLiteral("example.mis")));
    // Kept to compare byte for byte with the copy, so reading and writing without a change must
    // not alter anything, line ends included.
    const QByteArray original = ReaderApp::Fixture(QStringLiteral("example.mis"));
    const QString copy = t.folder.filePath(QStringLiteral("missions/Copy.mis"));

    t.files->answers.push_back(ScriptedFiles::chosen(copy));
    t.app.menus(QStringLiteral("mnuSaveAs")).userClick();
    ASSERT_EQ(t.files->asked.size(), 1u);
    EXPECT_TRUE(t.files->asked[0].save);
    EXPECT_TRUE(t.messages->asked.empty()) << t.Message().toStdString();
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), original);  // what was read is written back unchanged
    // The same QFile is opened again after the next save, which fails while it is still open.
    saved.close();
    EXPECT_EQ(t.app.vars.gMissionPath, copy);
    EXPECT_EQ(t.caption, QStringLiteral("Plotar: Copy.mis"));

    // A change, then Save: no dialog, the same file.
    t.app.frm.txtTitle.setText(QStringLiteral("Changed"));
    t.app.menus(QStringLiteral("mnuSave")).userClick();
    // Still the one request from Save As: Save takes the path that Save As left in gMissionPath.
    EXPECT_EQ(t.files->asked.size(), 1u);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Changed"));

    // Save As cancelled: nothing written, the mission keeps its file, and a name as the recent
    // files give it keeps its folder.
    t.app.vars.gMissionFileName = QStringLiteral("missions\\Copy.mis");
    t.files->answers.push_back(ScriptedFiles::cancelled());
    t.app.menus(QStringLiteral("mnuSaveAs")).userClick();
    // The dialog is offered the name without its folder, "missions\Copy.mis" becoming "Copy.mis",
    // while the mission's own name keeps the folder after the cancel.
    EXPECT_EQ(t.files->asked.back().request.fileName, QStringLiteral("Copy.mis"));
    EXPECT_EQ(t.app.vars.gMissionPath, copy);
    EXPECT_EQ(t.app.vars.gMissionFileName, QStringLiteral("missions\\Copy.mis"));
}

TEST(FileSave, AMissionThatFailsTheCheckIsNotSavedAndNewEmptiesIt)
{
    OpenMenus t;
    // The check comes before the dialog: a mission without a path would need to ask for one, yet
    // no file request is made, just a message.
    t.app.menus(QStringLiteral("mnuSave")).userClick();  // a new mission has no path and no groups
    EXPECT_TRUE(t.files->asked.empty());
    ASSERT_FALSE(t.messages->asked.empty());

    ASSERT_TRUE(t.Open(QStringLiteral("example.mis")));
    t.app.gates.gUIReady = true;  // as after the frame's load
    t.app.menus(QStringLiteral("mnuNew")).userClick();
    EXPECT_EQ(t.caption, QStringLiteral("Plotar"));
    EXPECT_TRUE(t.app.vars.gMissionPath.isEmpty());
    EXPECT_EQ(t.app.frm.lstGroupName.count(), 0);
    // New must leave this gate open, as it found it.
    EXPECT_TRUE(t.app.gates.gUIReady);
}
