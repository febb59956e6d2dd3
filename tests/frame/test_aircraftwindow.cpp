#include "frame/aircraftwindow.h"

#include "editor/cataloguefixture.h"
#include "frame/datagridview.h"
#include "frame/picklist.h"
#include "state/lookups.h"
#include "support/fixturefiles.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::CatalogueWindowApp;
using plotar::test::RaisingTrigger;

namespace {

// The moving-units window on the fixture catalogue, loaded; the catalogue stays open after it.
struct AircraftWindow : CatalogueWindowApp {
    // `extra` goes to the catalogue fixture; the failed write test passes a trigger through it.
    explicit AircraftWindow(const QString& extra = QString()) : CatalogueWindowApp(extra)
    {
        // A marker entry: as long as it is first in the box, the box has not been refilled from
        // the catalogue.
        app.frm.cmbMovingType.addItem(QStringLiteral("before"), 99);
        window = std::make_unique<FrmAircraft>(app);
        window->resize(620, 420);
        window->Form_Load();
    }
    ~AircraftWindow() { window.reset(); }
    DataGrid& grid() { return window->grid(); }
    AircraftControls& c() { return window->controls(); }
    // Reads the IDs in the order of the grid's rows, so one comparison covers both which units the
    // filters let through and how they are sorted.
    QStringList shownIds()
    {
        QStringList ids;
        for (int r = 0; r < grid().recordCount(); ++r)
            ids << grid().value(r, kAcColID).toString();
        return ids;
    }
    // Reads the database and not the grid, so a pending edit does not show here. A unit that is
    // not in the table gives "(none)", which an empty field does not. The column name is put into
    // the SQL text because only values can be bound.
    QString stored(const char* field, int acID)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT %1 FROM Aircraft WHERE AcID=?").arg(QLatin1String(field)), {acID});
        return rs.next() ? rs.value(0).toString() : QStringLiteral("(none)");
    }
    // The row of a unit holds only until the next filter, sort or deletion, so the tests look it
    // up again when they need it.
    int rowOf(int acID) { return grid().rowOfKey(qlonglong(acID)); }
    // Selects as the user would, which runs the filter. A text that the box lacks selects nothing
    // and reports nothing, so a misspelt name shows up only in later checks.
    void choose(ComboBox& box, const QString& text)
    {
        for (int i = 0; i < box.count(); ++i)
            if (box.itemText(i) == text)
                box.userSelect(i);
    }
    QStringList asked() const
    {
        QStringList texts;
        for (const auto& a : messages->asked)
            texts << a.text;
        return texts;
    }
    std::unique_ptr<FrmAircraft> window;
};

}  // namespace

TEST(AircraftWindow, LoadShowsEveryUnitAndTheBoxesFilterAndSort)
{
    AircraftWindow t;
    t.app.gates.gEventsOn = true;
    EXPECT_EQ(t.shownIds(), (QStringList{"1", "2", "12", "13", "20"}));
    // It stands on the first record, as the status line says.
    EXPECT_EQ(t.grid().row(), 0);
    EXPECT_EQ(t.status->last().text, QStringLiteral("Record: 1"));
    // "All" is each box's own entry, chosen at load without running the filter.
    EXPECT_EQ(t.c().cmbUnitRole.selectedText(), QStringLiteral("All Families"));
    EXPECT_EQ(t.c().cmbAirforce.selectedText(), QStringLiteral("All Allegiances"));
    EXPECT_TRUE(t.app.vars.gAircraftWinOpen);
    EXPECT_FALSE(t.app.menus(QStringLiteral("mnuCompact")).enabled());
    EXPECT_EQ(t.grid().headerData(kAcColShortName, Qt::Horizontal).toString(), QStringLiteral("A/C Filename"));

    t.choose(t.c().cmbUnitRole, QStringLiteral("Fighter"));
    EXPECT_EQ(t.shownIds(), (QStringList{"1", "12", "20"}));
    t.grid().userHeadClick(kAcColLongName);
    EXPECT_EQ(t.shownIds(), (QStringList{"12", "20", "1"}));
    t.choose(t.c().cmbAirforce, QStringLiteral("Luftwaffe"));
    EXPECT_EQ(t.shownIds(), QStringList{"12"});
    t.choose(t.c().cmbUnitRole, QStringLiteral("All Families"));
    t.grid().userHeadClick(kAcColShortName);
    EXPECT_EQ(t.shownIds(), (QStringList{"12", "13"}));
}

