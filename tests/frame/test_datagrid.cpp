#include "frame/datagrid.h"
#include "frame/datagridview.h"

#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "support/recorders.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace plotar;

namespace {

// Four units of layout 7 (keys 1 to 4), the two Barns named alike, and one of layout 8.
const QString kRows = QStringLiteral(R"(
INSERT INTO GrndNames (ID, LayoutName, GUType) VALUES (7, 'Farm', 1), (8, 'Depot', 1);
INSERT INTO Stationary (UnitType, FullName, StationaryName) VALUES (4060, 'Barn', 'b'), (4064, 'Tower', 't'), (4000, 'Hut', 'h');
INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset, UnitKey) VALUES
    (7, 4064, 0.1, 0.2, 1), (7, 4060, 0.3, 0.4, 2), (7, 4060, 0.5, 0.6, 3), (7, 4000, 0.7, 0.8, 4), (8, 4000, 0, 0, 5);
)");

// A grid over the metric offsets view of layout 7: ID, FullName, XOffset, YOffset, Expr1, Expr2,
// IsDefault, UnitKey; XOffset and YOffset write GrndTypes by UnitKey.
struct GridApp : test::TestApp {
    explicit GridApp(const QString& extra = QString()) : catalogue(kRows + extra), grid(app)
    {
        test::OpenFixtureCatalogue(app, catalogue.path);
        grid.setObjectName(QStringLiteral("grdTest"));
        std::vector<DataGridColumn> columns(8);
        columns[0].hidden = true;
        columns[1] = {QStringLiteral("Unit Name"), 1200, true, false, false, {}, {}};
        columns[2].field = QStringLiteral("XOffset");
        columns[3].field = QStringLiteral("YOffset");
        columns[4].numberFormat = QStringLiteral("0.0");
        columns[7].hidden = true;
        grid.setColumns(columns);
        grid.setBaseTable(QStringLiteral("GrndTypes"), QStringLiteral("UnitKey"), 7);
        grid.setAllowUpdate(true);
        grid.setRecordSource(QStringLiteral("SELECT ID,FullName,XOffset,YOffset,Expr1,Expr2,IsDefault,UnitKey FROM "
                                            "qryGUOffsetsMetric WHERE ID=? ORDER BY FullName, UnitKey"),
                             {7});
        EXPECT_TRUE(grid.requery());
    }
    double stored(const char* field, int key)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT %1 FROM GrndTypes WHERE UnitKey=?").arg(QLatin1String(field)), {key});
        rs.first();
        return rs.value(0).toDouble();
    }
    QStringList dataErrors() const
    {
        QStringList out;
        for (const auto& m : messages->asked)
            if (m.text.startsWith(QLatin1String(kDataErrorPrefix))) {
                EXPECT_EQ(m.title, QStringLiteral("Plotar"));
                EXPECT_EQ(m.icon, MsgIcon::None);
                out << m.text.mid(int(qstrlen(kDataErrorPrefix)));
            }
        return out;
    }
    test::FixtureCatalogue catalogue;
    DataGrid grid;
};

