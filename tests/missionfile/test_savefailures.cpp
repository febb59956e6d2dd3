#include "missionfile/missionwriter.h"
#include "missionfile/sectionwriters.h"
#include "missionfile/textcopy.h"

#include "missionfile/savedfile.h"
#include "support/filesizelimit.h"
#include "support/readonlyfolder.h"

#include <functional>

using namespace plotar;
using namespace plotar::test;

namespace {

// A save that fails leaves the old file byte for byte, no file beside it, and a message that
// names the step, the detail and the error.
TEST(SaveMissionFile, FailedSavesLeaveTheOldFile)
{
    const QByteArray old = "old mission\r\n";
    const struct {
        // Shown by SCOPED_TRACE, so that a failure inside the shared loop tells which case it
        // belongs to.
        const char* what;
        // Applied after BaseMission, so each case differs from a mission that could be saved by
        // this one change.
        std::function<void(WriterApp&)> change;
        // The complete message text, compared for equality: step, detail, error text and error
        // number.
        const char* trail;
    } cases[] = {
        {"a runway missing from the catalogue",
         [](WriterApp& t) {
             t.app.mission.GroupRec[0].GrpTOLandFlag = 1;
             // The runway is held as an index from 0 while the table's Recnum counts from 1, so 9
             // is reported as Recnum 10.
             t.app.mission.GroupRec[0].GrpTakeoffRwy = 9;
         },
         "While [*** Saving Formation Data: Searching MDB.Airfields Table for Recnum 10 ***].\n"
         "The following error occurred\nNo current record. Error [3021]"},
        {"a layout without catalogue units",
         [](WriterApp& t) {
             // Layout 8 can be placed, but the search for its units finds no record, and that ends
             // the save.
             t.PlaceLayout(8, QStringLiteral("Empty Field"), -1, QStringLiteral("N51 00.0000"), QStringLiteral("E0 00.0000"));
         },
         "While [*** Saving Unit Type Data: Searching MDB.GrndTypes Table for Unit ID 8 ***].\n"
         "The following error occurred\nNo current record. Error [3021]"},
        {"an unset damage",
         [](WriterApp& t) { t.app.mission.PilotRec[0][0].PilotDamage = kUnset; },
         "While [*** Saving Unit Data ***].\nThe following error occurred\nSubscript out of range Error [9]"},
        {"an aircraft missing from the catalogue",
         [](WriterApp& t) { t.app.mission.PilotRec[0][0].PilotACType = kUnset; },
         "While [*** Saving Summary Data: Searching MDB.Aircraft Table for Aircraft ID 255 ***].\n"
         "The following error occurred\nNo current record. Error [3021]"},
        {"a required percentage beyond 16 bits",
         [](WriterApp& t) { t.app.frm.txtPctReqd.setText(QStringLiteral("40000")); },
         "While [*** Saving Summary Data ***].\nThe following error occurred\nOverflow Error [6]"},
        {"a layout centre that is no coordinate",
         [](WriterApp& t) {
             // "N51" has degrees but no minutes, so converting it fails and the message quotes the
             // text as it was given.
             t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51"), QStringLiteral("E0 00.0000"));
         },
         "While [*** Saving Unit Data ***].\nThe following error occurred\nInvalid coordinate text [N51] Error [13]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriterApp t;
        BaseMission(t);
        // The change only prepares the state; nothing fails until the save. The 40000, for
        // example, is still plain text in its box here and overflows when the summary is written,
        // since a signed 16-bit number ends at 32767.
        c.change(t);
        WriteFile(t.app.vars.gMissionPath, old);
        QString caption;
        // Catches the caption a finished save would set. It has to stay empty here, because a
        // failed save must not present the mission as the open, saved file.
        t.app.services.SetFrameCaption = [&](const QString& text) { caption = text; };

        EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Failed);
        EXPECT_EQ(t.Saved(), old);
        // Compares the whole folder listing, so a half-written working file or a text copy left
        // behind would fail the test too.
        EXPECT_EQ(FilesIn(t.folder.path()), QStringList{QStringLiteral("Raid.mis")});
        // Stops the test if the count is wrong, as the lines below index the first message.
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Raid.mis *** Save Mission File Error ***"));
        EXPECT_EQ(t.messages->asked[0].text, QString::fromLatin1(c.trail));
        EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(caption.isEmpty());
        EXPECT_TRUE(t.app.vars.gRecentFiles.join(QString()).isEmpty());
        // The last status line is still the one from the start of the save; "Ready..." belongs to
        // a save that ran to its end.
        EXPECT_EQ(t.status->last().text, QStringLiteral("Saving ") + t.app.vars.gMissionPath);
        EXPECT_EQ(t.messageScreen->events.last(), QStringLiteral("hide"));
    }
}

TEST(SaveMissionFile, AFileThatCannotBeCreatedFailsAtOpening)
{
    WriterApp t;
    BaseMission(t);
    // A folder with the mission's own name makes opening fail without relying on permissions, so
    // this works for accounts that ignore them.
    ASSERT_TRUE(QDir(t.folder.path()).mkdir(QStringLiteral("Raid.mis")));
    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Failed);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.startsWith(QStringLiteral("While [*** Opening file for Save. ***].\n")));
    // Only the start and the error number are compared; the wording in between is left open.
    EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral(" Error [75]")));
    EXPECT_EQ(FilesIn(t.folder.path()), QStringList{QStringLiteral("Raid.mis")});
    // The obstacle must survive: a save that removed what stands at the mission path would destroy
    // it.
    EXPECT_TRUE(QFileInfo(t.app.vars.gMissionPath).isDir());
}