// A box left on its "All" entry gives the new unit ID 1 for that field; otherwise the unit gets
// the ID of the entry chosen.
TEST(AircraftWindow, AddGivesTheNextIdAndTheNewUnitTheFiltersChoice)
{
    struct Case {
        const char* family;
        const char* allegiance;
        const char* family_id;
        const char* allegiance_id;
    } cases[] = {
        {"All Families", "All Allegiances", "1", "1"},
        {"Bomber", "Luftwaffe", "2", "2"},
        {"Other", "USAAF", "3", "3"},  // a filter that shows no unit: Add needs no current row
    };
    for (const Case& c : cases) {
        // Each case opens a fresh catalogue, so the highest ID is 20 and the new unit is 21 every
        // time.
        AircraftWindow t;
        t.app.gates.gEventsOn = true;
        t.choose(t.c().cmbUnitRole, QLatin1String(c.family));
        t.choose(t.c().cmbAirforce, QLatin1String(c.allegiance));
        t.window->cmdAdd_Click();
        // The row number is taken before the edit, because once saved the unit is an ordinary
        // record and is found by rowOf(21) instead.
        const int fresh = t.grid().newRow();
        ASSERT_EQ(t.grid().row(), fresh) << c.family;
        EXPECT_EQ(t.grid().value(fresh, kAcColID).toInt(), 21);
        EXPECT_FALSE(t.grid().column(kAcColID).locked);
        // A typed folder name names the unit too and saves the row.
        EXPECT_TRUE(t.grid().userEdit(fresh, kAcColShortName, QStringLiteral("Typhoon1b")));
        EXPECT_EQ(t.stored("ShortName", 21), QStringLiteral("Typhoon1b")) << c.family;
        EXPECT_EQ(t.stored("LongName", 21), QStringLiteral("Typhoon1b"));
        EXPECT_EQ(t.stored("Family", 21), QLatin1String(c.family_id));
        EXPECT_EQ(t.stored("Allegiance", 21), QLatin1String(c.allegiance_id));
        EXPECT_TRUE(t.app.vars.gAircraftChanged);
        // The written unit is current, with its key columns locked again.
        EXPECT_EQ(t.grid().row(), t.rowOf(21));
        EXPECT_TRUE(t.grid().column(kAcColID).locked);
        // The typed name alone was enough to save the row; no question or error came up on the
        // way.
        EXPECT_TRUE(t.messages->asked.empty()) << t.asked().join(QLatin1Char('|')).toStdString();
    }
}

TEST(AircraftWindow, APickedFamilyIsKeptWhateverTheFilterShows)
{
    AircraftWindow t;
    t.app.gates.gEventsOn = true;
    // The filter matters here: a new family must come from the picked entry, not from the family
    // the window is filtered to.
    t.choose(t.c().cmbUnitRole, QStringLiteral("Fighter"));
    t.grid().setCurrentCell(t.rowOf(12), kAcColFamilyName);
    t.grid().userButtonClick(kAcColFamilyName);
    // The list opens on the unit's own family.
    EXPECT_EQ(t.c().theFamList.selectedText(), QStringLiteral("Fighter"));
    ASSERT_TRUE(t.window->familyList()->isVisible());
    // Entry 1 of the list is family 2. The pick is written at once, without leaving the row, and
    // the filter then runs again, so unit 12 drops out of the fighters.
    t.window->familyList()->choose(1);
    EXPECT_FALSE(t.window->familyList()->isVisible());
    EXPECT_EQ(t.stored("Family", 12), QStringLiteral("2"));
    // The unit has left the fighters.
    EXPECT_EQ(t.shownIds(), (QStringList{"1", "20"}));

    t.choose(t.c().cmbUnitRole, QStringLiteral("All Families"));
    t.choose(t.c().cmbAirforce, QStringLiteral("RAF"));
    t.grid().setCurrentCell(t.rowOf(1), kAcColAllegianceName);
    // Sets the allegiance directly, without opening a list. The filter stands on RAF, yet the unit
    // is stored with the 3 it was given.
    t.window->updateAllegiance(3);
    EXPECT_EQ(t.stored("Allegiance", 1), QStringLiteral("3"));
}

