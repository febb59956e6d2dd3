#include "editor/editorevents.h"

#include "editorfixture.h"
#include "state/catalogue.h"
#include "support/recorders.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace plotar {
namespace {

using test::RecordingSound;
using test::TestApp;

// Keeps the rows in list order, so one comparison covers the content, the order and the number of
// rows.
QStringList texts(const ItemList& list)
{
    QStringList out;
    for (const auto& row : list.rows())
        out << row.text;
    return out;
}

// The catalogue file is written for every test but not opened. A test calls openCatalogue()
// itself, which lets one run without a catalogue and another change the file first.
class EditorLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The steps below write into this folder, so set-up stops here if it could not be made.
        ASSERT_TRUE(dir.isValid());
        test::WriteMiniCatalogue(dir.filePath(QStringLiteral("CFS Missions.mdb")));
        t.app.vars.gMapFolder = dir.path() + QLatin1Char('/');
        t.app.ports.sound = sound;
        wiring = events.wire();
    }
    // ASSERT_EQ returns from the function it stands in, which therefore has to return void.
    void openCatalogue() { ASSERT_EQ(OpenDatabase(t.app, dir.filePath(QStringLiteral("CFS Missions.mdb"))), CatalogueOpen::Opened); }
    void writeSummaryPicture()
    {
        // A 2 x 3 pixel bitmap is 30 x 45 twips.
        test::WriteBitmap(dir.filePath(QStringLiteral("Summary.bmp")), 2, 3);
    }

    QTemporaryDir dir;
    // Must stand before events, whose initializer takes a reference to its app.
    TestApp t;
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    FrmMissionEvents events{t.app};
    // Declared last and so destroyed first, while the events object and the app it connects still
    // exist.
    Connections wiring;
};

TEST_F(EditorLoadTest, FillsTheListsBeforeTheResetChoosesTheirFirstRows)
{
    openCatalogue();
    writeSummaryPicture();
    // Set before the load, which carries it over to chkDataWindow: true gives 1 below, and the
    // next test's false gives 0.
    t.app.vars.gShowOffsetsWin = true;
    events.Form_Load();

    auto& f = t.app.frm;
    // Recnum order, so that a box position + 1 is the airfield's Recnum.
    for (const ComboBox* box : {&f.cmbStartAtRwy, &f.cmbRunways, &f.cmbEndAtRwy, &f.cmbGrndAirfield}) {
        EXPECT_EQ(texts(*box), (QStringList{"Tangmere", "Biggin Hill", "Amiens"})) << box->name().toStdString();
        // The row's datum is not its Recnum: the second row has Recnum 2 but carries 12. Code that
        // needs one of the two numbers must not take the other.
        EXPECT_EQ(box->itemData(1), 12);
    }
    EXPECT_EQ(texts(f.cmbMovingType), (QStringList{"Bf109f", "Spitfire9", "B26b"}));
    EXPECT_EQ(t.app.vars.gACListSQL, QStringLiteral("SELECT ShortName,ACId FROM Aircraft"));
    EXPECT_EQ(texts(f.lstGrnUnits), QStringList{"Flak Site"});
    EXPECT_EQ(texts(f.cmbAirfieldLayout), QStringList{"Dispersal"});
    // The reset ran after the fill: it could choose the aircraft box's first row.
    EXPECT_EQ(f.cmbMovingType.listIndex(), 0);
    EXPECT_EQ(f.cmbDirective.listIndex(), 1);
    EXPECT_EQ(f.chkDataWindow.value(), 1);
    // An ASSERT, because the next line dereferences the optional. The size follows from 15 twips
    // to the pixel: 2 * 15 = 30 and 3 * 15 = 45.
    ASSERT_TRUE(f.picSummaryTab.pictureSize().has_value());
    EXPECT_EQ(*f.picSummaryTab.pictureSize(), QSizeF(30, 45));
}

TEST_F(EditorLoadTest, GoesOnPastEveryFailedStep)
{
    // No catalogue open and no summary picture: every fill fails, the reset still runs.
    t.app.vars.gShowOffsetsWin = false;
    // The reset chooses row 1 of this box, so two rows are put in by hand to give it something to
    // choose.
    t.app.frm.cmbDirective.addItem(QStringLiteral("None"));
    t.app.frm.cmbDirective.addItem(QStringLiteral("Enemy Fighters"));
    events.Form_Load();

    auto& f = t.app.frm;
    EXPECT_EQ(f.cmbStartAtRwy.count(), 0);
    EXPECT_EQ(f.cmbMovingType.count(), 0);
    EXPECT_FALSE(f.picSummaryTab.pictureSize().has_value());
    EXPECT_EQ(f.cmbDirective.listIndex(), 1);
    EXPECT_EQ(f.chkDataWindow.value(), 0);
    // One name per table, not per list: Airfields feeds four boxes but is named once.
    EXPECT_EQ(events.unreadableTables(), (QStringList{"Airfields", "Aircraft", "GrndNames"}));
}

