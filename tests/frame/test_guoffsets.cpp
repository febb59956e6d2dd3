#include "frame/guoffsets.h"

#include "editor/groundfixture.h"
#include "frame/datagridview.h"
#include "frame/startuprules.h"
#include "maps/layoutgeometry.h"
#include "state/picturefile.h"
#include "state/settings.h"

#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTest>

using namespace plotar;

namespace {

// The Ground Units page with its layout editor, the offsets window's host over a stand-in frame
// and the settings in a file of their own; layout `name` placed and opened with the offsets
// window shown.
struct OffsetsApp : test::GroundApp {
    explicit OffsetsApp(const QString& extra = QString()) : GroundApp(extra)
    {
        // The frame stands away from the screen's origin so that a position counted from the frame
        // cannot be mistaken for one counted from the screen.
        frame.move(300, 200);
        frame.resize(200, 150);
    }
    void open(const QString& name)
    {
        // The flag has to be set before the layout is opened, since opening it is what brings up
        // the window.
        app.vars.gShowOffsetsWin = true;
        placeLandscape(name);
        GroundApp::open(0);
        // ASSERT_NE leaves only this function, and it compiles only in one that returns void.
        ASSERT_NE(window(), nullptr);
    }
    // Null while the window is closed, and a different window may be returned after reopening, so
    // pointers to it or its controls must not be kept across a close.
    FrmGUOffsets* window() const { return host.window(); }
    DataGrid& grid() const { return window()->grid(); }
    // The key must belong to an existing unit, as the value is read without checking that a row
    // was found. Offsets are returned as stored, in kilometres.
    double stored(const char* field, int key)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT %1 FROM GrndTypes WHERE UnitKey=?").arg(QLatin1String(field)), {key});
        rs.first();
        return rs.value(0).toDouble();
    }
    // A user's choice of rows with the record selectors.
    void choose(const std::vector<int>& rows)
    {
        // Clearing, moving and selecting are enclosed in one user selection, so that together they
        // stand for a single choice. This matters because choosing the same unit twice gives it
        // up.
        grid().beginUserSelection();
        grid().clearSelection();
        // back() needs at least one element, so an empty choice only clears the selection.
        if (!rows.empty())
            grid().setCurrentCell(rows.back(), 1);
        grid().selectRows(rows);
        grid().endUserSelection();
    }
    // The radius of the circle drawn at a unit of layout 7 by its key, 0 when none is there.
    double drawnRadius(int key)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT XOffset,YOffset FROM GrndTypes WHERE UnitKey=?"), {key});
        rs.first();
        // The point is worked out from the stored offsets, so a circle is found only if the view
        // was drawn with the same values.
        const QPointF at = GUOffsetToMap(app, rs.value(0).toFloat(), rs.value(1).toFloat());
        double r = 0;
        // Points match within 0.01 in both directions, and circles of radius 48 are passed over.
        // The last match wins, which is the one drawn on top. In these tests a unit has radius 36,
        // or 64 when it is chosen.
        for (const DrawOp& op : app.frm.mapGroundUnits.drawing())
            if (op.kind == DrawOp::Kind::Circle && std::abs(op.a.x() - at.x()) < 0.01 && std::abs(op.a.y() - at.y()) < 0.01 &&
                op.radius != 48)
                r = op.radius;
        return r;
    }

    // Members are constructed in this order and destroyed in reverse: the settings need the
    // directory's path, and the host needs the settings and the frame, so the host has to stay
    // last.
    QTemporaryDir settingsDir;
    QSettings settings{settingsDir.filePath(QStringLiteral("Plotar.ini")), QSettings::IniFormat};
    QWidget frame;
    GUOffsetsHost host{app, settings, &frame, [this] { editor.DrawGU(); }};
};