TEST(AircraftWindow, IdentifiersAreRefusedWithAMessageAndTheCellKeepsItsValue)
{
    // The cases run in order on one new row, so `kept` carries over: the proposed 21 survives four
    // refusals, 30 replaces it, and 30 then survives the refusal of 4000.
    AircraftWindow t;
    t.window->cmdAdd_Click();
    const int fresh = t.grid().newRow();
    struct Case {
        const char* typed;
        // Null means that the identifier is accepted without a message.
        const char* title;
        int kept;
    } cases[] = {
        {"12", "Aircraft ID not Unique", 21},
        {"abc", "Aircraft ID not Valid", 21},
        {"-4", "Aircraft ID not Valid", 21},
        {"70000", "Aircraft ID not Valid", 21},
        {"30", nullptr, 30},
        {"4000", "Aircraft ID not Valid", 30},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count checked below is 0 or 1 for that entry alone.
        t.messages->asked.clear();
        t.grid().userEdit(fresh, kAcColID, QLatin1String(c.typed));
        EXPECT_EQ(t.grid().value(fresh, kAcColID).toInt(), c.kept) << c.typed;
        ASSERT_EQ(t.messages->asked.size(), c.title ? 1u : 0u) << c.typed;
        if (c.title) {
            EXPECT_EQ(t.messages->asked[0].title, QLatin1String(c.title)) << c.typed;
        }
    }
    // Still the five units of the fixture: accepting an identifier writes nothing by itself.
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM Aircraft")), 5);

    // Going on without an identifier is refused and back in its cell.
    t.grid().setDataChanged(false);
    t.messages->asked.clear();
    // The move to another column is turned back, which is why the current column is checked after
    // the message.
    t.grid().setCurrentCell(fresh, kAcColLongName);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("You must enter an unique ID first before entering any data"));
    EXPECT_EQ(t.grid().col(), kAcColID);
}

TEST(AircraftWindow, AnEditIsWrittenWhenTheRowIsLeft)
{
    AircraftWindow t;
    t.grid().setCurrentCell(t.rowOf(13), kAcColLongName);
    EXPECT_TRUE(t.grid().userEdit(t.rowOf(13), kAcColLongName, QStringLiteral("Heinkel He 111 H-3")));
    EXPECT_TRUE(t.grid().userEdit(t.rowOf(13), kAcColGun, QStringLiteral("3000")));
    // Both edits are still only in the grid; the move to another row two lines down writes them
    // together.
    EXPECT_EQ(t.stored("LongName", 13), QStringLiteral("Heinkel He 111"));
    t.grid().setCurrentCell(t.rowOf(1), kAcColLongName);
    EXPECT_EQ(t.stored("LongName", 13), QStringLiteral("Heinkel He 111 H-3"));
    EXPECT_EQ(t.stored("Gun", 13), QStringLiteral("3000"));
    // With the row written nothing is pending, so the update button is off again.
    EXPECT_FALSE(t.c().cmdUpdate.enabled());
    // Changing loads and descriptive names is no change for the aircraft box.
    EXPECT_FALSE(t.app.vars.gAircraftChanged);

    // A load that is no whole number is refused in its cell.
    t.grid().userEdit(t.rowOf(1), kAcColBombs, QStringLiteral("250.5"));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Bombs [250.5] is not a whole number of 0 or more."));
    // The refused value leaves no pending change, so leaving this row later has nothing to write.
    EXPECT_FALSE(t.grid().isDataChanged());
}