TEST(SaveMissionFile, AFileThatCannotBeWrittenInFullKeepsTheOldFileAndSaysWhy)
{
    // As on a full disk: the file stops growing part-way through the save.
    WriterApp t;
    BaseMission(t);
    const QByteArray old = "old mission\r\n";
    WriteFile(t.app.vars.gMissionPath, old);
    SaveResult result;
    {
        FileSizeLimit full(512);
        if (!full.active())
            GTEST_SKIP() << "no limit on the size of a file here";
        result = SaveMissionFile(t.app);
    }
    EXPECT_EQ(result, SaveResult::Failed);
    EXPECT_EQ(t.Saved(), old);
    EXPECT_EQ(FilesIn(t.folder.path()), QStringList{QStringLiteral("Raid.mis")});
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text,
              QStringLiteral("While [*** Writing file for Save. ***].\nThe following error occurred\nCannot write ") +
                  QDir::toNativeSeparators(t.app.vars.gMissionPath) + QStringLiteral(": File too large Error [75]"));
}

TEST(SaveMissionFileDeathTest, AReadOnlyFolderKeepsTheOldFile)
{
    WriterApp t;
    BaseMission(t);
    const QByteArray old = "old mission\r\n";
    WriteFile(t.app.vars.gMissionPath, old);
    ReadOnlyFolder folder(t.folder.path());
    // The save runs as a user who may not write there, root or not.
    ExpectWithoutWriteAccess([&] {
        if (SaveMissionFile(t.app) != SaveResult::Failed)
            return QStringLiteral("the save went through");
        if (t.Saved() != old)
            return QStringLiteral("the old file changed");
        if (FilesIn(t.folder.path()) != QStringList{QStringLiteral("Raid.mis")})
            return QStringLiteral("the folder holds ") + FilesIn(t.folder.path()).join(QLatin1Char(','));
        const QString shown = t.messages->asked.empty() ? QString() : t.messages->asked.back().text;
        if (t.messages->asked.size() != 1 || !shown.startsWith(QStringLiteral("While [*** Opening file for Save. ***].\n")))
            return QStringLiteral("the message was: ") + shown;
        return QString();
    });
}

TEST(SaveMissionFile, AFailedTextCopyIsReportedAsSuch)
{
    WriterApp t;
    t.BuildExample();
    // An airfield layout: its runway is looked up for the copy, which leaves no detail behind.
    t.PlaceLayout(7, QStringLiteral("Farm"), 2, QStringLiteral("N50 54.1234"), QStringLiteral("E1 30.5678"), 0, 0);
    ASSERT_TRUE(QDir(t.folder.path()).mkdir(QStringLiteral("Raid.txt")));
    QString caption;
    t.app.services.SetFrameCaption = [&](const QString& text) { caption = text; };

    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::SavedWithoutTextCopy);
    const std::vector<Section> saved = Sections(t.Saved());  // the mission file is whole
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back().header, QStringLiteral("[strings]"));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Raid.mis *** Save Text Copy Error ***"));
    EXPECT_TRUE(t.messages->asked[0].text.startsWith(
        QStringLiteral("The mission file was saved, but its text copy was not.\n"
                       "While [*** Saving EXCEL Import File ***].\nThe following error occurred\nCannot write ") +
        QDir::toNativeSeparators(TextCopyPath(t.app.vars.gMissionPath)) + QStringLiteral(": ")))
        << t.messages->asked[0].text.toStdString();
    EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral(" Error [75]")));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    // The save itself is complete.
    EXPECT_EQ(caption, QStringLiteral("Plotar: Raid.mis"));
    EXPECT_EQ(QFileInfo(t.app.vars.gRecentFiles.value(0)).fileName(), QStringLiteral("Raid.mis"));
    EXPECT_EQ(t.status->last().text, QStringLiteral("Ready..."));
}

}  // namespace