TEST(GUOffsets, OpensWithTheLayoutsAxesAndName)
{
    OffsetsApp t;
    t.open(QStringLiteral("Farm"));
    auto* w = t.window();
    EXPECT_TRUE(t.app.vars.gGUOffsetsOpen);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Farm"));
    EXPECT_EQ(t.grid().recordCount(), 3);
    EXPECT_EQ(t.grid().headerData(kGUColNorth, Qt::Horizontal).toString(), QStringLiteral("360 / 180"));
    EXPECT_EQ(t.grid().headerData(kGUColEast, Qt::Horizontal).toString(), QStringLiteral("090 / 270"));
    // The captions follow the layout's axes, and before a cell is chosen they give the north and
    // south directions.
    EXPECT_EQ(w->controls().lblUpGU.caption(), QStringLiteral("Move Unit 360 Degrees."));
    EXPECT_EQ(w->controls().lblDownGU.caption(), QStringLiteral("Move Unit 180 Degrees."));
    EXPECT_FALSE(w->controls().btnOffsetEdit.enabled());
    EXPECT_FALSE(w->controls().btnDelGU.enabled());
    // Nothing stored yet: beside the frame's top left corner.
    EXPECT_EQ(w->pos(), t.frame.pos() + QPoint(6, 45));  // 96 and 672 twips
    t.host.unload();
    EXPECT_FALSE(t.app.vars.gGUOffsetsOpen);
    // Closing keeps the position in twips: (300 + 6) * 15 = 4590.
    EXPECT_EQ(t.app.vars.gGUOffsetLeft, int((t.frame.pos().x() + 6) * kTwipsPerPixel));
}

TEST(GUOffsets, AStoredPositionIsWhereItOpens)
{
    OffsetsApp t;
    t.app.vars.gGUOffsetLeft = 1500;
    t.app.vars.gGUOffsetTop = 900;
    // Stored before the window is opened, because the position is taken on opening.
    SaveGUOffsetsPos(t.app, t.settings);
    t.open(QStringLiteral("Farm"));
    // 1500 / 15 = 100 and 900 / 15 = 60, as a place on the screen that is not added to the frame's
    // position.
    EXPECT_EQ(t.window()->pos(), QPoint(100, 60));
}

TEST(GUOffsets, PlacedBesideTheEditorAndOnTheScreen)
{
    const QRect screen(0, 0, 1000, 700);
    const QSize window(160, 200);
    const struct {
        QRect editor;
        QPoint expected;
    } cases[] = {
        {QRect(10, 50, 600, 420), QPoint(614, 50)},   // right of it
        {QRect(300, 50, 600, 420), QPoint(300, 474)},  // no room right: below
        {QRect(300, 200, 600, 420), QPoint(136, 200)}, // nor below: left
        {QRect(0, 0, 1000, 700), QPoint(840, 0)},      // nowhere: inside the screen all the same
    };
    for (const auto& c : cases) {
        const QPoint at = PlaceBesideEditor(c.editor, window, screen);
        EXPECT_EQ(at, c.expected) << c.editor.x() << "," << c.editor.y();
        EXPECT_TRUE(screen.contains(QRect(at, window)));
    }
}

TEST(GUOffsets, OpensClearOfTheLayoutViewAndItsStationaryList)
{
    OffsetsApp t;
    auto* view = new QWidget(&t.frame);
    view->setObjectName(QStringLiteral("mapGroundUnits"));
    view->setGeometry(5, 28, 120, 80);
    auto* list = new QWidget(view);
    list->setGeometry(8, 8, 40, 40);  // where Stationary Types opens
    t.frame.show();
    t.open(QStringLiteral("Farm"));
    const QRect window = t.window()->frameGeometry();
    const QRect viewOnScreen(view->mapToGlobal(QPoint(0, 0)), view->size());
    EXPECT_FALSE(window.intersects(viewOnScreen));
    EXPECT_FALSE(window.intersects(QRect(list->mapToGlobal(QPoint(0, 0)), list->size())));
    EXPECT_TRUE(t.frame.screen()->availableGeometry().contains(window));
    t.host.unload();

    // A place stored on a larger screen comes back onto this one.
    t.app.vars.gGUOffsetLeft = 300000;
    t.app.vars.gGUOffsetTop = 300000;
    SaveGUOffsetsPos(t.app, t.settings);
    t.app.frm.chkDataWindow.setValue(0);
    t.host.load();
    ASSERT_NE(t.window(), nullptr);
    EXPECT_TRUE(t.frame.screen()->availableGeometry().contains(t.window()->frameGeometry()));
}

