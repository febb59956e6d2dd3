#include "frame/groundlayoutswindow.h"

#include "editor/cataloguefixture.h"
#include "frame/datagridview.h"
#include "frame/picklist.h"
#include "maps/groundlayouts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::CatalogueWindowApp;
using plotar::test::RaisingTrigger;

namespace {

// The ground-layout window on the fixture catalogue, loaded: layouts "airstrip" (4), "Depot" (3)
// and the default "Sector" (1) in name order.
struct LayoutsWindow : CatalogueWindowApp {
    // The base is constructed first and takes the extra SQL, so the lists and the window filled
    // here already see its changes.
    explicit LayoutsWindow(const QString& extra = QString()) : CatalogueWindowApp(extra)
    {
        FillMissionLayoutLists(app);
        window = std::make_unique<FrmGrndNames>(app);
        window->resize(500, 420);
        window->Form_Load();
    }
    // The window was built on app, which belongs to the base, so it has to go before the base
    // does.
    ~LayoutsWindow() { window.reset(); }
    DataGrid& grid() { return window->grid(); }
    GroundLayoutsControls& c() { return window->controls(); }
    // The match is exact, including case. A name that is not in the box selects nothing, and the
    // test would go on with the layout already shown.
    void chooseLayout(const QString& name)
    {
        ComboBox& box = c().cmbGULayoutName;
        for (int i = 0; i < box.count(); ++i)
            if (box.itemText(i) == name)
                box.userSelect(i);
    }
    void type(const QString& name)
    {
        // QLineEdit::setText does not emit textEdited, which Qt keeps for the user's own typing,
        // so the signal is sent by hand after the text is in place.
        QLineEdit* line = window->layoutNameBox()->lineEdit();
        line->setText(name);
        emit line->textEdited(name);
    }
    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // names.
    QStringList names()
    {
        QStringList out;
        for (const ListRow& r : c().cmbGULayoutName.rows())
            out << r.text;
        return out;
    }
    // Reads the total stored with the layout, which is a sum of unit type codes and not a number
    // of units.
    qlonglong unitTotal(int id) { return number(QStringLiteral("SELECT UnitTotal FROM GrndNames WHERE ID=?"), {id}); }
    QString storedUnit(const char* field, qlonglong key)
    {
        // A column name cannot be bound as a parameter, so it is pasted into the statement and
        // only the key is bound. A missing row gives "(none)", which keeps it apart from an empty
        // field.
        Snapshot rs(app.db, QStringLiteral("SELECT %1 FROM GrndTypes WHERE UnitKey=?").arg(QLatin1String(field)), {key});
        return rs.next() ? rs.value(0).toString() : QStringLiteral("(none)");
    }
    // Rows move when the grid is sorted or a unit changes its name, so tests look a unit up by key
    // again after such a change.
    int rowOfUnit(qlonglong key) { return grid().rowOfKey(key); }
    std::unique_ptr<FrmGrndNames> window;
};

}  // namespace