TEST(AircraftWindow, AFailedWriteSaysSoAndKeepsTheEdit)
{
    AircraftWindow t(RaisingTrigger(QStringLiteral("Frozen"), QStringLiteral("BEFORE UPDATE ON Aircraft")));
    const int row = t.rowOf(13);
    t.grid().setCurrentCell(row, kAcColLongName);
    t.grid().userEdit(row, kAcColLongName, QStringLiteral("Heinkel"));
    t.grid().setCurrentCell(t.rowOf(1), kAcColLongName);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.startsWith(QStringLiteral("Data error event hit err:refused by the test")));
    // The row keeps its edit and stays current; the catalogue is as it was.
    EXPECT_EQ(t.grid().row(), row);
    EXPECT_EQ(t.grid().value(row, kAcColLongName).toString(), QStringLiteral("Heinkel"));
    EXPECT_EQ(t.stored("LongName", 13), QStringLiteral("Heinkel He 111"));

    t.window->cmdUpdate_Click();
    ASSERT_EQ(t.messages->asked.size(), 2u);
    EXPECT_EQ(t.messages->asked[1].title, QStringLiteral("Aircraft Record Update Error"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Unable to update Aircraft Record\nError Message \\[refused by the "
                                                  "test[^\\]]*\\]\nErrror Number \\[[1-9][0-9]*\\]$"))
                    .match(t.messages->asked[1].text)
                    .hasMatch())
        << t.messages->asked[1].text.toStdString();
    // Escape gives the edit up; then the grid goes on.
    t.window->grdDataGrid_KeyDown({27, 0});
    EXPECT_FALSE(t.grid().isDataChanged());
    t.grid().setCurrentCell(t.rowOf(1), kAcColLongName);
    EXPECT_EQ(t.grid().row(), t.rowOf(1));
}

TEST(AircraftWindow, DeleteTakesExactlyTheSelectedRowsAfterNamingThem)
{
    AircraftWindow t;
    // Nothing selected: nothing asked.
    t.window->cmdDelete_Click();
    EXPECT_TRUE(t.messages->asked.empty());
    EXPECT_FALSE(t.c().cmdDelete.enabled());

    // Unit 1 is current but not selected, and it must survive: deletion goes by the selected rows.
    t.grid().setCurrentCell(t.rowOf(1), 0);
    // Begin and end frame the selection as one made by the user, after which the delete button is
    // on.
    t.grid().beginUserSelection();
    t.grid().selectRows({t.rowOf(2), t.rowOf(13)});
    t.grid().endUserSelection();
    EXPECT_TRUE(t.c().cmdDelete.enabled());
    // The answer has to be in place before the command runs, since the question is asked inside
    // it.
    t.messages->answers = {MsgAnswer::Yes};
    // Del in the grid is the same command.
    t.window->grdDataGrid_KeyDown({46, 0});
    ASSERT_EQ(t.messages->asked.size(), 1u);
    // One question covers the whole selection, with one line per unit giving its folder name and
    // ID.
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Are you sure you want to delete these 2 aircraft\n"
                                                        "Blenheim4 (A/C ID 2)\nHe111h (A/C ID 13)"));
    EXPECT_EQ(t.shownIds(), (QStringList{"1", "12", "20"}));
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM Aircraft")), 3);
    EXPECT_TRUE(t.app.vars.gAircraftChanged);
    EXPECT_FALSE(t.c().cmdDelete.enabled());
    // The record after the first one deleted is current.
    EXPECT_EQ(t.grid().row(), 1);
}