TEST(GUOffsets, TypedOffsetsAreStoredInKilometres)
{
    for (bool metric : {true, false}) {
        // Each system of units gets a fresh catalogue, so the offsets written in the first pass
        // cannot satisfy the second.
        OffsetsApp t;
        t.app.vars.gMetric = metric;
        t.open(QStringLiteral("Farm"));
        auto& g = t.grid();
        // Rows by name: Barn 71, Barn 72, Tower 73.
        g.setCurrentCell(0, kGUColNorth);
        EXPECT_TRUE(g.userEdit(0, kGUColNorth, QStringLiteral("250")));
        g.setCurrentCell(2, kGUColEast);
        EXPECT_TRUE(g.userEdit(2, kGUColEast, QStringLiteral("250")));
        // Typed values are metres or feet: 250 m is 0.25 km, and 250 ft is 250 / 3280.8, about
        // 0.0762 km.
        const double expected = metric ? 0.25 : 250 / 3280.8;
        // The north column is stored in XOffset and the east column in YOffset, not the other way
        // round.
        EXPECT_NEAR(t.stored("XOffset", 71), expected, 1e-6) << metric;
        // The row of unit 73 is still current here, so an accepted value is stored at once and
        // does not wait for the row to be left.
        EXPECT_NEAR(t.stored("YOffset", 73), expected, 1e-6) << metric;
        EXPECT_NEAR(g.value(0, kGUColNorth).toDouble(), 250, 1e-3) << metric;
        // Text that is no number changes nothing.
        EXPECT_FALSE(g.userEdit(0, kGUColNorth, QStringLiteral("abc")));
        EXPECT_NEAR(t.stored("XOffset", 71), expected, 1e-6);
        ASSERT_FALSE(t.messages->asked.empty());
        EXPECT_TRUE(t.messages->asked.back().text.startsWith(QStringLiteral("Data error event hit err:")));
    }
}

TEST(GUOffsets, NudgesStepAHundredthOrWithShiftAThousandth)
{
    OffsetsApp t;
    t.open(QStringLiteral("Farm"));
    auto* w = t.window();
    auto& nudge = w->controls().btnOffsetEdit;
    auto& g = t.grid();
    g.setCurrentCell(1, kGUColEast);  // Barn 72, east 0.5
    EXPECT_TRUE(nudge.enabled());
    EXPECT_EQ(w->controls().lblUpGU.caption(), QStringLiteral("Move Unit 090 Degrees."));
    EXPECT_EQ(w->controls().lblDownGU.caption(), QStringLiteral("Move Unit 270 Degrees."));
    // The second number is the state of the modifier keys. The press fixes the step size for the
    // steps that follow: 0.01 without Shift, so three steps take 0.5 to 0.53.
    nudge.userMouseDown({1, 0, 5, 5});
    for (int i = 0; i < 3; ++i)
        nudge.userStep(+1);
    EXPECT_NEAR(t.stored("YOffset", 72), 0.53, 1e-6);
    // With Shift alone the step is 0.001, and three steps take 0.53 to 0.533.
    nudge.userMouseDown({1, 1, 5, 5});
    for (int i = 0; i < 3; ++i)
        nudge.userStep(+1);
    EXPECT_NEAR(t.stored("YOffset", 72), 0.533, 1e-6);
    nudge.userMouseDown({1, 3, 5, 5});  // Shift with Ctrl is no Shift
    nudge.userStep(-1);
    // One full step back: 0.533 - 0.01 = 0.523.
    EXPECT_NEAR(t.stored("YOffset", 72), 0.523, 1e-6);
    // Only the offset of the current column moves; north stays as it was.
    EXPECT_NEAR(t.stored("XOffset", 72), 0.0, 1e-6);
    // The view shows the unit where it now is.
    EXPECT_EQ(t.drawnRadius(72), 36);

    // A name has no direction to move in, so the nudge control and its labels go off.
    g.setCurrentCell(1, kGUColName);
    EXPECT_FALSE(nudge.enabled());
    EXPECT_FALSE(w->controls().lblUpGU.enabled());
    nudge.setValue(nudge.value() + 5);  // a value change now moves nothing
    EXPECT_NEAR(t.stored("YOffset", 72), 0.523, 1e-6);
}

TEST(GUOffsets, SelectingHighlightsAndDeletingRemovesTheUnits)
{
    OffsetsApp t;
    t.open(QStringLiteral("Farm"));
    auto* w = t.window();
    auto& s = t.app.layoutEdit;
    t.choose({2});
    EXPECT_EQ(s.gSelGUIndex, 2);
    EXPECT_EQ(s.gSelGUKey, 73);
    EXPECT_EQ(t.drawnRadius(73), 64);
    EXPECT_EQ(t.app.frm.mapGroundUnits.cursor(), MouseCursor::Cross);
    EXPECT_EQ(t.status->last().text,
              QStringLiteral("Click a new point to relocate the selected Ground Unit. Right-Click to cancel"));
    EXPECT_TRUE(w->controls().btnDelGU.enabled());
    // The same unit again gives up the choice; Delete stays on.
    t.choose({2});
    EXPECT_EQ(s.gSelGUIndex, -1);
    EXPECT_EQ(t.drawnRadius(73), 36);
    EXPECT_EQ(t.app.frm.mapGroundUnits.cursor(), MouseCursor::Default);
    EXPECT_TRUE(w->controls().btnDelGU.enabled());

    t.choose({0, 2});
    w->controls().btnDelGU.userClick();
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE ID=7")), 1);
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE UnitKey=72")), 1);
    // Recounted from the Barn left, as the catalogue window's delete does.
    EXPECT_EQ(t.number(QStringLiteral("SELECT UnitTotal FROM GrndNames WHERE ID=7")), 4060);
    EXPECT_EQ(t.grid().recordCount(), 1);
    EXPECT_FALSE(w->controls().btnDelGU.enabled());
    EXPECT_EQ(s.gSelGUIndex, -1);
    EXPECT_EQ(s.gSelGUKey, 0);
}