TEST(GroundLayoutsWindow, OpensOnTheFirstLayoutByName)
{
    LayoutsWindow t;
    // The order ignores case: by plain character codes "Depot" would come before "airstrip".
    EXPECT_EQ(t.names(), (QStringList{"airstrip", "Depot", "Sector"}));
    EXPECT_EQ(t.c().cmbGULayoutName.listIndex(), 0);
    // Label1 shows the ID of the selected layout, 4 for airstrip, while lblUnitCount shows how
    // many units it has.
    EXPECT_EQ(t.c().Label1.caption(), QStringLiteral("4"));
    EXPECT_EQ(t.c().lblUnitCount.caption(), QStringLiteral("1"));
    EXPECT_TRUE(t.c().cmdDeleteLayout.enabled());
    EXPECT_TRUE(t.c().cmdDeleteUnits.enabled());
    EXPECT_FALSE(t.c().cmdUpdate.enabled());
    EXPECT_TRUE(t.app.vars.gGrndNamesWinOpen);
    // The compact command is off for as long as the window is open and comes back with Form_Unload
    // below.
    EXPECT_FALSE(t.app.menus(QStringLiteral("mnuCompact")).enabled());

    t.chooseLayout(QStringLiteral("Depot"));
    EXPECT_EQ(t.c().lblUnitCount.caption(), QStringLiteral("2"));
    ASSERT_EQ(t.grid().recordCount(), 2);
    EXPECT_EQ(t.grid().value(0, kGuColFullName).toString(), QStringLiteral("Hangar"));
    // The table holds only a DamageID; the grid has to turn it into the name.
    EXPECT_EQ(t.grid().value(0, kGuColDamage).toString(), QStringLiteral("Fire"));
    // Sorting by a header keeps the damage names.
    t.grid().userHeadClick(kGuColPoints);
    EXPECT_EQ(t.grid().value(0, kGuColFullName).toString(), QStringLiteral("Hangar"));
    EXPECT_EQ(t.grid().value(1, kGuColDamage).toString(), QStringLiteral("None"));

    EXPECT_TRUE(t.window->Form_Unload());
    EXPECT_FALSE(t.app.vars.gGrndNamesWinOpen);
    EXPECT_TRUE(t.app.menus(QStringLiteral("mnuCompact")).enabled());
}

TEST(GroundLayoutsWindow, OffsetsShowTheDigitsTheyWereWrittenWith)
{
    // As the layout editor writes them: single-precision numbers widened to double.
    LayoutsWindow t(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset, UnitKey) VALUES "
                                   "(4, 4001, 0.31700000166893005, -0.15000000596046448, 43);"));
    const int row = t.rowOfUnit(43);
    ASSERT_GE(row, 0);
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole)}) {
        EXPECT_EQ(t.grid().data(t.grid().index(row, kGuColXOffset), role).toString(), QStringLiteral("0.317"));
        EXPECT_EQ(t.grid().data(t.grid().index(row, kGuColYOffset), role).toString(), QStringLiteral("-0.15"));
    }
}

TEST(GroundLayoutsWindow, ADefaultLayoutKeepsItsUnitsButTheyCanBeEdited)
{
    LayoutsWindow t;
    t.chooseLayout(QStringLiteral("Sector"));
    EXPECT_FALSE(t.c().cmdDeleteLayout.enabled());
    EXPECT_FALSE(t.c().cmdDeleteUnits.enabled());
    t.grid().setCurrentCell(0, kGuColHeading);
    EXPECT_TRUE(t.grid().userEdit(0, kGuColHeading, QStringLiteral("45")));
    t.window->cmdUpdate_Click();
    EXPECT_EQ(t.storedUnit("Heading", 11), QStringLiteral("45"));
    // Its delete commands do nothing, whatever calls them.
    t.chooseLayout(QStringLiteral("Sector"));
    // A row is selected so that the refusal comes from the layout being a default one and not from
    // an empty selection.
    t.grid().selectRows({0});
    // The buttons are disabled here, so the handlers are called directly to show that they refuse
    // by themselves.
    t.window->cmdDeleteUnits_Click();
    t.window->cmdDeleteLayout_Click();
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndTypes WHERE ID=1")), 1);
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndNames WHERE ID=1")), 1);
    // The refusal comes before the confirming question, so no message box appears.
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST(GroundLayoutsWindow, ARenameIsStoredAndShownOnTheGroundUnitsPage)
{
    LayoutsWindow t;
    t.chooseLayout(QStringLiteral("Depot"));
    t.type(QStringLiteral("Fuel Depot"));
    EXPECT_TRUE(t.c().cmdUpdate.enabled());
    t.window->cmdUpdate_Click();
    EXPECT_EQ(t.names(), (QStringList{"airstrip", "Fuel Depot", "Sector"}));
    // The box is back on the first layout by name.
    EXPECT_EQ(t.c().cmbGULayoutName.listIndex(), 0);
    EXPECT_FALSE(t.c().cmdUpdate.enabled());
    // Of the three layouts only Depot is in this list, so the rename has to replace its entry and
    // not add a second one.
    ASSERT_EQ(t.app.frm.lstGrnUnits.count(), 1);
    EXPECT_EQ(t.app.frm.lstGrnUnits.itemText(0), QStringLiteral("Fuel Depot"));
}

TEST(GroundLayoutsWindow, ReturnInTheNameBoxRenamesEvenToAnotherLayoutsName)
{
    // Names may repeat in the catalogue: Return stores the typed one and switches to no other layout.
    const struct {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"Fuel Depot", {"airstrip", "Fuel Depot", "Sector"}},
        {"Sector", {"airstrip", "Sector", "Sector"}},
    };
    for (const auto& c : cases) {
        LayoutsWindow t;
        t.chooseLayout(QStringLiteral("Depot"));
        // The keys reach the box, which has the focus, as they do from the keyboard.
        QComboBox* box = t.window->layoutNameBox();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, QLatin1String(c.typed));
        EXPECT_TRUE(t.c().cmdUpdate.enabled()) << c.typed;
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(t.names(), c.names) << c.typed;
        EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndNames WHERE ID=3 AND LayoutName=?"),
                           {QLatin1String(c.typed)}),
                  1)
            << c.typed;
        EXPECT_FALSE(t.c().cmdUpdate.enabled()) << c.typed;
        // Return with nothing typed changes nothing.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(t.messages->asked.empty()) << c.typed;
    }
}