TEST(DataGrid, ReadsItsRecordSourceByPosition)
{
    GridApp t;
    auto& g = t.grid;
    ASSERT_EQ(g.recordCount(), 4);
    EXPECT_EQ(g.columns(), 8);
    EXPECT_EQ(g.fieldName(4), QStringLiteral("Expr1"));
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Unit Name"));
    EXPECT_EQ(g.headerData(2, Qt::Horizontal).toString(), QStringLiteral("XOffset"));  // no caption: the field
    // Ordered by name, then key; the number format applies to what is shown only.
    QStringList rows;
    for (int r = 0; r < g.recordCount(); ++r)
        rows << g.value(r, 1).toString() + QLatin1Char(':') + g.key(r).toString();
    EXPECT_EQ(rows, (QStringList{"Barn:2", "Barn:3", "Hut:4", "Tower:1"}));
    // Key 2 has XOffset 0.3, which the view turns into 300 in Expr1; data gives the formatted
    // text, value the plain number.
    EXPECT_EQ(g.data(g.index(0, 4)).toString(), QStringLiteral("300.0"));
    EXPECT_DOUBLE_EQ(g.value(0, 4).toDouble(), 300);
    // Column 1 refuses edits although the grid allows updates, while the computed column 4 takes
    // them even without a field to write to.
    EXPECT_FALSE(g.flags(g.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.flags(g.index(0, 4)) & Qt::ItemIsEditable);
    g.setAllowUpdate(false);
    EXPECT_FALSE(g.flags(g.index(0, 4)) & Qt::ItemIsEditable);
}

TEST(DataGrid, AnEditIsWrittenByKeyAfterTheCellEvent)
{
    GridApp t;
    auto& g = t.grid;
    QStringList events;
    bool cancel = false;
    Connections c;
    c += g.onAfterColUpdate([&](int col) { events << QStringLiteral("after col %1").arg(col); });
    c += g.onBeforeUpdate([&](bool& refuse) {
        events << QStringLiteral("before row");
        refuse = cancel;
    });
    c += g.onAfterUpdate([&] { events << QStringLiteral("after row"); });

    // Row 1 is the second Barn, key 3. The blanks around the number are accepted, and key 2, which
    // has the same name, must keep its 0.3.
    EXPECT_TRUE(g.userEdit(1, 2, QStringLiteral(" 0.75 ")));
    EXPECT_EQ(events, (QStringList{"after col 2", "before row", "after row"}));
    EXPECT_DOUBLE_EQ(t.stored("XOffset", 3), 0.75);
    EXPECT_DOUBLE_EQ(t.stored("XOffset", 2), 0.3);
    // Read again: the computed column follows.
    EXPECT_DOUBLE_EQ(g.value(1, 4).toDouble(), 750);
    EXPECT_FALSE(g.isDataChanged());

    // A refused row write keeps the catalogue as it was.
    cancel = true;
    events.clear();
    // With the row write refused there is no "after row" event, and the typed 9 gives way to the
    // stored 0.6.
    g.userEdit(1, 3, QStringLiteral("9"));
    EXPECT_EQ(events, (QStringList{"after col 3", "before row"}));
    EXPECT_DOUBLE_EQ(t.stored("YOffset", 3), 0.6);
    EXPECT_DOUBLE_EQ(g.value(1, 3).toDouble(), 0.6);
}

TEST(DataGrid, TheCellEventMayWriteAnotherColumnInstead)
{
    GridApp t;
    auto& g = t.grid;
    Connections c;
    // As the offsets window does: a value typed in a computed column goes into a stored one.
    c += g.onAfterColUpdate([&](int col) {
        if (col != 4)
            return;
        // The order matters: the typed 250 is read while the edit still stands, the edit is given
        // up so that column 4 is not written itself, and 250 / 1000 = 0.25 goes into XOffset.
        // Reading the row again then computes 250 once more.
        const double metres = g.value(g.row(), 4).toDouble();
        g.setDataChanged(false);
        g.setValue(g.row(), 2, metres / 1000);
        g.update(g.row());
    });
    // The handler works on g.row(), so the edited cell has to be the current one first.
    g.setCurrentCell(2, 4);
    g.userEdit(2, 4, QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(t.stored("XOffset", 4), 0.25);
    EXPECT_DOUBLE_EQ(g.value(2, 4).toDouble(), 250);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 4);
}

TEST(DataGrid, DataErrorsAreShownAndTheGridGoesOn)
{
    // The trigger guards key 1 alone, which is Tower in row 3; the other rows stay writable for
    // the last check.
    GridApp t(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON GrndTypes WHEN NEW.UnitKey = 1 "
                             "BEGIN SELECT RAISE(ABORT, 'unit 1 is fixed'); END;"));
    auto& g = t.grid;
    // Not a number: nothing is written.
    EXPECT_FALSE(g.userEdit(0, 2, QStringLiteral("abc")));
    EXPECT_FALSE(g.userEdit(0, 4, QStringLiteral("1,5")));
    EXPECT_DOUBLE_EQ(t.stored("XOffset", 2), 0.3);
    // A write the catalogue refuses.
    g.userEdit(3, 2, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(t.stored("XOffset", 1), 0.1);
    EXPECT_DOUBLE_EQ(g.value(3, 2).toDouble(), 0.1);
    // A record source that cannot be read keeps the rows shown.
    g.setRecordSource(QStringLiteral("SELECT * FROM NoSuchTable"));
    EXPECT_FALSE(g.requery());
    EXPECT_EQ(g.recordCount(), 4);
    const QStringList errors = t.dataErrors();
    // One error for each failed step: "abc", "1,5" with its decimal comma, the trigger's refusal
    // and the missing table. It is an ASSERT because the list is indexed below.
    ASSERT_EQ(errors.size(), 4);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("abc")));
    EXPECT_TRUE(errors[2].contains(QStringLiteral("unit 1 is fixed")));
    EXPECT_TRUE(errors[3].contains(QStringLiteral("NoSuchTable")));
    // And it goes on.
    EXPECT_TRUE(g.userEdit(0, 2, QStringLiteral("0.35")));
    EXPECT_DOUBLE_EQ(t.stored("XOffset", 2), 0.35);
}

