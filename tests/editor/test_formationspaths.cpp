// Path assignment on the Formations page and the group view of the Waypoints page, over paths
// drawn on the Waypoints page: ticking paths, the offered rest, the runways a group and its paths
// share, the close check, the percentage boxes, the preview beside a box, and stepping through a
// group's paths.

#include "editorpathsfixture.h"
#include "state/services.h"

using namespace plotar;
using namespace plotar::test;

namespace {

TEST_F(PathsTest, TickingAPathOffersTheRestAndSharesTheRunways)
{
    drawPath(0);
    drawPath(1);
    drawPath(2);
    addGroup(QStringLiteral("A"));
    chooseGroup(0);
    f().btnSetWaypoints.userClick();
    ASSERT_TRUE(f().fraWPSelect.shown());
    EXPECT_FALSE(f().btnSetWaypoints.enabled());
    // Only the three drawn paths can be ticked; the other boxes stay disabled.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f().chkWP[i].enabled(), i <= 2) << i;

    // A group without paths takes the ticked path's runways.
    w.path(2).PathStartRwy = 11;
    w.path(2).PathEndRwy = 12;
    f().chkWP[2].userToggle();
    EXPECT_EQ(group(0).GrpTakeoffRwy, 11);
    EXPECT_EQ(group(0).GrpLandingRwy, 12);
    // A path stands in the string as 5000 plus its index. A single path at 100 is written without
    // a percentage; otherwise a colon and the number follow each path.
    EXPECT_EQ(group(0).GrpPathStr, QStringLiteral("5002"));
    // The first path is offered the whole 100. All three digits are selected and the box asks for
    // the focus, so typing replaces the offer.
    EXPECT_EQ(f().txtWPPct[2].text(), QStringLiteral("100"));
    EXPECT_EQ(f().txtWPPct[2].selLength(), 3);
    EXPECT_GT(f().txtWPPct[2].focusRequests(), 0);
    EXPECT_EQ(w.app.vars.gCurPath, 2);
    EXPECT_EQ(f().optColor.chosen(), 2);
    EXPECT_EQ(f().fraWaypoints.caption(), QStringLiteral("Waypoints for Path: 5002"));
    // The path itself now records its group by slot, here slot 0.
    EXPECT_EQ(w.path(2).PathGroup, 0);
    EXPECT_TRUE(f().btnPathClear.enabled());

    // A group with paths gives its runways to them, points and all.
    group(0).GrpTakeoffRwy = 5;
    group(0).GrpLandingRwy = 6;
    // Leaves 40 of the 100 for the next path ticked.
    f().txtWPPct[2].userEdit(QStringLiteral("60"));
    // Ticking a second path passes the group's runways on to the one it already had, so path 2
    // changes from 11 and 12 to 5 and 6.
    f().chkWP[1].userToggle();
    EXPECT_EQ(w.path(2).PathStartRwy, 5);
    EXPECT_EQ(w.path(2).PathEndRwy, 6);
    EXPECT_EQ(w.texts(2, 0), w.runway(5));
    // PathWPCount is the index of the last point, not the number of points, because the first
    // point is at 0.
    EXPECT_EQ(w.texts(2, w.path(2).PathWPCount), w.runway(6));
    EXPECT_EQ(group(0).GrpTakeoffRwy, 5);
    // Path 1's box was empty when it was ticked: it counts as 0 until a percentage is typed.
    EXPECT_EQ(group(0).GrpPathStr, QStringLiteral("5001:0,5002:60"));
    // 100 - 60 = 40 is offered only after the string was built, which is why the string above
    // still says 0 for this path.
    EXPECT_EQ(f().txtWPPct[1].text(), QStringLiteral("40"));

    // Unticking empties the box; the string follows at the next build.
    f().chkWP[2].userToggle();
    EXPECT_TRUE(f().txtWPPct[2].text().isEmpty());
    EXPECT_EQ(group(0).GrpPathStr, QStringLiteral("5001:0,5002:60"));
}

TEST_F(PathsTest, ARunwayThatIsNotSetIsNeverCopied)
{
    drawPath(3);
    w.path(3).PathStartRwy = kNoRunway;  // as a file may bring it
    w.path(3).PathEndRwy = kNoRunway;
    addGroup(QStringLiteral("A"));
    group(0).GrpTakeoffRwy = 7;
    group(0).GrpLandingRwy = 9;
    chooseGroup(0);
    f().btnSetWaypoints.userClick();
    f().chkWP[3].userToggle();
    EXPECT_EQ(group(0).GrpTakeoffRwy, 7);
    EXPECT_EQ(group(0).GrpLandingRwy, 9);

    // And a group runway that is not set leaves its paths' points where they are.
    drawPath(4);
    const auto start = w.texts(4, 0);
    group(0).GrpTakeoffRwy = kNoRunway;
    f().chkWP[4].userToggle();
    EXPECT_EQ(w.texts(4, 0), start);
    EXPECT_EQ(w.path(3).PathStartRwy, kNoRunway);
    EXPECT_EQ(w.path(3).PathEndRwy, 9);
}

// Only a total above 100 keeps the frame open: 60 + 60 = 120 is 20 too much. A total of 60 leaves
// 40, which is reported but still closes. At exactly 100 no message appears and the group view
// becomes available.
TEST_F(PathsTest, ClosingChecksTheTotal)
{
    struct Case {
        const char* what;
        QStringList percents;  // for paths 0, 1, ...
        const char* message;
        const char* title;
        bool closes;
        bool groupView;
    } cases[] = {
        {"too much", {"60", "60"}, "You have assigned 20% too much to this group.", "ERROR: Too many waypoints assigned",
         false, false},
        {"too little", {"60"}, "A total of 40% is still unassigned to this group.", "Path Assignment", true, false},
        {"all of it", {"60", "40"}, nullptr, nullptr, true, true},
    };
    drawPath(0);
    drawPath(1);
    drawPath(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one app. The list and every slot's string are emptied, or paths held by
        // an earlier case's group would not be free for this one.
        f().lstGroupName.clear();
        for (int g = 0; g < kGroupSlots; ++g)
            group(g).GrpPathStr.clear();
        addGroup(QStringLiteral("A"));
        chooseGroup(0);
        // Turned off first, so that finding it enabled at the end can only be the work of this
        // round.
        f().btnGrpView.setEnabled(false);
        f().btnSetWaypoints.userClick();
        for (int i = 0; i < c.percents.size(); ++i) {
            f().chkWP[i].userToggle();
            // Typed after the tick, because ticking puts an offer into the box that this edit has
            // to replace.
            f().txtWPPct[i].userEdit(c.percents[i]);
        }
        // Only the messages raised by the closing itself are to be counted.
        w.messages->asked.clear();
        f().btnWPClose.userClick();
        if (c.message) {
            ASSERT_EQ(w.messages->asked.size(), 1u);
            EXPECT_EQ(w.messages->asked[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(w.messages->asked[0].title, QString::fromUtf8(c.title));
        } else {
            EXPECT_TRUE(w.messages->asked.empty());
        }
        EXPECT_EQ(f().fraWPSelect.shown(), !c.closes);
        EXPECT_EQ(f().btnSetWaypoints.enabled(), c.closes);
        EXPECT_EQ(f().btnGrpView.enabled(), c.groupView);
        // After the case that stays open, the next round has to begin with the frame hidden.
        f().fraWPSelect.hide();
    }
}

TEST_F(PathsTest, APercentageBoxHoldsOnlyANumber)
{
    drawPath(0);
    drawPath(1);
    addGroup(QStringLiteral("A"));
    chooseGroup(0);
    f().btnSetWaypoints.userClick();
    f().chkWP[0].userToggle();
    TextBox& pct = f().txtWPPct[0];
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"40", "40"}, {"40.", "40."}, {"40.5", "40.5"}, {"40.5.", "40.5"}, {"50, 5", "40.5"},
                 {"5 0", "40.5"}, {"-5", "40.5"}, {"", ""}, {"x", ""}, {".5", ".5"}};
    // The rows run in order on the same box, and a refused text brings back the last one accepted.
    // So "50, 5", "5 0" and "-5" all give 40.5 from the third row, while "x" gives an empty box
    // because "" was accepted just before it.
    for (const Case& c : cases) {
        // Emptied for each row, so the red line found below belongs to this edit.
        w.status->lines.clear();
        pct.userEdit(QString::fromUtf8(c.typed));
        EXPECT_EQ(pct.text(), QString::fromUtf8(c.kept)) << c.typed;
        if (QString::fromUtf8(c.typed) != QString::fromUtf8(c.kept)) {
            EXPECT_EQ(w.status->last().colour, kRed) << c.typed;
        }
    }
    // The rows above end with ".5", so the box needs a known value again before the second path is
    // ticked.
    pct.userEdit(QStringLiteral("40.5"));
    f().chkWP[1].userToggle();
    EXPECT_EQ(group(0).GrpPathStr, QStringLiteral("5000:40.5,5001:0"));
    // 59.5 is left, offered as a whole number.
    EXPECT_EQ(f().txtWPPct[1].text(), QStringLiteral("60"));

    // Unticks and empties every box at once and then disables itself, as nothing is left to clear.
    f().btnPathClear.userClick();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(f().chkWP[i].value(), 0);
        EXPECT_TRUE(f().txtWPPct[i].text().isEmpty());
    }
    EXPECT_FALSE(f().btnPathClear.enabled());
}

