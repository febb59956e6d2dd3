#pragma once
// The Formations page's path assignment over the Waypoints page's paths: the Waypoints page's
// catalogue and handlers, the Formations page wired beside them, and paths drawn by clicks.

#include "editor/formations.h"
#include "formationsfixture.h"
#include "waypointsfixture.h"

namespace plotar::test {

struct PathsTest : ::testing::Test {
    void SetUp() override
    {
        ExecuteStatement(w.app.db, QStringLiteral("INSERT INTO frmNames (frmID, TotalUnits) VALUES (7000, 4), (7002, 3)"));
        wiring = page.wire();
    }

    MissionControls& f() { return w.app.frm; }
    GroupRecord& group(int g) { return w.app.mission.GroupRec[std::size_t(g)]; }
    // A path of two waypoints, so that it can be assigned.
    void drawPath(int p)
    {
        f().optColor.userChoose(p);
        w.drawPoints(2);
    }
    void addGroup(const QString& name, const QString& paths = QString())
    {
        const int g = f().lstGroupName.count();
        f().lstGroupName.addItem(name);
        group(g).GrpPathStr = paths;
    }
    void chooseGroup(int g) { f().lstGroupName.userSelect(g); }

    WaypointsApp w;
    FormationsPage page{w.app, [this](int path) { w.page.optColor_Click(path); }};
    Connections wiring;
};

}  // namespace plotar::test
