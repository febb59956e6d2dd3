// The mission-summary browser's rules over a missions folder made by hand: record sources, the
// texts of a row, which files Delete may remove, and Load keeping the mission for a missing file.

#include "editor/missionlist.h"

#include "editor/missionlistfixture.h"

#include <QFile>

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

using namespace plotar;
using test::MissionListApp;

TEST(MissionList, EachAllegianceChoiceHasItsStatementAndAChoiceOutsideTheButtonsGivesAll)
{
    // The statements are compared character by character, so the two spaces before where in choice
    // 3 count. Choices 7 and -1 get the same unfiltered statement as 0.
    const QString fields = QStringLiteral(
        "select [MissionID],[Title],[Type],[Summary],[Objective],[Date],[Time],[Reqrd],[Clouds],[Wind],"
        "[Visibility],[Map],[Allegiance],[Filename] from [tblMissions]");
    const struct {
        int choice;
        QString sql;
    } cases[] = {
        {0, fields + " order by [Title]"},
        {1, fields + " where allegiance=1 order by [Title]"},
        {2, fields + " where allegiance=2 order by [Title]"},
        {3, fields + "  where allegiance=3 order by [Title]"},
        {7, fields + " order by [Title]"},
        {-1, fields + " order by [Title]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissionListSource(c.choice), c.sql) << c.choice;
    // A choice with a button is kept, and one outside 0 to 3 falls back to 0 whether it is too
    // high or negative.
    EXPECT_EQ(MissionListChoice(2), 2);
    EXPECT_EQ(MissionListChoice(4), 0);
    EXPECT_EQ(MissionListChoice(-3), 0);
}

TEST(MissionList, ARowsTextsComeFromItsFieldsAndAnUnknownValueShowsNothing)
{
    test::TestApp t;
    // Allegiances count from 1 but cloud texts from 0, so 0 gives an empty name and yet "No
    // Clouds". A double is accepted when it is whole: 2.0 works like 2, while 1.5 is neither
    // rounded nor cut. Null and text that is no number give empty strings, not an error.
    const struct {
        QVariant value;
        const char* ally;
        const char* clouds;
    } cases[] = {
        {1, "RAF", "Haze"},
        {2.0, "Luftwaffe", "Light Clouds"},
        {3, "USAAF", "Heavy Clouds"},
        {0, "", "No Clouds"},
        {4, "", ""},
        {1.5, "", ""},
        {-1, "", ""},
        {QVariant(), "", ""},
        {QStringLiteral("x"), "", ""},
    };
    for (const auto& c : cases) {
        const std::string what = c.value.toString().toStdString();
        EXPECT_EQ(AllegianceName(c.value), QLatin1String(c.ally)) << what;
        EXPECT_EQ(WeatherText(t.app.frm.cmbClouds, c.value), QLatin1String(c.clouds)) << what;
    }
    EXPECT_EQ(WeatherText(t.app.frm.cmbWinds, 3), QStringLiteral("Heavy Wind."));
    // The value 4 is past the end for clouds but valid here, so the limit depends on the combo box
    // passed in.
    EXPECT_EQ(WeatherText(t.app.frm.cmbVisibility, 4), QStringLiteral("0.25 Mile"));
    // A whole double is shown without a decimal point, and null becomes an empty text.
    EXPECT_EQ(FieldText(75.0), QStringLiteral("75"));
    EXPECT_EQ(FieldText(QVariant()), QString());
    EXPECT_EQ(FieldText(QStringLiteral("10:00")), QStringLiteral("10:00"));
}

TEST(MissionList, OnlyARegularMissionFileInsideTheMissionsFolderMayBeDeleted)
{
    MissionListApp t;
    test::WriteFile(t.missions(QStringLiteral("notes.txt")), "text");
    // A directory with the mission extension shows that the name alone is not enough.
    ASSERT_TRUE(QDir(t.missions()).mkdir(QStringLiteral("folder.mis")));
    ASSERT_TRUE(QDir(t.missions()).mkdir(QStringLiteral("sub")));
    test::WriteFile(t.missions(QStringLiteral("sub/Deep.mis")), "x");
    // QFile::link takes the existing file first and the new link second. This link lies in the
    // missions folder and leads out of it; the next one lies outside and leads in.
    ASSERT_TRUE(QFile::link(t.outside(), t.missions(QStringLiteral("Link.mis"))));
    ASSERT_TRUE(QFile::link(t.missions(QStringLiteral("Channel.mis")), t.game.filePath(QStringLiteral("Alias.mis"))));
    const QString up = t.missions(QStringLiteral("../elsewhere/Keep.mis"));
    const QString back = t.missions(QStringLiteral("../Missions/Channel.mis"));

    // The place is judged after links and ".." are resolved, so Alias.mis counts as inside and
    // Link.mis as outside. Only files directly in the folder qualify, which is why sub/Deep.mis is
    // refused. The extension may be in either case, as RAID.MIS shows. A path that is empty, blank
    // or names nothing gives NoFile.
    const struct {
        QString path;
        MissionFileState state;
    } cases[] = {
        {t.missions(QStringLiteral("Channel.mis")), MissionFileState::Deletable},
        {t.missions(QStringLiteral("RAID.MIS")), MissionFileState::Deletable},
        {QDir::toNativeSeparators(t.missions(QStringLiteral("Bombers.mis"))), MissionFileState::Deletable},
        {back, MissionFileState::Deletable},
        {t.game.filePath(QStringLiteral("Alias.mis")), MissionFileState::Deletable},  // a link to a file inside
        {t.outside(), MissionFileState::OutsideFolder},
        {up, MissionFileState::OutsideFolder},
        {t.missions(QStringLiteral("Link.mis")), MissionFileState::OutsideFolder},
        {t.missions(QStringLiteral("sub/Deep.mis")), MissionFileState::OutsideFolder},
        {t.missions(QStringLiteral("notes.txt")), MissionFileState::NotMissionFile},
        {t.missions(QStringLiteral("folder.mis")), MissionFileState::NotMissionFile},
        {t.missions(QStringLiteral("Gone.mis")), MissionFileState::NoFile},
        {QString(), MissionFileState::NoFile},
        {QStringLiteral("  "), MissionFileState::NoFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckMissionFile(t.app, c.path).state, c.state) << c.path.toStdString();

    // Without a missions folder nothing is inside it.
    t.app.vars.gCFSFolder = t.game.filePath(QStringLiteral("elsewhere")) + QLatin1Char('/');
    // This same path was Deletable above; only the folder setting has changed.
    EXPECT_EQ(CheckMissionFile(t.app, t.missions(QStringLiteral("Channel.mis"))).state,
              MissionFileState::OutsideFolder);
}

TEST(MissionList, DeleteNamesTheFileAndRemovesFileAndRowOnlyOnYes)
{
    MissionListApp t;
    const QString file = t.missions(QStringLiteral("RAID.MIS"));
    // A file other than the one deleted, so that a change to the mission being edited would show.
    t.app.vars.gMissionPath = QStringLiteral("/edited/Own.mis");

    t.messages->answers = {MsgAnswer::No};
    // The question shows the bare file name without its folder, and the title exactly as passed
    // in. No must leave both the file and its row.
    EXPECT_FALSE(DeleteListedMission(t.app, test::kRaid, t.fileOf(test::kRaid), QStringLiteral("dawn raid")));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("You are about to delete the following:\n\nFile: RAID.MIS\n"
                                                        "Title: dawn raid\n\nAre you sure?"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Delete Mission File"));
    EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(t.hasRow(test::kRaid));

    t.messages->answers = {MsgAnswer::Yes};
    EXPECT_TRUE(DeleteListedMission(t.app, test::kRaid, t.fileOf(test::kRaid), QStringLiteral("dawn raid")));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(t.hasRow(test::kRaid));
    // One of the five rows has gone. As others remain, gSummariesLoaded stays set below.
    EXPECT_EQ(t.rowCount(), 4);
    // The mission being edited keeps its own file.
    EXPECT_EQ(t.app.vars.gMissionPath, QStringLiteral("/edited/Own.mis"));
    EXPECT_TRUE(t.app.vars.gSummariesLoaded);
}

TEST(MissionList, DeleteNeverRemovesAFileOutsideTheMissionsFolder)
{
    // The paths depend on a MissionListApp that is created per case, so the table holds functions.
    // Lambdas without captures convert to such plain pointers.
    const struct {
        const char* what;
        QString (*path)(const MissionListApp&);
    } cases[] = {
        {"a row edited to point elsewhere", [](const MissionListApp& t) { return t.outside(); }},
        {"a path that climbs out with ..",
         [](const MissionListApp& t) { return t.missions(QStringLiteral("../elsewhere/Keep.mis")); }},
        {"a text file inside the folder",
         [](const MissionListApp& t) { return t.missions(QStringLiteral("notes.txt")); }},
    };
    for (const auto& c : cases) {
        MissionListApp t;
        test::WriteFile(t.missions(QStringLiteral("notes.txt")), "text");
        const QString path = c.path(t);
        // The row itself is changed, so the path reaches the delete through fileOf, as it would
        // for a listed mission.
        t.pointRowAt(test::kChannel, path);
        // Any question would be answered Yes, so the file can survive only if the delete refuses
        // by itself.
        t.messages->fallback = MsgAnswer::Yes;
        EXPECT_FALSE(
            DeleteListedMission(t.app, test::kChannel, t.fileOf(test::kChannel), QStringLiteral("Channel Sweep")))
            << c.what;
        EXPECT_TRUE(QFile::exists(path)) << c.what;
        // A refusal keeps the row too, unlike the missing file in the next test, whose row may be
        // removed.
        EXPECT_TRUE(t.hasRow(test::kChannel)) << c.what;
        // Told, never asked whether to go on.
        ASSERT_EQ(t.messages->asked.size(), 1u) << c.what;
        EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::Ok) << c.what;
        EXPECT_TRUE(t.messages->asked[0].text.contains(QStringLiteral("Nothing was deleted."))) << c.what;
    }
}

// Answers Yes, and does something to the folder first, as another program could while the
// question is open.
class SwappingMessages : public test::ScriptedMessages {
public:
    std::function<void()> beforeAnswer;
    MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
    {
        if (beforeAnswer)
            std::exchange(beforeAnswer, nullptr)();
        return test::ScriptedMessages::ask(text, title, buttons, icon);
    }
};

TEST(MissionList, AFolderSwappedForALinkDuringTheQuestionLosesNothing)
{
    MissionListApp t;
    // A file of the same name outside the folder, where the link will lead.
    const QString elsewhere = t.game.filePath(QStringLiteral("elsewhere"));
    const QString victim = QDir(elsewhere).filePath(QStringLiteral("Channel.mis"));
    test::WriteFile(victim, "someone else's file");
    auto messages = std::make_shared<SwappingMessages>();
    messages->fallback = MsgAnswer::Yes;
    messages->beforeAnswer = [&] {
        ASSERT_TRUE(QDir(t.game.path()).rename(QStringLiteral("Missions"), QStringLiteral("Moved")));
        ASSERT_TRUE(QFile::link(elsewhere, t.missions()));
    };
    t.app.ports.messages = messages;

    EXPECT_FALSE(DeleteListedMission(t.app, test::kChannel, t.fileOf(test::kChannel), QStringLiteral("Channel Sweep")));
    EXPECT_EQ(test::ReadFile(victim), QByteArray("someone else's file"));
    EXPECT_TRUE(QFile::exists(t.game.filePath(QStringLiteral("Moved/Channel.mis"))));
    EXPECT_TRUE(t.hasRow(test::kChannel));
    ASSERT_EQ(messages->asked.size(), 2u);
    EXPECT_TRUE(messages->asked[1].text.contains(QStringLiteral("Nothing was deleted."))) << messages->asked[1].text.toStdString();
}

// With no file to remove, the question is about the row alone: No keeps it and Yes deletes it. The
// message gives the full path in native separators, not just the file name.
TEST(MissionList, AMissingFileIsNamedAndOnlyItsSummaryMayGo)
{
    MissionListApp t;
    t.messages->answers = {MsgAnswer::No};
    EXPECT_FALSE(DeleteListedMission(t.app, test::kGone, t.fileOf(test::kGone), QStringLiteral("Gone Away")));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.contains(QDir::toNativeSeparators(t.missions(QStringLiteral("Gone.mis")))));
    EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(t.hasRow(test::kGone));

    t.messages->answers = {MsgAnswer::Yes};
    EXPECT_TRUE(DeleteListedMission(t.app, test::kGone, t.fileOf(test::kGone), QStringLiteral("Gone Away")));
    EXPECT_FALSE(t.hasRow(test::kGone));
    EXPECT_EQ(t.rowCount(), 4);
}

TEST(MissionList, RemovingTheLastSummaryTurnsViewMissionsSummaryOff)
{
    MissionListApp t;
    // Leaves a single row, so the delete below empties the table.
    ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM tblMissions WHERE MissionID<>?"), {test::kChannel});
    // Enabled first, so that finding it disabled afterwards is the work of the delete.
    t.app.menus(QStringLiteral("mnuMissions")).setEnabled(true);
    t.messages->fallback = MsgAnswer::Yes;
    EXPECT_TRUE(DeleteListedMission(t.app, test::kChannel, t.fileOf(test::kChannel), QStringLiteral("Channel Sweep")));
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_FALSE(t.app.vars.gSummariesLoaded);
    EXPECT_FALSE(t.app.menus(QStringLiteral("mnuMissions")).enabled());
}

TEST(MissionList, LoadOfAFileThatIsNotThereKeepsTheMissionBeingEdited)
{
    MissionListApp t;
    auto& v = t.app.vars;
    v.gMissionPath = QStringLiteral("/edited/Own.mis");
    v.gMissionFileName = QStringLiteral("Own.mis");
    t.app.frm.txtTitle.setText(QStringLiteral("My own mission"));
    t.app.frm.lstGroupName.addItem(QStringLiteral("Red Section"));

    // Three ways for a path to name no loadable file: a row whose file is gone, an empty path, and
    // a directory with the mission extension.
    for (const QString& path : {t.fileOf(test::kGone), QString(), t.missions(QStringLiteral("folder.mis"))}) {
        // Emptied on each pass so that the count of one below belongs to this path alone.
        t.messages->asked.clear();
        // Repeating this on later passes does no harm: mkdir just returns false when the directory
        // exists.
        QDir(t.missions()).mkdir(QStringLiteral("folder.mis"));
        EXPECT_FALSE(LoadListedMission(t.app, path)) << path.toStdString();
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral("The mission being edited stays as it is.")));
        // Path, file name, title and group list are all checked, because a load that cleared the
        // form before looking for the file would lose some of them.
        EXPECT_EQ(v.gMissionPath, QStringLiteral("/edited/Own.mis"));
        EXPECT_EQ(v.gMissionFileName, QStringLiteral("Own.mis"));
        EXPECT_EQ(t.app.frm.txtTitle.text(), QStringLiteral("My own mission"));
        EXPECT_EQ(t.app.frm.lstGroupName.count(), 1);
    }
    // A file that is there goes to the mission reader.
    t.messages->asked.clear();
    EXPECT_TRUE(LoadListedMission(t.app, t.fileOf(test::kChannel)));
}