TEST(GUOffsets, ADefaultLayoutIsShownButLocked)
{
    OffsetsApp t;
    t.open(QStringLiteral("Radar"));
    auto* w = t.window();
    EXPECT_TRUE(t.app.vars.gLayoutIsDefault);
    EXPECT_FALSE(t.grid().flags(t.grid().index(0, kGUColNorth)) & Qt::ItemIsEditable);
    t.grid().setCurrentCell(0, kGUColNorth);
    EXPECT_FALSE(w->controls().btnOffsetEdit.enabled());
    // Emptied here so that the check below sees only what the choice itself reports.
    t.status->lines.clear();
    t.choose({0});
    // A unit of a default layout can still be chosen and highlighted, but there is no prompt to
    // relocate it and the cursor does not change.
    EXPECT_EQ(t.app.layoutEdit.gSelGUKey, 81);
    EXPECT_EQ(t.drawnRadius(81), 64);
    EXPECT_TRUE(t.status->lines.empty());
    EXPECT_EQ(t.app.frm.mapGroundUnits.cursor(), MouseCursor::Default);
    EXPECT_FALSE(w->controls().btnDelGU.enabled());
    // Called directly because the button is disabled; the handler has to refuse by itself.
    w->btnDelGU_Click();
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE ID=8")), 1);
}

TEST(GUOffsets, ClosingGivesUpTheChosenUnit)
{
    OffsetsApp t;
    t.open(QStringLiteral("Farm"));
    t.choose({1});
    EXPECT_EQ(t.app.layoutEdit.gSelGUKey, 72);
    // Unticking the editor's box closes the window.
    t.app.frm.chkDataWindow.userToggle();
    EXPECT_EQ(t.window(), nullptr);
    EXPECT_FALSE(t.app.vars.gGUOffsetsOpen);
    EXPECT_FALSE(t.app.vars.gShowOffsetsWin);
    EXPECT_EQ(t.app.layoutEdit.gSelGUIndex, -1);
    EXPECT_EQ(t.app.layoutEdit.gSelGUKey, 0);
    EXPECT_EQ(t.app.frm.mapGroundUnits.cursor(), MouseCursor::Default);
    // Closing also redraws the view, so the unit is back to its normal circle.
    EXPECT_EQ(t.drawnRadius(72), 36);
    t.app.frm.chkDataWindow.userToggle();
    EXPECT_NE(t.window(), nullptr);
}

TEST(GUOffsets, TheGridsSelectionDrivesTheViewsHighlight)
{
    OffsetsApp t;
    t.open(QStringLiteral("Farm"));
    DataGridView* view = t.window()->gridView();
    t.window()->show();
    // The header's sizes and positions are used for the clicks below, so the window has to be laid
    // out and on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window()));
    QHeaderView* selectors = view->verticalHeader();
    // Clicks the middle of a row's selector, in the coordinates of the header's viewport, so the
    // choice passes through the real view and not through choose().
    const auto click = [&](int row) {
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2,
                                 selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2));
    };
    click(1);
    EXPECT_EQ(t.app.layoutEdit.gSelGUKey, 72);
    EXPECT_EQ(t.drawnRadius(72), 64);
    EXPECT_EQ(t.drawnRadius(71), 36);
    // Choosing another row moves the highlight: 71 grows to 64 and 72 falls back to 36.
    click(0);
    EXPECT_EQ(t.app.layoutEdit.gSelGUKey, 71);
    EXPECT_EQ(t.drawnRadius(71), 64);
    EXPECT_EQ(t.drawnRadius(72), 36);
    // A second click on the chosen row gives it up, just as choose() does with the same row twice.
    click(0);
    EXPECT_EQ(t.app.layoutEdit.gSelGUKey, 0);
    EXPECT_EQ(t.drawnRadius(71), 36);
}

}  // namespace