TEST(AircraftWindow, AUnitTheMissionFliesStays)
{
    AircraftWindow t;
    // Puts unit 12 into a group of the mission, which is what blocks its deletion.
    t.addGroup(QStringLiteral("Red Flight"), {12});
    t.grid().selectRows({t.rowOf(12)});
    t.window->cmdDelete_Click();
    // The one message is the refusal, naming the unit and the group that flies it. No confirmation
    // is asked before it.
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral("Bf109e (A/C ID 12): Red Flight")));
    EXPECT_EQ(t.shownIds().size(), 5);
}

TEST(AircraftWindow, ClosingRefillsTheAircraftBoxOnlyAfterIdsNamesOrRowsChanged)
{
    {
        AircraftWindow t;
        t.grid().setCurrentCell(0, kAcColLongName);
        t.grid().userEdit(0, kAcColLongName, QStringLiteral("Spitfire Mk I"));
        EXPECT_TRUE(t.window->Form_Unload());
        EXPECT_EQ(t.stored("LongName", 1), QStringLiteral("Spitfire Mk I"));
        EXPECT_EQ(t.app.frm.cmbMovingType.itemText(0), QStringLiteral("before"));
        EXPECT_FALSE(t.app.vars.gAircraftWinOpen);
        EXPECT_TRUE(t.app.menus(QStringLiteral("mnuCompact")).enabled());
    }
    {
        AircraftWindow t;
        t.window->cmdAdd_Click();
        t.grid().userEdit(t.grid().newRow(), kAcColShortName, QStringLiteral("Tempest5"));
        EXPECT_TRUE(t.window->Form_Unload());
        ASSERT_EQ(t.app.frm.cmbMovingType.count(), 6);
        EXPECT_EQ(t.app.frm.cmbMovingType.itemText(3), QStringLiteral("Tempest5"));
        EXPECT_EQ(t.app.frm.cmbMovingType.listIndex(), -1);
    }
    {
        // The pilot shown keeps showing its unit after the refill.
        AircraftWindow t;
        auto& f = t.app.frm;
        t.app.mission.PilotRec[0][1].PilotACType = 12;
        f.lstGroupName.addItem(QStringLiteral("Red"));
        f.lstGroupName.setListIndex(0);
        f.lstPilotName.addItem(QStringLiteral("A"));
        f.lstPilotName.addItem(QStringLiteral("B"));
        f.lstPilotName.setListIndex(1);
        t.app.vars.gCurGroup = 0;
        t.app.vars.gCurPilot = 1;
        t.app.vars.gAircraftChanged = true;
        EXPECT_TRUE(t.window->Form_Unload());
        ASSERT_EQ(f.cmbMovingType.count(), 5);
        EXPECT_EQ(f.cmbMovingType.listIndex(), FindAircraftIndex(t.app, 12));
        EXPECT_EQ(t.app.mission.PilotRec[0][1].PilotACType, 12);
    }
}