TEST_F(PathsTest, TheOpenFrameFollowsTheChosenGroupAndADeletedGroupTakesNoOtherGroupsPaths)
{
    drawPath(0);
    drawPath(1);
    addGroup(QStringLiteral("A"));
    addGroup(QStringLiteral("B"), QStringLiteral("5001"));
    chooseGroup(0);
    f().btnSetWaypoints.userClick();
    // Path 1 is B's: A cannot take it.
    EXPECT_FALSE(f().chkWP[1].enabled());
    f().chkWP[0].userToggle();
    f().txtWPPct[0].userEdit(QStringLiteral("70"));
    chooseGroup(1);
    EXPECT_EQ(group(0).GrpPathStr, QStringLiteral("5000:70"));
    EXPECT_EQ(f().chkWP[1].value(), 1);
    EXPECT_EQ(f().chkWP[0].value(), 0);
    EXPECT_TRUE(f().chkWP[1].enabled());
    EXPECT_FALSE(f().chkWP[0].enabled());
    chooseGroup(0);
    EXPECT_EQ(f().txtWPPct[0].text(), QStringLiteral("70"));

    // A goes while its boxes are shown: B, now in its place, keeps its own paths.
    f().btnDeleteGroup.userClick();
    ASSERT_EQ(f().lstGroupName.count(), 1);
    EXPECT_EQ(group(0).GrpPathStr, QStringLiteral("5001"));
    EXPECT_TRUE(f().fraWPSelect.shown());
    EXPECT_EQ(f().chkWP[1].value(), 1);
    EXPECT_EQ(f().chkWP[0].value(), 0);
}