TEST_F(EditorLoadTest, ATableThatCannotBeReadLeavesItsListsEmptyAndIsNamed)
{
    // Still named in the catalogue, but reading it fails.
    test::WriteSqlFile(dir.filePath(QStringLiteral("CFS Missions.mdb")),
                       {"DROP TABLE Airfields", "CREATE TABLE Gone (Recnum, RwyID, Name)",
                        "CREATE VIEW Airfields AS SELECT * FROM Gone", "DROP TABLE Gone"});
    // Opened only after the file was changed. Opening still succeeds, so the failure shows up in
    // Form_Load and not here.
    openCatalogue();
    auto& f = t.app.frm;
    // Shows that a failed read also empties the list. Without this row, a load that merely skipped
    // the box would pass too.
    f.cmbRunways.addItem(QStringLiteral("left over"));
    events.Form_Load();

    for (const ComboBox* box : {&f.cmbStartAtRwy, &f.cmbRunways, &f.cmbEndAtRwy, &f.cmbGrndAirfield})
        EXPECT_EQ(box->count(), 0) << box->name().toStdString();
    // The tables after the failing one are still read.
    EXPECT_EQ(texts(f.cmbMovingType), (QStringList{"Bf109f", "Spitfire9", "B26b"}));
    EXPECT_EQ(texts(f.lstGrnUnits), QStringList{"Flak Site"});
    EXPECT_EQ(events.unreadableTables(), QStringList{"Airfields"});
    // The warning has a singular and a plural wording, chosen by the number of names; several
    // names are each put in brackets and joined by commas.
    EXPECT_EQ(UnreadableTablesWarning(events.unreadableTables()),
              QStringLiteral("Unable to read the catalogue table [Airfields]: its lists stay empty."));
    EXPECT_EQ(UnreadableTablesWarning({"Airfields", "GrndNames"}),
              QStringLiteral("Unable to read the catalogue tables [Airfields], [GrndNames]: their lists stay empty."));
    // A load that reads everything again names nothing.
    test::WriteMiniCatalogue(dir.filePath(QStringLiteral("other.mdb")));
    // The same app and events object go on with a sound catalogue, so the names kept from the
    // first load have to be dropped by the second.
    ASSERT_EQ(OpenDatabase(t.app, dir.filePath(QStringLiteral("other.mdb"))), CatalogueOpen::Opened);
    events.Form_Load();
    EXPECT_TRUE(events.unreadableTables().isEmpty());
    EXPECT_EQ(f.cmbRunways.count(), 3);
}