TEST(GroundLayoutsWindow, AFailedSaveSaysSoAndKeepsTheEdit)
{
    // The trigger fails updates of GrndNames only, so the window loads as usual and the error
    // first shows when the rename is saved.
    LayoutsWindow t(RaisingTrigger(QStringLiteral("Fixed"), QStringLiteral("BEFORE UPDATE ON GrndNames")));
    t.chooseLayout(QStringLiteral("Depot"));
    t.type(QStringLiteral("Fuel Depot"));
    t.window->cmdUpdate_Click();
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Ground Layout Update Error"));
    // Update stays enabled so that the user can try the same edit again.
    EXPECT_TRUE(t.c().cmdUpdate.enabled());
    EXPECT_EQ(t.window->layoutNameBox()->currentText(), QStringLiteral("Fuel Depot"));
    // The typed name lives in the edit line alone; the rows of the box still hold the stored name.
    EXPECT_EQ(t.names(), (QStringList{"airstrip", "Depot", "Sector"}));

    // A unit row the catalogue refuses keeps its edit too, and the row stays current.
    LayoutsWindow units(RaisingTrigger(QStringLiteral("Fixed"), QStringLiteral("BEFORE UPDATE ON GrndTypes")));
    units.chooseLayout(QStringLiteral("Depot"));
    const int row = units.rowOfUnit(31);
    units.grid().setCurrentCell(row, kGuColPoints);
    // The grid accepts the value, since the trigger is not reached until the row is written by the
    // update below.
    units.grid().userEdit(row, kGuColPoints, QStringLiteral("5"));
    units.window->cmdUpdate_Click();
    ASSERT_EQ(units.messages->asked.size(), 1u);
    EXPECT_TRUE(units.messages->asked[0].text.startsWith(QStringLiteral("Unable to update Ground Unit record")));
    EXPECT_EQ(units.grid().value(row, kGuColPoints).toInt(), 5);
    // Depot has two units, so 1 - row is the other row: 0 gives 1 and 1 gives 0. Leaving a changed
    // row writes it, and as that write fails the move is refused and the edit is not lost.
    units.grid().setCurrentCell(1 - row, kGuColPoints);
    EXPECT_EQ(units.grid().row(), row);
    EXPECT_EQ(units.storedUnit("Points", 31), QStringLiteral("1"));
}