TEST_F(PathsTest, RightPressOnAPathBoxShowsThatPathBesideThePointer)
{
    drawPath(3);
    drawPath(10);
    addGroup(QStringLiteral("A"));
    chooseGroup(0);
    f().btnSetWaypoints.userClick();
    // The boxes lie inside this frame and the pointer's place is relative to its box, so the
    // frame's left, the box's left and the pointer's x are added to get a place in the window.
    f().fraWPSelect.move(90, 450, 9210, 3240);
    f().chkWP[3].move(120, 300, 1500, 285);
    f().chkWP[10].move(3480, 300, 1500, 285);
    f().mapWayPoints.move(75, 420, 5010, 4890);
    // A path other than the two previewed ones, so a press that switched the buttons would be
    // noticed.
    f().optColor.userChoose(0);
    // On at the start, because the preview has to turn the overlay off and the release has to
    // bring it back.
    w.app.vars.gOverlayOn = true;

    // The pointer is at 90 + 3480 + 4000 = 7570 across the window. With its right edge there, the
    // map, 5010 wide, begins at 2560.
    f().chkWP[10].userMouseDown({2, 0, 4000, 60});
    // Its right edge at the pointer.
    EXPECT_EQ(f().mapWayPoints.left() + f().mapWayPoints.width(), 3480 + 90 + 4000);
    EXPECT_EQ(f().mapWayPoints.top(), 450 + 60);
    EXPECT_EQ(w.app.vars.gCurPath, 10);
    EXPECT_EQ(f().optColor.chosen(), 0);  // shown without switching the buttons
    EXPECT_FALSE(w.app.vars.gOverlayOn);
    f().chkWP[10].userMouseUp({2, 0, 4000, 60});
    // The release moves the map back to its place from before the press and hides it. The
    // previewed path stays current, and only now is its button chosen.
    EXPECT_EQ(f().mapWayPoints.left(), 75);
    EXPECT_FALSE(f().mapWayPoints.shown());
    EXPECT_TRUE(w.app.vars.gOverlayOn);
    EXPECT_EQ(f().optColor.chosen(), 10);
    EXPECT_EQ(w.app.vars.gCurPath, 10);

    // Its left edge at the pointer; a place below the window's foot is moved up into it.
    f().chkWP[3].userMouseDown({2, 0, 50, 2000});
    EXPECT_EQ(f().mapWayPoints.left(), 120 + 90 + 50);
    EXPECT_EQ(f().mapWayPoints.top(), MissionControls::kHeight - 4890);
    f().chkWP[3].userMouseUp({2, 0, 50, 2000});
    EXPECT_EQ(w.app.vars.gCurPath, 3);
    // Every press sounds; every release clears the status line.
    EXPECT_EQ(w.sound->calls.count(QStringLiteral("play:1")), 4);
    EXPECT_TRUE(w.status->last().text.isEmpty());
}