TEST(AircraftWindow, AnAirFileDroppedOnAddIsANewUnit)
{
    AircraftWindow t;
    QTemporaryDir game;
    QDir(game.path()).mkpath(QStringLiteral("Aircraft/Spit9"));
    // The extension is in capitals here and in small letters in the file dialog test; both are
    // taken as air files.
    const QString air = game.filePath(QStringLiteral("Aircraft/Spit9/Spit9.AIR"));
    plotar::test::WriteFile(air, "air");
    plotar::test::WriteFile(game.filePath(QStringLiteral("Aircraft/Spit9/aircraft.cfg")), "[fltsim]\ntitle=Spitfire LF IX\n");
    plotar::test::WriteFile(game.filePath(QStringLiteral("notes.txt")), "x");
    t.app.vars.gCFSFolder = game.path();

    QWidget* add = t.window->addButton();
    // Sends the enter and drop events straight to the button. The drag is accepted as a copy for
    // whatever file it carries, though a move is offered as well; which files count is decided at
    // the drop.
    const auto drop = [&](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(add, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent dropped(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(add, &dropped);
    };
    drop(game.filePath(QStringLiteral("notes.txt")));
    // The text file was accepted while dragging, but dropping it starts no new row and changes
    // nothing.
    EXPECT_NE(t.grid().row(), t.grid().newRow());
    EXPECT_FALSE(t.grid().isDataChanged());

    drop(air);
    const int fresh = t.grid().newRow();
    ASSERT_EQ(t.grid().row(), fresh);
    EXPECT_EQ(t.grid().value(fresh, kAcColID).toInt(), 21);
    EXPECT_EQ(t.grid().value(fresh, kAcColShortName).toString(), QStringLiteral("Spit9"));
    // The long name is the title found in the aircraft.cfg beside the air file.
    EXPECT_EQ(t.grid().value(fresh, kAcColLongName).toString(), QStringLiteral("Spitfire LF IX"));
    // Names and ID are filled in, so the cursor waits at the family, which the file does not give.
    EXPECT_EQ(t.grid().col(), kAcColFamilyName);
    t.window->cmdUpdate_Click();
    EXPECT_EQ(t.stored("ShortName", 21), QStringLiteral("Spit9"));
}

// The window as the user sees it.
class AircraftWindowView : public ::testing::Test {
protected:
    // The window was made and loaded with the fixture; here it only gets its scripted file dialog
    // and is shown. The wait is needed because the tests click at positions inside it.
    void SetUp() override
    {
        qApp->setQuitOnLastWindowClosed(false);
        t.app.ports.files = files;
        t.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window.get()));
    }
    // The file dialog makes the game folder current.
    void TearDown() override { QDir::setCurrent(savedCurrent); }
    // Taken when the fixture is built, before a test can change the folder.
    const QString savedCurrent = QDir::currentPath();
    // The cell's rectangle in viewport coordinates, as a mouse click on the viewport needs it.
    QRect cell(int row, int col) { return view()->visualRect(t.grid().index(row, col)); }
    DataGridView* view() const { return t.window->gridView(); }
    AircraftWindow t;
    std::shared_ptr<plotar::test::ScriptedFiles> files = std::make_shared<plotar::test::ScriptedFiles>();
};

TEST_F(AircraftWindowView, EditingACellAndLeavingTheRowWritesIt)
{
    const int row = t.rowOf(2);
    t.grid().setCurrentCell(row, kAcColCannon);
    view()->setFocus();
    view()->edit(t.grid().index(row, kAcColCannon));
    auto* editor = view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Without this the typed digits could be added to the old 0 instead of replacing it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("120"));
    // Return ends the editor and leaves the value pending in the grid; the Down key below leaves
    // the row, and that writes it.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(t.c().cmdUpdate.enabled());
    EXPECT_EQ(t.stored("Cannon", 2), QStringLiteral("0"));
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(t.stored("Cannon", 2), QStringLiteral("120"));
    EXPECT_FALSE(t.c().cmdUpdate.enabled());
}

TEST_F(AircraftWindowView, DelInTheGridAsks)
{
    t.messages->answers = {MsgAnswer::No};
    // The part of the vertical header beside the row of unit 20. Clicking there selects the whole
    // row, where a click in a cell would only make it current.
    const QRect selector = QRect(0, view()->rowViewportPosition(t.rowOf(20)), view()->verticalHeader()->width(),
                                 view()->verticalHeader()->sectionSize(t.rowOf(20)));
    QTest::mouseClick(view()->verticalHeader()->viewport(), Qt::LeftButton, {}, selector.center());
    ASSERT_EQ(t.grid().selectedRows(), std::vector<int>{t.rowOf(20)});
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Delete);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Are you sure you want to delete this aircraft\nP51d (A/C ID 20)"));
    // The answer was No, so all five units remain.
    EXPECT_EQ(t.shownIds().size(), 5);
}