// The flags decide what the scale acts on: with the resize flags the height grows and the top
// stays, with the position flags the top moves up and the size stays.
TEST(ListStretch, FollowsTheListSizeOption)
{
    struct Case {
        int flags;
        QRect rect;
        double scale;
        QRect expected;
    };
    // A resized height is the old one times the scale, rounded to a whole number: 200 * 1.5 = 300,
    // and 201 * 1.5 = 301.5 becomes 302. A scale of 0 or below leaves the rectangle as it is, and
    // so do flags other than the two values.
    const Case cases[] = {
        {kListResizeFlags, QRect(10, 500, 120, 200), 1.5, QRect(10, 500, 120, 300)},
        {kListPositionFlags, QRect(10, 500, 120, 200), 1.5, QRect(10, 276, 120, 200)},
        {kListResizeFlags, QRect(10, 500, 120, 200), 0, QRect(10, 500, 120, 200)},
        {kListPositionFlags, QRect(10, 500, 120, 200), 0, QRect(10, 500, 120, 200)},
        {kListResizeFlags, QRect(10, 500, 120, 200), -1, QRect(10, 500, 120, 200)},
        // Only the two exact flag values count.
        {kListResizeFlags | 1, QRect(10, 500, 120, 200), 1.5, QRect(10, 500, 120, 200)},
        {kListPositionFlags | 4, QRect(10, 500, 120, 200), 1.5, QRect(10, 500, 120, 200)},
        {0, QRect(10, 500, 120, 200), 2.5, QRect(10, 500, 120, 200)},
        {kListResizeFlags, QRect(0, 0, 50, 201), 1.5, QRect(0, 0, 50, 302)},
        {kListResizeFlags, QRect(0, 0, 50, 200), 2.5, QRect(0, 0, 50, 500)},
        {kListResizeFlags, QRect(0, 0, 50, 200), 1.0, QRect(0, 0, 50, 200)},
        // A scale no list can reach stops at the largest height instead of wrapping round.
        {kListResizeFlags, QRect(0, 0, 50, 200), 1e300, QRect(0, 0, 50, std::numeric_limits<int>::max())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StretchListRect(c.flags, c.rect, c.scale), c.expected)
            << "flags " << c.flags << " scale " << c.scale;
}

TEST(ListStretch, PopupOpensStretchedAboveTheBoxAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    const QRect box(100, 400, 150, 22);
    // The place directly under the box: 400 + 22 = 422.
    const QRect below(100, 422, 150, 120);

    const QRect doubled = StretchPopupRect(below, box, screen, 2.0);
    EXPECT_EQ(doubled.height(), 240);
    // QRect::bottom() is top + height - 1. The doubled list is 2 * 120 = 240 high and runs from
    // 160 to 399, touching the box that begins at 400 without covering it.
    EXPECT_EQ(doubled.bottom(), box.top() - 1);
    EXPECT_EQ(doubled.left(), 100);

    // With scale 0 the list is not moved above the box either; the rectangle comes back unchanged.
    EXPECT_EQ(StretchPopupRect(below, box, screen, 0), below);

    // No room above a box near the top: the list keeps its place, kept on the screen.
    const QRect highBox(100, 30, 150, 22);
    const QRect highBelow(100, 52, 150, 120);
    // Above this box the list would have to begin at 30 - 240 = -210. From its own place it ends
    // at 52 + 240 = 292, well within the 600 of the screen, so it need not move.
    const QRect high = StretchPopupRect(highBelow, highBox, screen, 2.0);
    EXPECT_EQ(high.height(), 240);
    EXPECT_EQ(high.top(), 52);

    // Never taller than the screen.
    const QRect tall = StretchPopupRect(QRect(0, 422, 150, 500), box, screen, 2.5);
    // 500 * 2.5 = 1250 is cut to 600. At that height only a top of 0 keeps the list on the screen,
    // which the next check relies on.
    EXPECT_EQ(tall.height(), 600);
    EXPECT_TRUE(screen.contains(tall));
}

TEST(ListStretch, AircraftPopupUsesTheOptionAndMarksTheFirstDropDown)
{
    TestApp t;
    FrmMissionEvents events(t.app);
    auto wiring = events.wire();
    // Set after wire() and still used below, so the scale is read when the popup opens and not
    // when the handlers are connected.
    t.app.vars.gACListScale = 1.5;
    EXPECT_FALSE(events.acDropHooked());
    t.app.frm.cmbMovingType.userDropDown();
    EXPECT_TRUE(events.acDropHooked());
    // The height becomes 100 * 1.5 = 150, and ending above the box at 300 puts the top at 300 -
    // 150 = 150.
    const QRect r = events.cmbMovingType_PopupRect(QRect(0, 322, 100, 100), QRect(0, 300, 100, 22), QRect(0, 0, 800, 600));
    EXPECT_EQ(r, QRect(0, 150, 100, 150));
}

// No test here waits for real time. The timers' intervals are only read, and each tick is fired by
// hand.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wiring = events.wire();
        // The repaint shows whatever text is stored here, so the tests compare the status line
        // with this variable.
        t.app.frm.StatusMsg = QStringLiteral("Formation Pattern [Vic] can contain a maximum of [3] Pilots.");
    }
    // Reads the colour after each tick, so entry 0 is the colour the first tick left, not the one
    // before the blink.
    std::vector<OleColour> blinkTicks(int n)
    {
        std::vector<OleColour> colours;
        for (int i = 0; i < n; ++i) {
            t.app.frm.tmrSetColor.tick();
            colours.push_back(t.app.frm.cmbDirective.backColour());
        }
        return colours;
    }
    TestApp t;
    FrmMissionEvents events{t.app};
    Connections wiring;
};