TEST(GroundLayoutsWindow, TheDeleteQuestionNamesTheSelectedLayout)
{
    LayoutsWindow t;
    t.chooseLayout(QStringLiteral("Depot"));
    // A rename typed but not saved does not change which layout the question names.
    t.type(QStringLiteral("airstrip"));
    // The answer must be queued before the handler runs, because the question is asked and
    // answered inside that call.
    t.messages->answers = {MsgAnswer::Yes};
    t.window->cmdDeleteLayout_Click();
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Are you sure you want to delete [Depot]"));
    EXPECT_EQ(t.names(), (QStringList{"airstrip", "Sector"}));
    // The units go with their layout; none may stay behind under ID 3.
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndTypes WHERE ID=3")), 0);
    EXPECT_EQ(t.app.frm.lstGrnUnits.count(), 0);
    // With Depot gone the window moves to the first layout by name, airstrip, whose ID is 4.
    EXPECT_EQ(t.c().Label1.caption(), QStringLiteral("4"));
}

TEST(GroundLayoutsWindow, DeletingUnitsKeepsTheTotalTheSumOfTheCodes)
{
    LayoutsWindow t;
    t.chooseLayout(QStringLiteral("Depot"));
    // With no row selected the command deletes nothing and says so in the status line instead of a
    // message box.
    t.window->cmdDeleteUnits_Click();
    EXPECT_EQ(t.status->last().text, QStringLiteral("No Record has been selected"));
    EXPECT_EQ(t.status->last().colour, kRed);

    t.grid().selectRows({t.rowOfUnit(32)});
    t.window->cmdDeleteUnits_Click();
    EXPECT_EQ(t.grid().recordCount(), 1);
    EXPECT_EQ(t.c().lblUnitCount.caption(), QStringLiteral("1"));
    // Unit 31 has type 4001 and unit 32 has 4002, so once 32 is deleted the sum is 4001.
    EXPECT_EQ(t.unitTotal(3), 4001);
    // Unlike deleting a layout, deleting units asks no question.
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST(GroundLayoutsWindow, TheStationaryListTypesAheadAndChangesTheType)
{
    LayoutsWindow t;
    t.chooseLayout(QStringLiteral("Depot"));
    const int row = t.rowOfUnit(31);
    t.grid().setCurrentCell(row, kGuColFullName);
    t.grid().userButtonClick(kGuColFullName);
    PickList* pick = t.window->stationaryList();
    ASSERT_TRUE(pick->isVisible());
    // The row with its "..." button stays uncovered, so the button can close the list again.
    DataGridView* view = t.window->gridView();
    const QRect cell = view->visualRect(t.grid().index(row, kGuColFullName));
    EXPECT_FALSE(pick->frameGeometry().intersects(QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size())));
    // It opens on the unit's own type, shown in the box above it.
    EXPECT_EQ(t.c().lstStationaryName.selectedText(), QStringLiteral("Tent"));
    EXPECT_EQ(pick->typeAheadBox()->text(), QStringLiteral("Tent"));

    QTest::keyClick(pick->typeAheadBox(), Qt::Key_M);
    EXPECT_EQ(t.c().lstStationaryName.selectedText(), QStringLiteral("Mill"));
    EXPECT_EQ(pick->listWidget()->currentRow(), 2);
    QTest::keyClick(pick->typeAheadBox(), Qt::Key_B);
    EXPECT_EQ(t.c().lstStationaryName.selectedText(), QStringLiteral("Barn"));
    QTest::keyClick(pick->typeAheadBox(), Qt::Key_Return);
    EXPECT_FALSE(pick->isVisible());
    EXPECT_EQ(t.storedUnit("UnitType", 31), QStringLiteral("4003"));
    EXPECT_EQ(t.unitTotal(3), 4003 + 4002);
    EXPECT_EQ(t.grid().value(t.rowOfUnit(31), kGuColFullName).toString(), QStringLiteral("Barn"));
}

