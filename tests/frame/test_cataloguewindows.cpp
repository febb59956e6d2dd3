#include "frame/cataloguewindows.h"

#include "editor/cataloguefixture.h"
#include "frame/aircraftwindow.h"
#include "frame/groundlayoutswindow.h"
#include "frame/missionsbrowser.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

using namespace plotar;

TEST(CatalogueWindows, TheViewCommandsOpenEachWindowOnceAndTheOpenWindowsRuleCompact)
{
    qApp->setQuitOnLastWindowClosed(false);
    test::CatalogueWindowApp t;
    QMdiArea area;
    area.resize(900, 600);
    area.show();
    CatalogueWindows windows(t.app, &area);
    Connections wiring = windows.wire();
    MenuItem& aircraft = t.app.menus(QStringLiteral("mnuAddAC"));
    MenuItem& layouts = t.app.menus(QStringLiteral("mnuGULayout"));
    const MenuItem& compact = t.app.menus(QStringLiteral("mnuCompact"));

    aircraft.userClick();
    ASSERT_NE(windows.aircraft(), nullptr);
    EXPECT_EQ(windows.aircraftWindow()->windowTitle(), QStringLiteral("Aircrafts"));
    EXPECT_EQ(windows.aircraftWindow()->pos(), QPoint(0, 0));
    EXPECT_EQ(windows.aircraft()->grid().recordCount(), 5);
    // A second click finds the window already open, so the area still holds just one.
    aircraft.userClick();
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_FALSE(compact.enabled());

    layouts.userClick();
    ASSERT_NE(windows.groundLayouts(), nullptr);
    EXPECT_EQ(windows.groundLayoutsWindow()->windowTitle(), QStringLiteral("Ground Layouts"));
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(area.activeSubWindow(), windows.groundLayoutsWindow());

    // The window's own close box, with a change to the catalogue made meanwhile.
    t.app.frm.cmbMovingType.clear();
    // Set by hand in place of a real edit. The box was emptied above, so its five entries after
    // the close show that it was refilled.
    t.app.vars.gAircraftChanged = true;
    windows.aircraftWindow()->close();
    // No event loop runs between these lines, so the deferred deletion has to be delivered by hand
    // before the pointer can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.aircraftWindow(), nullptr);
    EXPECT_FALSE(t.app.vars.gAircraftWinOpen);
    EXPECT_EQ(t.app.frm.cmbMovingType.count(), 5);
    // Ground Layouts is still open.
    EXPECT_FALSE(compact.enabled());

    // While a layout is being edited the commands are off, also with a window open.
    t.app.frm.mapGroundUnits.setTag(QStringLiteral("True"));
    // Changing the tag alone does not touch the menus; the rules have to be applied for it to take
    // effect.
    ApplyMenuRules(t.app);
    EXPECT_FALSE(aircraft.enabled());
    EXPECT_FALSE(layouts.enabled());
    // The rules are not applied here. Closing the last window does that, and both commands checked
    // at the end are then on again.
    t.app.frm.mapGroundUnits.setTag(QStringLiteral("False"));

    windows.groundLayouts()->controls().cmdClose.userClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.groundLayoutsWindow(), nullptr);
    EXPECT_FALSE(t.app.vars.gGrndNamesWinOpen);
    EXPECT_TRUE(compact.enabled());
    EXPECT_TRUE(aircraft.enabled());
}

TEST(CatalogueWindows, ShutDownWritesAPendingRowAndClosesThem)
{
    qApp->setQuitOnLastWindowClosed(false);
    test::CatalogueWindowApp t;
    QMdiArea area;
    CatalogueWindows windows(t.app, &area);
    Connections wiring = windows.wire();
    t.app.menus(QStringLiteral("mnuAddAC")).userClick();
    t.app.menus(QStringLiteral("mnuGULayout")).userClick();
    DataGrid& grid = windows.aircraft()->grid();
    grid.setCurrentCell(0, kAcColLongName);
    // The edit stays pending, as the row is not left before everything is closed.
    grid.userEdit(0, kAcColLongName, QStringLiteral("Spitfire Mk I"));
    windows.closeAll();
    // No deferred deletion is delivered here: after closeAll the area is already empty.
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(t.app.vars.gAircraftWinOpen);
    EXPECT_FALSE(t.app.vars.gGrndNamesWinOpen);
    // The pending row is written without asking the user anything.
    EXPECT_TRUE(t.messages->asked.empty());
    EXPECT_EQ(t.column(QStringLiteral("SELECT LongName FROM Aircraft WHERE AcID=1")),
              QStringList{QStringLiteral("Spitfire Mk I")});
}

TEST(CatalogueWindows, APendingRowThatCannotBeWrittenKeepsTheWindowUntilShutDown)
{
    qApp->setQuitOnLastWindowClosed(false);
    test::CatalogueWindowApp t(test::RaisingTrigger(QStringLiteral("NoEdit"), QStringLiteral("BEFORE UPDATE ON Aircraft")));
    QMdiArea area;
    CatalogueWindows windows(t.app, &area);
    Connections wiring = windows.wire();
    t.app.menus(QStringLiteral("mnuAddAC")).userClick();
    t.app.menus(QStringLiteral("mnuMissions")).userClick();
    ASSERT_NE(windows.missions(), nullptr);
    DataGrid& grid = windows.aircraft()->grid();
    grid.setCurrentCell(0, kAcColLongName);
    grid.userEdit(0, kAcColLongName, QStringLiteral("Spitfire Mk I"));

    // Neither the Close button nor the close box lets the edit go unwritten.
    windows.aircraft()->controls().cmdClose.userClick();
    windows.aircraftWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(windows.aircraftWindow(), nullptr);
    EXPECT_TRUE(t.app.vars.gAircraftWinOpen);
    EXPECT_TRUE(grid.isDataChanged());
    EXPECT_EQ(t.messages->asked.size(), 2u);

    // Shut-down tries once more and closes every window, the browser too.
    windows.closeAll();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(t.app.vars.gAircraftWinOpen);
    EXPECT_FALSE(t.app.vars.gMissionsWinOpen);
    EXPECT_FALSE(t.app.services.ShowMissionListToolTips);
    EXPECT_EQ(t.messages->asked.size(), 3u);
    EXPECT_EQ(t.column(QStringLiteral("SELECT LongName FROM Aircraft WHERE AcID=1")),
              QStringList{QStringLiteral("Supermarine Spitfire")});
}