TEST(DataGrid, ReadingAgainKeepsTheCurrentCellAndTheSelectedRows)
{
    GridApp t;
    auto& g = t.grid;
    int moves = 0, selections = 0;
    Connections c;
    c += g.onRowColChange([&](int, int) { ++moves; });
    c += g.onSelChange([&] { ++selections; });
    g.setCurrentCell(2, 5);
    EXPECT_EQ(moves, 1);
    g.selectRows({3, 1});
    EXPECT_EQ(selections, 0);  // code selects quietly
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{3, 1}));
    // Another unit sorts in before them.
    ExecuteStatement(t.app.db, QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, UnitKey) VALUES (7, 4060, 9)"));
    // Key 9 is a third Barn and comes in at row 2, so Hut moves from row 2 to 3 and Tower from 3
    // to 4. The grid learns of it only here, as the insert went past it.
    ASSERT_TRUE(g.requery());
    EXPECT_EQ(g.recordCount(), 5);
    EXPECT_EQ(g.key(g.row()).toInt(), 4);
    EXPECT_EQ(g.col(), 5);
    std::vector<int> keys;
    for (int r : g.selectedRows())
        keys.push_back(g.key(r).toInt());
    // The selection is carried over by key and keeps the order it was made in: rows {3, 1} were
    // keys 1 and 3, which now stand in rows 4 and 1.
    EXPECT_EQ(keys, (std::vector<int>{1, 3}));
    EXPECT_EQ(moves, 2);  // the current row moved down one
    EXPECT_EQ(selections, 0);
    g.deselectRow(g.selectedRows().back());
    EXPECT_EQ(g.selectedRows().size(), 1u);
}