TEST_F(AircraftWindowView, TheNewRowsFolderButtonOpensTheFileDialog)
{
    QTemporaryDir game;
    QDir(game.path()).mkpath(QStringLiteral("Aircraft/Mossie"));
    const QString air = game.filePath(QStringLiteral("Aircraft/Mossie/mossie.air"));
    plotar::test::WriteFile(air, "air");
    plotar::test::WriteFile(game.filePath(QStringLiteral("Aircraft/Mossie/aircraft.cfg")), "title=Mosquito FB VI\n");
    t.app.vars.gCFSFolder = game.path();
    files->answers = {plotar::test::ScriptedFiles::chosen(air)};

    // An existing row's folder cell has no button.
    t.grid().setCurrentCell(0, kAcColShortName);
    EXPECT_FALSE(t.grid().hasCellButton(0, kAcColShortName));

    QTest::mouseClick(t.window->addButton(), Qt::LeftButton);
    const int fresh = t.grid().newRow();
    ASSERT_EQ(t.grid().row(), fresh);
    t.grid().setCurrentCell(fresh, kAcColShortName);
    ASSERT_TRUE(t.grid().hasCellButton(fresh, kAcColShortName));
    const QRect r = cell(fresh, kAcColShortName);
    // The button sits at the right end of the cell, so the click goes two pixels inside that edge.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 2, r.center().y()));
    ASSERT_EQ(files->asked.size(), 1u);
    EXPECT_EQ(files->asked[0].request.title, QStringLiteral("Browse for New AC"));
    EXPECT_EQ(files->asked[0].request.filter, QStringLiteral("(*.air)|*.air"));
    // The folder is "Mossie" and the file "mossie.air": the short name comes from the folder.
    EXPECT_EQ(t.grid().value(fresh, kAcColShortName).toString(), QStringLiteral("Mossie"));
    // This aircraft.cfg has no section line, and its title is found all the same.
    EXPECT_EQ(t.grid().value(fresh, kAcColLongName).toString(), QStringLiteral("Mosquito FB VI"));
}

TEST_F(AircraftWindowView, TheFamilyButtonOpensItsListAndAClickThereChooses)
{
    const int row = t.rowOf(1);
    t.grid().setCurrentCell(row, kAcColFamilyName);
    const QRect r = cell(row, kAcColFamilyName);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 2, r.center().y()));
    PickList* pick = t.window->familyList();
    ASSERT_TRUE(pick->isVisible());
    // The click that opened it chose nothing.
    EXPECT_EQ(t.stored("Family", 1), QStringLiteral("1"));
    QListWidget* list = pick->listWidget();
    const QRect bomber = list->visualItemRect(list->item(1));
    QTest::mouseMove(list->viewport(), bomber.center());
    EXPECT_EQ(t.c().theFamList.selectedText(), QStringLiteral("Bomber"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bomber.center());
    EXPECT_FALSE(pick->isVisible());
    EXPECT_EQ(t.stored("Family", 1), QStringLiteral("2"));
    EXPECT_EQ(t.grid().value(t.rowOf(1), kAcColFamilyName).toString(), QStringLiteral("Bomber"));
}

// A new unit typed through its row: the row is written when its folder name is given, and the
// keys typed next go on into the same row.
TEST_F(AircraftWindowView, TypingThroughANewRowKeepsTheFocusAndEveryKey)
{
    // Each key goes where the keyboard is, as a user's typing does.
    const auto type = [](const QString& text) {
        for (QChar ch : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    };
    QApplication::setActiveWindow(t.window.get());
    t.window->cmdAdd_Click();
    const int id = t.grid().value(t.grid().newRow(), kAcColID).toInt();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(t.grid().col(), kAcColShortName);
    type(QStringLiteral("Tempest5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.stored("ShortName", id), QStringLiteral("Tempest5"));
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(QApplication::focusWidget() == view() || view()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(t.grid().col(), kAcColLongName);
    EXPECT_EQ(t.grid().row(), t.rowOf(id));

    type(QStringLiteral("Hawker Tempest V"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    t.window->cmdUpdate_Click();
    EXPECT_EQ(t.stored("LongName", id), QStringLiteral("Hawker Tempest V"));
}
