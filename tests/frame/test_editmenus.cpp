#include "frame/editmenus.h"

#include "frame/mdiplotar.h"
#include "framefixture.h"
#include "maps/briefingmaps.h"
#include "state/services.h"
#include "support/recorders.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

using namespace plotar;

namespace {

// Path p holds `waypoints` points between its start and end, with rows in the point list when
// it is the current path.
void FillPath(App& app, int p, int waypoints)
{
    auto& rec = app.mission.PathRec[std::size_t(p)];
    // The count is the index of the end point: 3 waypoints give 4 and fill slots 0 to 4, while an
    // empty path has 1.
    rec.PathWPCount = std::uint8_t(waypoints + 1);
    for (int s = 0; s <= waypoints + 1; ++s) {
        auto& w = app.mission.WaypointRec[std::size_t(p)][std::size_t(s)];
        w.WPLat = QStringLiteral("N51 %1.0000").arg(10 + s);
        w.WPLon = QStringLiteral("E00 %1.0000").arg(10 + s);
    }
    if (p == app.vars.gCurPath)
        for (int s = 1; s <= waypoints; ++s)
            app.frm.lstPoints.addItem(QStringLiteral("%1. point").arg(s));
}

}  // namespace

TEST(EditMenus, DeleteRemovesTheSelectedWaypointAndClearEmptiesPaths)
{
    test::TestApp t;
    auto& app = t.app;
    app.vars.gLastPath = 2;
    FillPath(app, 0, 3);
    FillPath(app, 1, 2);
    FillPath(app, 2, 1);
    EditMenus menus(app);
    const Connections wiring = menus.wire();

    app.frm.lstPoints.setListIndex(1);
    app.menus(QStringLiteral("mnuDel")).userClick();
    EXPECT_EQ(app.mission.PathRec[0].PathWPCount, 3);
    EXPECT_EQ(app.frm.lstPoints.count(), 2);
    // Not renumbered: the rows keep their texts.
    EXPECT_EQ(app.frm.lstPoints.itemText(1), QStringLiteral("3. point"));

    app.menus(QStringLiteral("mnuClrPoints")).userClick();
    // Path 1 keeps its 3, for two waypoints, because it is not the current path.
    EXPECT_EQ(app.mission.PathRec[0].PathWPCount, 1);
    EXPECT_EQ(app.mission.PathRec[1].PathWPCount, 3);

    app.menus(QStringLiteral("mnuClrMap")).userClick();
    for (int p = 0; p <= 2; ++p)
        EXPECT_EQ(app.mission.PathRec[std::size_t(p)].PathWPCount, 1) << p;
}

namespace {

class EditMenusInFrame : public test::InstallationTest {
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        settings = store();
        LoadSettings(t.app, *settings);
        frame = std::make_unique<MDIPlotar>(t.app, *settings, QString());
        ASSERT_TRUE(frame->MDIForm_Load());
    }
    MenuItem& menu(const char* name) { return t.app.menus(QLatin1String(name)); }

    std::unique_ptr<QSettings> settings;
    std::unique_ptr<MDIPlotar> frame;
};

}  // namespace

// Del is the whole frame's key: it must not reach the mission from a catalogue window.
TEST_F(EditMenusInFrame, DeleteActsOnlyWhileTheEditingWindowIsActive)
{
    auto& app = t.app;
    menu("mnuWaypoints").userClick();
    FillPath(app, 0, 3);
    app.frm.lstPoints.setListIndex(1);
    EnableMapEditMenus(app, true);
    QMdiArea* area = frame->mdiArea();

    for (const char* window : {"mnuAddAC", "mnuGULayout", "mnuMissions"}) {
        SCOPED_TRACE(window);
        menu(window).userClick();
        ASSERT_NE(area->currentSubWindow(), frame->missionSubWindow());
        menu("mnuDel").userClick();
        EXPECT_EQ(app.mission.PathRec[0].PathWPCount, 4);
        EXPECT_EQ(app.frm.lstPoints.count(), 3);
    }

    area->setActiveSubWindow(frame->missionSubWindow());
    menu("mnuDel").userClick();
    EXPECT_EQ(app.mission.PathRec[0].PathWPCount, 3);
}