TEST_F(TimerTest, BlinkShowsRedFourTimesInEightTicksAndEndsGrey)
{
    StartDirectiveBlink(t.app);
    EXPECT_EQ(t.app.frm.tmrSetColor.interval(), 100);
    // Odd ticks turn the box red and even ticks grey, so an even total of eight is what makes the
    // blink end on grey.
    const auto colours = blinkTicks(8);
    EXPECT_EQ(colours, (std::vector<OleColour>{kBlinkRed, kBlinkGrey, kBlinkRed, kBlinkGrey, kBlinkRed, kBlinkGrey,
                                               kBlinkRed, kBlinkGrey}));
    EXPECT_FALSE(t.app.frm.tmrSetColor.enabled());
    // The count is back at 0 when the blink ends, so nothing of this run is carried into another.
    EXPECT_EQ(events.blinkCount(), 0);
    // A stopped timer's tick changes nothing.
    t.app.frm.tmrSetColor.tick();
    EXPECT_EQ(t.app.frm.cmbDirective.backColour(), kBlinkGrey);
}

TEST_F(TimerTest, StatusRepaintShowsTheWarningAgainInTheNormalColour)
{
    StartStatusRepaint(t.app);
    EXPECT_TRUE(t.app.frm.tmrStatus.enabled());
    EXPECT_EQ(t.app.frm.tmrStatus.interval(), 2000);
    t.app.frm.tmrStatus.tick();
    EXPECT_EQ(t.status->last().text, t.app.frm.StatusMsg);
    EXPECT_EQ(t.status->last().colour, kButtonText);
    // The repaint happens once per start: its own tick turns the timer off.
    EXPECT_FALSE(t.app.frm.tmrStatus.enabled());
}

TEST_F(TimerTest, BlinkAndRepaintDoNotCancelEachOther)
{
    StartDirectiveBlink(t.app);
    // Stops in the middle of the blink, on red after an odd tick. The five ticks further down
    // complete the eight.
    blinkTicks(3);
    StartStatusRepaint(t.app);
    t.app.frm.tmrStatus.tick();
    EXPECT_EQ(t.status->last().text, t.app.frm.StatusMsg);
    // The blink runs on to its end and leaves the box grey.
    EXPECT_TRUE(t.app.frm.tmrSetColor.enabled());
    // 3 + 5 = 8 ticks: the repaint in between neither used up a tick nor started the count again.
    const auto rest = blinkTicks(5);
    EXPECT_EQ(rest.back(), kBlinkGrey);
    EXPECT_FALSE(t.app.frm.tmrSetColor.enabled());

    // A blink started while a repaint waits leaves the repaint to come.
    StartStatusRepaint(t.app);
    StartDirectiveBlink(t.app);
    // Runs the second blink to its end, so that its stopping is also shown to leave tmrStatus
    // running.
    blinkTicks(8);
    EXPECT_TRUE(t.app.frm.tmrStatus.enabled());
    t.app.frm.tmrStatus.tick();
    EXPECT_EQ(t.status->last().colour, kButtonText);
}

class DropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wiring = events.wire();
        for (const char* name : {"Raid.mis", "Other.mis", "Dawn.MiS", "notes.txt", "Raid.mis.txt"})
            test::WriteFile(dir.filePath(QLatin1String(name)), "x");
    }
    // The files as they lie in the test's folder ("/m/" stands for it).
    QStringList in(const QStringList& files) const
    {
        QStringList out;
        for (QString f : files)
            out << f.replace(QStringLiteral("/m/"), dir.path() + QLatin1Char('/'));
        return out;
    }
    // The file the last drop went on to open: the files hold no mission, so each open ends in
    // the load-error message that names it.
    QStringList opened()
    {
        QStringList out;
        for (const auto& m : t.messages->asked)
            out << m.title.section(QStringLiteral(" *** "), 0, 0);
        t.messages->asked.clear();
        return out;
    }
    QTemporaryDir dir;
    TestApp t;
    FrmMissionEvents events{t.app};
    Connections wiring;
};