TEST(GroundLayoutsWindow, TheDamageListChoosesByIdAndNothingForAnUnknownOne)
{
    // Unit 42 belongs to layout 4, airstrip, which is selected on opening, so no layout has to be
    // chosen. Its DamageID of 7 matches no entry of the damage list.
    LayoutsWindow t(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, DamageID, UnitKey) VALUES (4, 4001, 7, 42);"));
    const int odd = t.rowOfUnit(42);
    t.grid().setCurrentCell(odd, kGuColDamage);
    t.grid().userButtonClick(kGuColDamage);
    // An unknown ID must leave the list with nothing selected, so that no other damage looks like
    // the unit's own.
    EXPECT_EQ(t.c().theDamageList.listIndex(), -1);
    t.window->damageList()->choose(2);
    EXPECT_EQ(t.storedUnit("DamageID", 42), QStringLiteral("2"));
    EXPECT_EQ(t.grid().value(t.rowOfUnit(42), kGuColDamage).toString(), QStringLiteral("Fire"));

    t.grid().setCurrentCell(t.rowOfUnit(42), kGuColDamage);
    t.grid().userButtonClick(kGuColDamage);
    EXPECT_EQ(t.c().theDamageList.selectedText(), QStringLiteral("Fire"));
    t.window->damageList()->dismiss();
}

TEST(GroundLayoutsWindow, AnEmptyCatalogueIsAnEmptyWindow)
{
    LayoutsWindow t(QStringLiteral("DELETE FROM GrndNames;"));
    EXPECT_EQ(t.c().cmbGULayoutName.count(), 0);
    EXPECT_EQ(t.grid().recordCount(), 0);
    EXPECT_EQ(t.c().lblUnitCount.caption(), QStringLiteral("0"));
    for (const CommandButton* b : {&t.c().cmdDeleteUnits, &t.c().cmdUpdate, &t.c().cmdDeleteLayout})
        EXPECT_FALSE(b->enabled()) << b->name().toStdString();
    EXPECT_TRUE(t.c().cmdClose.enabled());
    // With no layout and no row to work on, the handlers and the cell button must return quietly.
    t.window->cmdUpdate_Click();
    t.window->cmdDeleteUnits_Click();
    t.grid().userButtonClick(kGuColFullName);
    EXPECT_TRUE(t.messages->asked.empty());
}

TEST(GroundLayoutsWindow, TheUnitCountIsTheTrueCount)
{
    // The recursive query yields the numbers 1 to 300 and so adds 300 units to layout 3; with
    // Depot's own two the label must read 302.
    LayoutsWindow t(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO GrndTypes (ID, UnitType) SELECT 3, 4001 FROM n;"));
    t.chooseLayout(QStringLiteral("Depot"));
    EXPECT_EQ(t.c().lblUnitCount.caption(), QStringLiteral("302"));
}

TEST(GroundLayoutsWindow, EditingACellInTheViewAndLeavingTheRowWritesIt)
{
    // Otherwise Qt may quit the application when this test's window closes as the last one. The
    // setting stays in force for the tests that run after it.
    qApp->setQuitOnLastWindowClosed(false);
    LayoutsWindow t;
    t.chooseLayout(QStringLiteral("Depot"));
    t.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window.get()));
    DataGridView* view = t.window->gridView();
    const int row = t.rowOfUnit(32);
    t.grid().setCurrentCell(row, kGuColXOffset);
    view->setFocus();
    // Opening the cell creates its line editor as a child of the view, which is how it is found
    // below.
    view->edit(t.grid().index(row, kGuColXOffset));
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old text makes the typed digits replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0.125"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(t.c().cmdUpdate.enabled());
    // Return only ends the cell edit: the value is in the grid and Update is on, but the catalogue
    // still holds 0.
    EXPECT_EQ(t.storedUnit("XOffset", 32), QStringLiteral("0"));
    // Goes to the other of the two rows, down from the first or up from the second. A key towards
    // the edge would not leave the row, and nothing would be written.
    QTest::keyClick(view, row == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(t.storedUnit("XOffset", 32), QStringLiteral("0.125"));
    EXPECT_FALSE(t.c().cmdUpdate.enabled());
}
