// The data grid's new row and its buffered rows, as the catalogue windows use them.

#include "frame/datagrid.h"

#include "editor/cataloguefixture.h"

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::CatalogueWindowApp;
using plotar::test::RaisingTrigger;

namespace {

// Layout 3's units with their key last, written to GrndTypes by UnitKey.
struct UnitsGrid : CatalogueWindowApp {
    explicit UnitsGrid(const QString& extra = QString()) : CatalogueWindowApp(extra), grid(app)
    {
        std::vector<DataGridColumn> columns(4);
        columns[0] = {QStringLiteral("ID"), -1, false, false, false, {}, QStringLiteral("ID")};
        columns[1] = {QStringLiteral("UnitType"), -1, false, false, false, {}, QStringLiteral("UnitType")};
        columns[2] = {QStringLiteral("Points"), -1, false, false, true, {}, QStringLiteral("Points")};
        columns[3] = {QStringLiteral("UnitKey"), -1, true, true, false, {}, {}};
        columns[2].buttonOnNewRowOnly = true;
        grid.setColumns(std::move(columns));
        grid.setBaseTable(QStringLiteral("GrndTypes"), QStringLiteral("UnitKey"), 3);
        grid.setAllowUpdate(true);
        grid.setAllowAddNew(true);
        grid.setBufferRows(true);
        grid.setRecordSource(QStringLiteral("SELECT ID, UnitType, Points, UnitKey FROM GrndTypes WHERE ID=3 ORDER BY UnitKey"));
        grid.requery();
        conn += grid.onAfterColUpdate([this](int col) {
            if (col == 1 && grid.value(grid.row(), 1).toInt() < 4000)
                grid.cancelCellEdit();
        });
    }
    QStringList stored()
    {
        return column(QStringLiteral("SELECT UnitKey || ':' || UnitType || ':' || Points FROM GrndTypes WHERE ID=3 "
                                     "ORDER BY UnitKey"));
    }
    DataGrid grid;
    Connections conn;
};

}  // namespace

TEST(DataGridRows, TheNewRowIsInsertedAndItsRecordBecomesCurrent)
{
    UnitsGrid t;
    ASSERT_EQ(t.grid.recordCount(), 2);
    EXPECT_EQ(t.grid.rowCount(), 3);
    const int fresh = t.grid.newRow();
    EXPECT_TRUE(t.grid.isNewRow(2));
    EXPECT_EQ(t.grid.headerData(fresh, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_FALSE(t.grid.key(fresh).isValid());

    t.grid.setCurrentCell(fresh, 0);
    EXPECT_FALSE(t.grid.hasCellButton(fresh, 2));
    t.grid.setCol(2);
    EXPECT_TRUE(t.grid.hasCellButton(fresh, 2));
    EXPECT_TRUE(t.grid.userEdit(fresh, 0, QStringLiteral("3")));
    EXPECT_TRUE(t.grid.userEdit(fresh, 1, QStringLiteral("4003")));
    // Nothing is written while the row is current.
    EXPECT_EQ(t.stored().size(), 2);
    ASSERT_TRUE(t.grid.update(fresh));
    ASSERT_EQ(t.stored().size(), 3);
    EXPECT_TRUE(t.stored().last().endsWith(QStringLiteral(":4003:0")));
    // The table gave the key; the inserted record is current, and a new row follows it again.
    EXPECT_EQ(t.grid.row(), 2);
    EXPECT_EQ(t.grid.key(2).toLongLong(), t.number(QStringLiteral("SELECT MAX(UnitKey) FROM GrndTypes")));
    EXPECT_EQ(t.grid.recordCount(), 3);
    EXPECT_TRUE(t.grid.isNewRow(3));
    EXPECT_FALSE(t.grid.hasCellButton(2, 2));
}

TEST(DataGridRows, ARowIsWrittenWhenLeftAndACellEditCanBeGivenUp)
{
    UnitsGrid t;
    t.grid.setCurrentCell(0, 1);
    // The cell event refuses a code below the ground objects': that cell alone returns.
    t.grid.userEdit(0, 2, QStringLiteral("1"));
    t.grid.userEdit(0, 1, QStringLiteral("12"));
    EXPECT_EQ(t.grid.value(0, 1).toInt(), 4001);
    EXPECT_EQ(t.grid.value(0, 2).toInt(), 1);
    t.grid.userEdit(0, 1, QStringLiteral("4004"));
    t.grid.setCurrentCell(1, 1);
    EXPECT_EQ(t.stored(), (QStringList{"31:4004:1", "32:4002:0"}));
    EXPECT_FALSE(t.grid.isDataChanged());
    EXPECT_EQ(t.grid.row(), 1);

    // Leaving the new row inserts it too, and the row gone to stays current.
    t.grid.setCurrentCell(t.grid.newRow(), 0);
    t.grid.userEdit(t.grid.newRow(), 0, QStringLiteral("3"));
    t.grid.userEdit(t.grid.newRow(), 1, QStringLiteral("4002"));
    t.grid.setCurrentCell(0, 1);
    EXPECT_EQ(t.stored().size(), 3);
    EXPECT_EQ(t.grid.row(), 0);
    EXPECT_EQ(t.grid.key(0).toLongLong(), 31);
}

TEST(DataGridRows, AFailedWriteKeepsTheRowItsEditsAndTheCatalogue)
{
    UnitsGrid t(RaisingTrigger(QStringLiteral("NoNewUnits"), QStringLiteral("BEFORE INSERT ON GrndTypes")));
    const int fresh = t.grid.newRow();
    t.grid.setCurrentCell(fresh, 0);
    t.grid.userEdit(fresh, 0, QStringLiteral("3"));
    t.grid.userEdit(fresh, 1, QStringLiteral("4001"));
    t.grid.setCurrentCell(0, 1);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.startsWith(QStringLiteral("Data error event hit err:refused by the test")));
    EXPECT_EQ(t.grid.row(), fresh);
    EXPECT_EQ(t.grid.value(fresh, 1).toInt(), 4001);
    EXPECT_EQ(t.stored().size(), 2);

    // Written by code, the failure can be told by the caller instead.
    EXPECT_FALSE(t.grid.update(fresh, false));
    EXPECT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.grid.lastWriteError().startsWith(QStringLiteral("refused by the test")));
    // Given up, the row lets the grid move on.
    t.grid.setDataChanged(false);
    t.grid.setCurrentCell(0, 1);
    EXPECT_EQ(t.grid.row(), 0);
}