TEST_F(DropTest, OpensTheFirstMissionFileAmongTheDroppedFiles)
{
    struct Case {
        QStringList files;
        QStringList opened;
        QString status;  // what the status line says last
    };
    const Case cases[] = {
        {{"/m/Raid.mis", "/m/Other.mis"}, {"Raid.mis"}, "Opened Raid.mis only: 1 other dropped file(s) were not opened."},
        {{"/m/notes.txt"}, {}, ""},
        {{"/m/notes.txt", "/m/Dawn.MiS", "/m/Other.mis"},
         {"Dawn.MiS"},
         "Opened Dawn.MiS only: 2 other dropped file(s) were not opened."},
        {{"/m/Raid.mis.txt"}, {}, ""},
        {{}, {}, ""},
        {{"/m/Other.mis"}, {"Other.mis"}, ""},
    };
    for (const Case& c : cases) {
        t.status->lines.clear();
        t.app.frm.SSTab1.userDropFiles(in(c.files));
        EXPECT_EQ(opened(), c.opened) << c.files.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(t.status->last().text, c.status) << c.files.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(DropTest, LeavesALayoutBeingEditedFirst)
{
    QStringList steps;
    // Takes the place of the real service and notes its argument; arg() writes a bool as a number,
    // so true appears as "leave:1".
    t.app.services.LeaveLayoutEditor = [&](bool writeBack) {
        steps << QStringLiteral("leave:%1").arg(writeBack);
        // Marks the editor as closed, as a finished leave would, before the drop goes on to open
        // the file.
        t.app.frm.mapGroundUnits.setTag(QStringLiteral("False"));
    };
    t.app.frm.mapGroundUnits.setTag(QStringLiteral("True"));
    t.app.frm.SSTab1.userDropFiles(in({QStringLiteral("/m/notes.txt")}));
    EXPECT_TRUE(steps.isEmpty());  // no mission among the files: the editor stays open
    t.app.frm.SSTab1.userDropFiles(in({QStringLiteral("/m/Raid.mis")}));
    // Left exactly once, with the layout written back, before the mission opens.
    EXPECT_EQ(steps, QStringList{QStringLiteral("leave:1")});
    EXPECT_EQ(opened(), QStringList{"Raid.mis"});
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wiring = events.wire();
        t.app.ports.sound = sound;
        t.app.vars.gSoundOn = true;
        // The number that plays() looks for in the recorder's "play:4" entries.
        t.app.vars.gSndWheelHit = 4;
        t.app.frm.SSTab1.setTab(2);
    }
    int plays() const { return int(sound->calls.filter(QStringLiteral("play:4")).size()); }
    TestApp t;
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    FrmMissionEvents events{t.app};
    Connections wiring;
};

TEST_F(PageTest, EveryPageChangeShowsThePageButOnlyTheMousePlaysTheSound)
{
    events.SSTab1_PageChanged(false);
    EXPECT_EQ(plays(), 0);
    EXPECT_EQ(t.app.vars.gCurTab, 2);
    // Only changes the control's page. The handler is then called directly, because its argument
    // tells whether the mouse made the change.
    t.app.frm.SSTab1.setTab(3);
    events.SSTab1_PageChanged(true);
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(t.app.vars.gCurTab, 3);
    // The check mark follows the page: with page 3 shown, the waypoints menu has it and the ground
    // units menu does not.
    EXPECT_FALSE(t.app.menus(QStringLiteral("mnuGroundUnits")).checked());
    EXPECT_TRUE(t.app.menus(QStringLiteral("mnuWaypoints")).checked());
}

TEST(DateTimeHints, AreShownWhileEmptyAndNeverBecomeText)
{
    TestApp t;
    FrmMissionEvents events(t.app);
    auto wiring = events.wire();
    auto& f = t.app.frm;
    EXPECT_EQ(f.txtDate.placeholder(), QStringLiteral("mm/dd/yy"));
    EXPECT_EQ(f.txtTime.placeholder(), QStringLiteral("hh:mm"));

    // The hint is the box's placeholder and not its text, so a click has nothing to clear and the
    // text stays empty.
    f.txtDate.userClick();
    f.txtTime.userClick();
    EXPECT_EQ(f.txtDate.text(), QString());
    EXPECT_EQ(f.txtTime.text(), QString());

    // The first key typed is the whole text.
    f.txtDate.userEdit(QStringLiteral("0"));
    EXPECT_EQ(f.txtDate.text(), QStringLiteral("0"));

    f.txtTime.setText(QStringLiteral("09:05"));
    // Selects the colon of "09:05". The click must leave both the text and this selection alone.
    f.txtTime.setSelection(2, 1);
    f.txtTime.userClick();
    EXPECT_EQ(f.txtTime.text(), QStringLiteral("09:05"));
    EXPECT_EQ(f.txtTime.selStart(), 2);
    EXPECT_EQ(f.txtTime.selLength(), 1);
}

}  // namespace
}  // namespace plotar