TEST_F(PathsTest, HoveringTellsWhatAPathIs)
{
    drawPath(3);
    addGroup(QStringLiteral("Red"), QStringLiteral("5003"));
    // Set by hand, since writing the group's string directly does not tell the path which group it
    // belongs to.
    w.path(3).PathGroup = 0;
    f().chkWP[3].userMouseMove({0, 0, 10, 10});
    EXPECT_EQ(w.status->last().text, QStringLiteral("Right click to view map of Waypoints 5003"));
    f().chkWP[3].userMouseMove({1, 0, 10, 10});  // with a button held: nothing new
    // Moving over the frame around the boxes clears the hint that the box had put up.
    f().fraWPSelect.userMouseMove({0, 0, 10, 10});
    EXPECT_TRUE(w.status->last().text.isEmpty());
    f().lblPath[3].userMouseMove({0, 0, 1, 1});
    EXPECT_EQ(w.status->last().text, QStringLiteral("Waypoint [5003] is assigned to [Red] "));
    f().lblPath[4].userMouseMove({0, 0, 1, 1});
    EXPECT_EQ(w.status->last().text, QStringLiteral("Waypoint [5004] is unassigned. "));
}

TEST_F(PathsTest, TheGroupViewStepsThroughAGroupsPathsByItsSlot)
{
    for (int p : {0, 1, 2, 3})
        drawPath(p);
    addGroup(QStringLiteral("A"));
    addGroup(QStringLiteral("B"), QStringLiteral("5003:50,5000:50"));
    addGroup(QStringLiteral("C"), QStringLiteral("5001"));
    addGroup(QStringLiteral("B"), QStringLiteral("5016:50,5002:50"));  // the same name; 5016 has no button
    addGroup(QStringLiteral("E"), QStringLiteral("5000:30,5001:30,5002:40"));
    f().btnGrpView.userClick();
    EXPECT_EQ(f().btnGrpView.caption(), QStringLiteral("Airfields..."));
    EXPECT_TRUE(f().fraGrpView.shown());
    EXPECT_EQ(Texts(f().cmbGroups), (QStringList{"B", "C", "B", "E"}));
    // Group A has no paths and is left out, so the position in the box is not the slot: row 2 is
    // the group in slot 3. The slot kept with the row also tells the two groups named "B" apart.
    EXPECT_EQ(f().cmbGroups.itemData(2), 3);

    // A group of three paths viewed first, stepped to its last.
    f().cmbGroups.userSelect(3);
    // Two steps lead from path 0 over path 1 to path 2, the third place in this group.
    f().updwnGroupView.userStep(1);
    f().updwnGroupView.userStep(1);
    EXPECT_EQ(w.app.vars.gCurPath, 2);

    f().cmbGroups.userSelect(0);
    // The paths keep the order of the string, 5003 before 5000, and are not sorted. Viewing starts
    // again at the first, although the group before it was left at its third place, which this one
    // does not have.
    EXPECT_EQ(page.groupView.groupViewPaths(), (std::vector<int>{3, 0}));
    EXPECT_EQ(w.app.vars.gCurPath, 3);
    EXPECT_EQ(f().lblGrpWP.caption(), QStringLiteral("5003"));
    EXPECT_EQ(f().optColor.chosen(), 3);
    EXPECT_TRUE(f().updwnGroupView.shown());
    f().updwnGroupView.userStep(1);
    EXPECT_EQ(w.app.vars.gCurPath, 0);
    // Stepping forward from the last path goes round to the first; stepping back from the first
    // does not go round to the last.
    f().updwnGroupView.userStep(1);
    EXPECT_EQ(w.app.vars.gCurPath, 3);
    f().updwnGroupView.userStep(-1);  // at the first path: nothing
    EXPECT_EQ(w.app.vars.gCurPath, 3);

    f().cmbGroups.userSelect(1);
    EXPECT_EQ(w.app.vars.gCurPath, 1);
    // With a single path there is nothing to step through, so the stepper is hidden.
    EXPECT_FALSE(f().updwnGroupView.shown());

    // The second "B" is its own group.
    f().cmbGroups.userSelect(2);
    // 5016 would be index 16, past the last button at 15, so it is dropped and only path 2
    // remains.
    EXPECT_EQ(page.groupView.groupViewPaths(), std::vector<int>{2});
    EXPECT_EQ(w.app.vars.gCurPath, 2);

    // With its path's button on already, the page is still shown for it.
    f().fraWaypoints.setCaption(QStringLiteral("stale"));
    page.groupView.MoveWaypointStr();
    EXPECT_EQ(f().fraWaypoints.caption(), QStringLiteral("Waypoints for Path: 5002"));

    // The same button leads back, and its caption names the view that the next click will bring.
    f().btnGrpView.userClick();
    EXPECT_EQ(f().btnGrpView.caption(), QStringLiteral("Groups..."));
    EXPECT_FALSE(f().fraGrpView.shown());
}