TEST(DataGrid, DeletesRowsByKeyAllOrNone)
{
    GridApp t(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON GrndTypes WHEN OLD.UnitKey = 4 "
                             "BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    auto& g = t.grid;
    const auto count = [&] {
        Snapshot rs(t.app.db, QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE ID=7"));
        rs.first();
        return rs.value(0).toInt();
    };
    // Key 2 could be deleted by itself, so a count of 4 shows that its deletion was undone when
    // key 4 failed.
    EXPECT_FALSE(g.deleteRows({0, 2}));  // keys 2 and 4: the second is refused
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(t.dataErrors().size(), 1u);
    EXPECT_TRUE(g.deleteRows({0, 1}));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(g.recordCount(), 2);
    EXPECT_TRUE(g.selectedRows().empty());
}

// The view: record selectors select rows, cells only become current.
struct ViewTest : ::testing::Test {
    // The view refers to the grid inside t, so t must be declared first: it is then built before
    // the view and destroyed after it.
    GridApp t;
    DataGridView view{t.grid};
    void SetUp() override
    {
        view.resize(400, 200);
        view.show();
        // Click positions come from the laid-out widgets, so the window has to be on screen first.
        // A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The middle of the row's record selector, in the coordinates of the header's viewport, which
    // is where the clicks are sent.
    QPoint selector(int row) const
    {
        const QHeaderView* h = view.verticalHeader();
        return QPoint(h->width() / 2, h->sectionViewportPosition(row) + h->sectionSize(row) / 2);
    }
    QPoint cell(int row, int col) const { return view.visualRect(t.grid.index(row, col)).center(); }
};

TEST_F(ViewTest, RecordSelectorsSelectRowsAndCellsOnlyMoveTheCurrentCell)
{
    auto& g = t.grid;
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_TRUE(view.isColumnHidden(7));
    // The width 1200 is given in units of 15 to a pixel, hence 80.
    EXPECT_EQ(view.columnWidth(1), 80);
    int selections = 0;
    std::vector<std::pair<int, int>> moves;
    Connections c;
    c += g.onSelChange([&] { ++selections; });
    c += g.onRowColChange([&](int, int) { moves.emplace_back(g.row(), g.col()); });

    QTest::mouseClick(view.verticalHeader()->viewport(), Qt::LeftButton, {}, selector(1));
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(g.selectedRows(), std::vector<int>{1});
    EXPECT_EQ(g.row(), 1);
    // The same row again is a selection too.
    QTest::mouseClick(view.verticalHeader()->viewport(), Qt::LeftButton, {}, selector(1));
    EXPECT_EQ(selections, 2);
    QTest::mouseClick(view.verticalHeader()->viewport(), Qt::LeftButton, Qt::ControlModifier, selector(3));
    EXPECT_EQ(selections, 3);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{1, 3}));

    // Emptied so that the last entry can only come from the cell click. How many moves one click
    // raises is left open; just the final cell counts.
    moves.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell(2, 5));
    EXPECT_EQ(selections, 3);
    EXPECT_EQ(g.selectedRows(), (std::vector<int>{1, 3}));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), std::make_pair(2, 5));
}

TEST_F(ViewTest, HeaderClicksCellButtonsAndEditsReachTheGrid)
{
    auto& g = t.grid;
    g.column(5).button = true;
    std::vector<int> heads, buttons, edited;
    Connections c;
    c += g.onHeadClick([&](int col) { heads.push_back(col); });
    c += g.onButtonClick([&](int col) { buttons.push_back(col); });
    c += g.onAfterColUpdate([&](int col) { edited.push_back(col); });

    const QHeaderView* top = view.horizontalHeader();
    // The click lands 5 pixels inside the section, since a press on the border between two
    // sections can start a resize instead.
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                      QPoint(top->sectionViewportPosition(4) + 5, top->height() / 2));
    EXPECT_EQ(heads, std::vector<int>{4});

    g.setCurrentCell(0, 5);
    const QRect r = view.visualRect(g.index(0, 5));
    // The button sits at the right end of the cell, so the click goes 2 pixels inside that edge.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(r.right() - 2, r.center().y()));
    EXPECT_EQ(buttons, std::vector<int>{5});

    g.setCurrentCell(0, 2);
    view.edit(g.index(0, 2));
    EXPECT_TRUE(g.editActive());
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old text first makes the typed 0.45 replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0.45"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view commits the edit once the key is handled
    EXPECT_EQ(edited, std::vector<int>{2});
    EXPECT_DOUBLE_EQ(t.stored("XOffset", 2), 0.45);
    EXPECT_FALSE(g.editActive());
}

}  // namespace
