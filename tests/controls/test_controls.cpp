/*
 * Pins down how the controls model behaves with no window attached: the rows and states it starts
 * with, when handlers run, what drawing records and what a view is told. A recurring rule is that
 * setting a value from code runs a handler on a real change only, while a user's choice in a combo
 * runs it even on the row already chosen. Handlers live as long as the connection a test holds.
 * The fault reporter is not tied to one control, so the tests that replace it put the previous one
 * back at their end.
 */
#include "controls/menus.h"
#include "controls/missioncontrols.h"

#include <gtest/gtest.h>

using namespace plotar;

namespace {

QStringList texts(const ItemList& list)
{
    QStringList out;
    for (const auto& r : list.rows())
        out << r.text;
    return out;
}

std::vector<int> data(const ItemList& list)
{
    std::vector<int> out;
    for (const auto& r : list.rows())
        out.push_back(r.datum);
    return out;
}

}  // namespace

TEST(MissionControls, FixedRowsAndItemData)
{
    MissionControls f;
    struct Case {
        const ComboBox& box;
        QStringList texts;
    };
    const Case cases[] = {
        {f.cmbClouds, {"No Clouds", "Haze", "Light Clouds", "Heavy Clouds"}},
        {f.cmbVisibility, {"Unlimited", "20 Miles", "5 Miles", "1 Mile", "0.25 Mile"}},
        {f.cmbWinds, {"No Wind", "Light Wind", "Moderate Wind", "Heavy Wind."}},
        {f.cmbDirective, {"None", "Enemy Fighters", "Enemy Bombers", "Enemy Vehicles", "Enemy Buildings"}},
        {f.cmbTakeoffFlag, {"Stay in the Air", "Takeoff Only", "Land Only", "Takeoff and Land"}},
        {f.cmbSkill, {"Rookie", "Rookie +", "Veteran", "Veteran +", "Ace"}},
        {f.cmbLevel, {"Rookie", "Veteran", "Ace"}},
        {f.cmbDamage, {"None", "Smoke", "Fire"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.name().toStdString());
        EXPECT_EQ(texts(c.box), c.texts);
        // In these boxes the datum equals the row number, so the index itself is the expected
        // value: row 2 of the clouds carries 2.
        for (int i = 0; i < c.box.count(); ++i)
            EXPECT_EQ(c.box.itemData(i), i);
    }
}

TEST(MissionControls, FormationPatternsCarryTheirIds)
{
    MissionControls f;
    EXPECT_EQ(texts(f.cmbFormPattern),
              QStringList({"Finger Four", "English Vic", "English Formation 2", "B-17 Compact Formation",
                           "German Bomber V", "Ketten", "Line Abreast", "Line Astern (Vostrel's Formation)",
                           "Single File", "Vehicle Convoy", "Tank Battalion", "English ship convoy", "German Train",
                           "English river convoy", "German Train for KQ's"}));
    // The ids have gaps, so an id cannot be worked out from its row: Finger Four at row 0 has
    // 7000, English Vic at row 1 has 7002 and Vehicle Convoy at row 9 has 7050.
    EXPECT_EQ(data(f.cmbFormPattern), (std::vector<int>{7000, 7002, 7003, 7004, 7005, 7007, 7009, 7010, 7011, 7050,
                                                        7051, 7052, 7053, 7054, 7056}));
}

TEST(MissionControls, ArraysCaptionsAndInitialStates)
{
    MissionControls f;
    // Stops the test on a wrong size, since the loop indexes all sixteen; the captions run from
    // 5000 to 5015.
    ASSERT_EQ(f.chkWP.size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f.chkWP[i].caption(), QString::number(5000 + i));
    EXPECT_EQ(f.txtWPPct.size(), 16);
    EXPECT_EQ(f.optColor.size(), 16);
    EXPECT_EQ(f.chkOverlay.size(), 16);
    EXPECT_EQ(f.lblPath[15].caption(), "15");
    EXPECT_EQ(f.chkWPOptions.size(), 3);
    EXPECT_EQ(texts(f.cmbGUMap), MissionControls::mapNames());
    EXPECT_EQ(texts(f.cmbSelectMap), MissionControls::mapNames());
    // Parentheses matter: this is eight zeros, while braces would give the two values 8 and 0. The
    // map rows all carry 0, so the datum does not tell them apart.
    EXPECT_EQ(data(f.cmbSelectMap), std::vector<int>(8, 0));

    EXPECT_EQ(f.OptFamily.chosen(), 3);
    EXPECT_EQ(f.OptAllegiance.chosen(), 3);
    EXPECT_EQ(f.optGndHasPoints.chosen(), 1);
    EXPECT_EQ(f.lblPattern.caption(), "Formation Pattern ");
    EXPECT_EQ(f.lblACType.caption(), " Aircraft:");
    EXPECT_EQ(f.lstGroupName.tag(), "Groups");
    EXPECT_EQ(f.lstPilotName.tag(), "Pilots");
    EXPECT_EQ(f.mapWayPoints.tag(), "WayPoints");
    EXPECT_TRUE(f.lstPilotName.multiSelect());
    EXPECT_TRUE(f.lstPointsExtended.multiSelect());
    EXPECT_FALSE(f.lstGroupName.multiSelect());
    EXPECT_EQ(f.cmbSort.text, "Sorting");
    EXPECT_FALSE(f.tmrSetColor.enabled());
    EXPECT_EQ(f.tmrSetColor.interval(), 100);

    for (const Control* c : std::initializer_list<const Control*>{&f.fraWPSelect, &f.btnDeleteGroup, &f.btnDeletePilot,
                                                                  &f.fraStationary, &f.picAC, &f.XLine, &f.fraGUPos,
                                                                  &f.btnClrPoint, &f.fraGrpView, &f.btnX})
        EXPECT_FALSE(c->shown()) << c->name().toStdString();
    for (const Control* c : std::initializer_list<const Control*>{&f.fraPilotInfo, &f.cmbFormPattern, &f.lstPilotName,
                                                                  &f.lstGUAdded, &f.lstPoints, &f.cmbStartAtRwy,
                                                                  &f.btnPathClear, &f.chkStationary, &f.btnWPTips})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    EXPECT_TRUE(f.chkDataWindow.enabled());
    EXPECT_EQ(f.fraStationary.cursor(), MouseCursor::Custom);

    struct Range {
        const UpDown& u;
        int min, max, value;
    };
    // The starting value is not always zero: zoom starts at its minimum of 10 and cursor at 240,
    // as zero lies outside their ranges.
    for (const Range& r : {Range{f.btnYPos, -272, 272, 0}, Range{f.btnXPos, -272, 272, 0}, Range{f.btnZoom, 10, 80, 10},
                           Range{f.btnCursor, 240, 2600, 240}, Range{f.btnRotate2, -90, 90, 0},
                           Range{f.btnSpread, -7, 100, 0}, Range{f.btnX, 0, 10, 0}, Range{f.updwnGroupView, 0, 16, 0}}) {
        SCOPED_TRACE(r.u.name().toStdString());
        EXPECT_EQ(r.u.minimum(), r.min);
        EXPECT_EQ(r.u.maximum(), r.max);
        EXPECT_EQ(r.u.value(), r.value);
    }
}

TEST(FiringRule, CodeSetsRunTheHandlerOnlyOnAChange)
{
    MissionControls f;
    int runs = 0;
    // The returned connection has to be kept in a variable; a discarded one would release the slot
    // at once and leave no handler to count.
    auto wired123 = f.cmbWinds.onClick([&] { ++runs; });
    f.cmbWinds.setListIndex(2);
    f.cmbWinds.setListIndex(2);
    EXPECT_EQ(runs, 1);
    f.cmbWinds.userSelect(2);  // a user's click on the chosen row still counts
    EXPECT_EQ(runs, 2);

    // Rows coming and going never run it.
    f.cmbWinds.addItem("Gale");
    // Gale became row 4 after the four fixed rows, while row 2 is the chosen one, so neither this
    // nor the rename touches the selection. The clear() does: the index drops to -1, still with no
    // run.
    f.cmbWinds.removeItem(4);
    f.cmbWinds.setItemText(0, "Calm");
    f.cmbWinds.clear();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(f.cmbWinds.listIndex(), -1);

    int changes = 0;
    auto wired139 = f.txtTitle.onChange([&] { ++changes; });
    f.txtTitle.setText("A");
    f.txtTitle.setText("A");
    EXPECT_EQ(changes, 1);

    int clicks = 0;
    auto wired145 = f.chkPlayer.onClick([&] { ++clicks; });
    f.chkPlayer.setValue(1);
    f.chkPlayer.setValue(1);
    f.chkPlayer.setValue(0);
    EXPECT_EQ(clicks, 2);
}

// Two slots separate the sources: a set from code runs onClick alone, while a user's choice runs
// onClick first and onChosen after it, with the same row.
TEST(FiringRule, AUsersChoiceInAComboIsToldApartFromCode)
{
    MissionControls f;
    QStringList seen;
    auto click = f.cmbSkill.onClick([&] { seen << QStringLiteral("click %1").arg(f.cmbSkill.listIndex()); });
    auto chosen = f.cmbSkill.onChosen([&](int row) { seen << QStringLiteral("chosen %1").arg(row); });
    f.cmbSkill.setListIndex(1);
    f.cmbSkill.userSelect(3);
    f.cmbSkill.userSelect(3);  // the row already chosen, chosen again
    EXPECT_EQ(seen, (QStringList{"click 1", "click 3", "chosen 3", "click 3", "chosen 3"}));
}

TEST(FiringRule, HandlerSettingItsOwnControlBackEnds)
{
    MissionControls f;
    std::vector<int> seen;
    // The handler changes its own control, so it runs again inside itself: 90 starts it, its
    // setValue(0) starts a second run that sees 0, and that run's setValue(0) changes nothing,
    // which ends the chain.
    auto wired156 = f.btnRotate2.onChange([&] {
        seen.push_back(f.btnRotate2.value());
        f.btnRotate2.setValue(0);
    });
    f.btnRotate2.setValue(90);
    EXPECT_EQ(seen, (std::vector<int>{90, 0}));
    EXPECT_EQ(f.btnRotate2.value(), 0);

    f.btnZoom.setValue(500);  // clamped to the bounds
    EXPECT_EQ(f.btnZoom.value(), 80);
}

TEST(FiringRule, OptionButtonsRunOnlyWhenNewlyChosen)
{
    MissionControls f;
    std::vector<int> runs;
    auto wired172 = f.optColor.onClick([&](int i) { runs.push_back(i); });
    f.optColor.choose(0);
    f.optColor.choose(0);
    EXPECT_EQ(runs, (std::vector<int>{0}));
    // Choosing 15 takes the choice away from 0, so choosing 0 again is a change and runs the
    // handler a third time.
    f.optColor.choose(15);
    f.optColor.choose(0);
    EXPECT_EQ(runs, (std::vector<int>{0, 15, 0}));
}

TEST(FiringRule, ExtendedListSelection)
{
    MissionControls f;
    int clicks = 0;
    auto wired185 = f.lstPilotName.onClick([&] { ++clicks; });
    for (auto name : {"A", "B", "C"})
        f.lstPilotName.addItem(name);
    // Each newly selected row counts as a change: rows 0 and 2 give two runs, the repeat on 2
    // gives none, and the list index follows the row last selected.
    f.lstPilotName.setSelected(0, true);
    f.lstPilotName.setSelected(2, true);
    f.lstPilotName.setSelected(2, true);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f.lstPilotName.selectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(f.lstPilotName.listIndex(), 2);
    f.lstPilotName.setListIndex(1);  // choosing a row selects it alone
    EXPECT_EQ(f.lstPilotName.selectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(clicks, 3);
    // Removing the chosen row leaves none chosen, yet it runs no handler, so the count stays at 3.
    f.lstPilotName.removeItem(1);
    EXPECT_EQ(f.lstPilotName.listIndex(), -1);
    EXPECT_EQ(clicks, 3);
}

TEST(ListRows, RowUnderThePointerCountsFromTheTopRow)
{
    MissionControls f;
    for (int i = 0; i < 30; ++i)
        f.lstGroupName.addItem(QString::number(i));
    f.lstGroupName.setTopIndex(5);
    // The row height follows from the numbers: 189 still falls in the first visible row and 380 in
    // the third, so a row is 190 high, and 380 / 190 = 2 rows below top row 5 gives 7.
    EXPECT_EQ(f.lstGroupName.rowAt(0), 5);
    EXPECT_EQ(f.lstGroupName.rowAt(189), 5);
    EXPECT_EQ(f.lstGroupName.rowAt(380), 7);
}

TEST(PictureCanvas, ClearKeepsThePictureAndDrawsWithResolvedColours)
{
    PictureBox pic("map");
    // The probe takes the place of the file system: it gives a size for a picture that exists and
    // nullopt for one that does not, and loadPicture succeeds or fails by it.
    pic.setPictureProbe([](const QString& path) -> std::optional<QSizeF> {
        if (path == "there.bmp")
            return QSizeF(8640, 5400);
        return std::nullopt;
    });
    ASSERT_TRUE(pic.loadPicture("there.bmp"));
    pic.setForeColour(kRed);
    pic.line({0, 0}, {100, 50});
    EXPECT_EQ(pic.currentPos(), QPointF(100, 50));
    pic.setFillStyle(FillStyle::Solid);
    pic.setFillColour(Rgb(0, 0, 255));
    pic.circle({10, 20}, 48);
    pic.setFillStyle(FillStyle::Transparent);
    // A colour given with the call replaces the fore colour, which the circle before used. Each
    // entry keeps the fill in force when it was drawn, so switching to Transparent leaves the
    // earlier blue one as it was.
    pic.circle({30, 40}, 48, Rgb(0, 255, 0));
    ASSERT_EQ(pic.drawing().size(), 3u);
    EXPECT_EQ(pic.drawing()[0].colour, kRed);
    EXPECT_EQ(pic.drawing()[1].fill, Rgb(0, 0, 255));
    EXPECT_EQ(pic.drawing()[1].colour, kRed);
    EXPECT_FALSE(pic.drawing()[2].fill.has_value());
    EXPECT_EQ(pic.drawing()[2].colour, Rgb(0, 255, 0));

    pic.cls();
    EXPECT_TRUE(pic.drawing().empty());
    EXPECT_EQ(pic.pictureFile(), "there.bmp");
    EXPECT_EQ(pic.pictureSize(), QSizeF(8640, 5400));
    EXPECT_EQ(pic.currentPos(), QPointF(0, 0));

    // A failed load does not keep the earlier picture: the file name ends up empty.
    EXPECT_FALSE(pic.loadPicture("missing.bmp"));
    EXPECT_TRUE(pic.pictureFile().isEmpty());
}

TEST(PictureCanvas, PrintMovesOneLineDownWithTheMetrics)
{
    PictureBox pic("view");
    pic.setCurrentPos({300, 100});
    pic.print("Farm");
    // Printing goes back to x 0 and down by one line: 100 + 195 = 295 with the default metrics.
    // Once a text height of 20 is set, the next print gives 295 + 20 = 315.
    EXPECT_EQ(pic.currentPos(), QPointF(0, 295));
    EXPECT_EQ(pic.textWidth("Farm"), 360);
    pic.setTextMetrics([](const QString&) { return QSizeF(10, 20); });
    pic.print("x");
    EXPECT_EQ(pic.currentPos(), QPointF(0, 315));
    ASSERT_EQ(pic.drawing().size(), 2u);
    EXPECT_EQ(pic.drawing()[0].a, QPointF(300, 100));
    EXPECT_EQ(pic.drawing()[0].text, "Farm");
}

TEST(SortedList, KeepsTextsInOrderWithoutRegardToCase)
{
    SortedTextList list;
    for (auto t : {"5002", "5000", "b", "A", "5000"})
        list.addItem(t);
    // The digits are compared as text, and an equal text is kept, not merged, so 5000 appears
    // twice.
    EXPECT_EQ(list.items(), QStringList({"5000", "5000", "5002", "A", "b"}));
}

TEST(ViewNotification, EachChangeReachesTheListenerOnce)
{
    MissionControls f;
    std::vector<ModelChange> seen;
    f.lstPoints.setViewListener([&](ModelChange c) { seen.push_back(c); });
    f.lstPoints.addItem("01. N50 00.00 W001 00.00");
    f.lstPoints.setListIndex(0);
    f.lstPoints.setListIndex(0);
    f.lstPoints.setEnabled(false);  // disabled already
    f.lstPoints.setEnabled(true);
    // The listener hears of changes, not of calls: the second setListIndex(0) and the
    // setEnabled(false) on a list that starts disabled send nothing, so five calls give three
    // notices.
    EXPECT_EQ(seen, (std::vector<ModelChange>{ModelChange::Rows, ModelChange::Selection, ModelChange::Enabled}));
}

TEST(ViewNotification, ADrawingBatchReachesTheViewOnceAtItsEnd)
{
    MissionControls f;
    int drawings = 0;
    f.mapWayPoints.setViewListener([&](ModelChange c) { drawings += c == ModelChange::Drawing; });
    {
        DrawingBatch outer(f.mapWayPoints);
        f.mapWayPoints.cls();
        {
            // The inner batch ends without a notice, as the outer one is still open; the outer's
            // destructor sends the single one.
            DrawingBatch inner(f.mapWayPoints);
            f.mapWayPoints.line({0, 0}, {10, 10});
            f.mapWayPoints.circle({5, 5}, 48);
        }
        f.mapWayPoints.print("1");
        EXPECT_EQ(drawings, 0);
    }
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(f.mapWayPoints.drawing().size(), 3u);
    {
        // A batch in which nothing was drawn stays silent, while the line drawn outside a batch
        // below is reported at once.
        DrawingBatch nothing(f.mapWayPoints);
    }
    EXPECT_EQ(drawings, 1);
    f.mapWayPoints.line({0, 0}, {1, 1});
    EXPECT_EQ(drawings, 2);
}

TEST(ComboChoice, OnlyTheUsersChoiceRunsTheChoiceHandler)
{
    MissionControls f;
    int clicks = 0, choices = 0, closed = 0;
    Connections c;
    c += f.cmbRunways.onClick([&] { ++clicks; });
    // Counts only when the row passed is 2, so it checks the argument as well as the call.
    c += f.cmbRunways.onChosen([&](int row) { choices += row == 2; });
    c += f.cmbRunways.onCloseUp([&] { ++closed; });
    for (const char* name : {"A", "B", "C"})
        f.cmbRunways.addItem(QLatin1String(name));
    f.cmbRunways.setListIndex(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(choices, 0);
    f.cmbRunways.userSelect(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(choices, 1);
    f.cmbRunways.userCloseUp();
    EXPECT_EQ(closed, 1);
}

TEST(HandlerSlots, ASecondHandlerIsRefusedAndTheConnectionReleasesTheSlot)
{
    QStringList refused;
    // The reporter writes into a local list, so the previous one must be back before this test
    // returns; otherwise a later fault would write into a dead object.
    auto previous = SetModelFaultReporter([&](const QString& slot) { refused << slot; });
    CommandButton button(QStringLiteral("btnSave"), QStringLiteral("Save"));
    int first = 0, second = 0;
    {
        Connection a = button.onClick([&] { ++first; });
        Connection b = button.onClick([&] { ++second; });
        EXPECT_TRUE(a.connected());
        EXPECT_FALSE(b.connected());
        EXPECT_EQ(refused, QStringList{QStringLiteral("a second handler was refused on btnSave.onClick")});
        button.userClick();
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
    }
    // Both went out of scope: the slot is free and nothing runs.
    button.userClick();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(button.hasClickHandler());

    // A window's wiring released as a whole, and a slot taken again after its release.
    Connections wiring;
    wiring += button.onClick([&] { ++second; });
    button.userClick();
    wiring.clear();
    button.userClick();
    EXPECT_EQ(second, 1);
    Connection again = button.onClick([&] { ++first; });
    button.userClick();
    EXPECT_EQ(first, 2);
    // Still the one refusal from above: taking a slot after its release is no fault.
    EXPECT_EQ(refused.size(), 1);
    SetModelFaultReporter(std::move(previous));
}

TEST(MenuModelItems, EveryDeclaredItemExistsAndAnUndeclaredNameIsAFault)
{
    QStringList faults;
    auto previous = SetModelFaultReporter([&](const QString& fault) { faults << fault; });
    MenuModel menus;
    for (const MenuEntry& e : MenuTree())
        EXPECT_TRUE(menus.has(e.name)) << e.name.toStdString();
    EXPECT_EQ(int(menus.items().size()), int(MenuTree().size()));
    EXPECT_EQ(menus(QStringLiteral("mnuSaveAs")).helpText(),
              QStringLiteral("Save the Current Mission with a Different File Name"));
    EXPECT_FALSE(menus(QStringLiteral("mnuMissions")).enabled());
    EXPECT_TRUE(faults.isEmpty());

    // A misspelt name makes no new item and changes no declared one.
    menus(QStringLiteral("mnuSaveAS")).setEnabled(false);
    // Names are matched by exact case: mnuSaveAS differs from mnuSaveAs in its last letter alone
    // and is reported, yet the call still returns an item that setEnabled() can be called on.
    EXPECT_EQ(faults, QStringList{QStringLiteral("no menu item named mnuSaveAS is declared")});
    EXPECT_FALSE(menus.has(QStringLiteral("mnuSaveAS")));
    EXPECT_TRUE(menus(QStringLiteral("mnuSaveAs")).enabled());
    SetModelFaultReporter(std::move(previous));
}