TEST_F(PathsTest, EnteringTheFormationsPageMovesNoRunwayOfAGroupOrAPath)
{
    drawPath(3);
    addGroup(QStringLiteral("A"), QStringLiteral("5003"));
    // Written straight to the record, without choosing the group, so the group's runways can
    // differ from those its path was drawn with.
    group(0).GrpTakeoffRwy = 2;
    group(0).GrpLandingRwy = 4;
    group(0).GrpTOLandFlag = 3;
    f().optColor.userChoose(3);
    const auto start = w.texts(3, 0);
    const auto end = w.texts(3, w.path(3).PathWPCount);
    // A copy, not a reference, so it keeps the old runways whatever happens to the path.
    const PathRecord before = w.path(3);

    f().SSTab1.setTab(1);
    ShowTab(w.app, 1);
    // Entering the page chooses group 0, and choosing a group must not share runways the way
    // ticking a path does.
    EXPECT_EQ(w.app.vars.gCurGroup, 0);
    EXPECT_EQ(group(0).GrpTakeoffRwy, 2);
    EXPECT_EQ(group(0).GrpLandingRwy, 4);
    EXPECT_EQ(w.texts(3, 0), start);
    EXPECT_EQ(w.texts(3, w.path(3).PathWPCount), end);
    EXPECT_EQ(w.path(3).PathStartRwy, before.PathStartRwy);
    EXPECT_EQ(w.path(3).PathEndRwy, before.PathEndRwy);
}

// The Formations page brings the airfields frame over the group view; the button must not go on
// offering the airfields when they are what the Waypoints page shows.
TEST_F(PathsTest, TheGroupViewButtonMatchesWhatIsShownAfterAPageChange)
{
    drawPath(0);
    addGroup(QStringLiteral("A"), QStringLiteral("5000"));
    ShowTab(w.app, 3);
    f().btnGrpView.userClick();
    ASSERT_EQ(f().btnGrpView.caption(), QStringLiteral("Airfields..."));
    ShowTab(w.app, 1);
    ShowTab(w.app, 3);
    EXPECT_EQ(f().btnGrpView.caption(), QStringLiteral("Groups..."));
    EXPECT_FALSE(f().fraGrpView.shown());
    f().btnGrpView.userClick();
    EXPECT_TRUE(f().fraGrpView.shown());
    EXPECT_EQ(f().btnGrpView.caption(), QStringLiteral("Airfields..."));
}

}  // namespace
