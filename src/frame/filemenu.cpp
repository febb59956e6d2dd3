#include "frame/filemenu.h"

#include "missionfile/missioncheck.h"
#include "missionfile/missionwriter.h"
#include "missionfile/openmission.h"
#include "state/mission.h"
#include "state/filedialogs.h"
#include "state/settings.h"

namespace plotar {

void mnuNew_Click(App& app)
{
    auto& v = app.vars;
    GateGuard starting(app.gates.gUIReady, false);
    CallService(app.services.SetFrameCaption, QStringLiteral("Plotar"));
    v.gMissionPath.clear();
    v.gMissionFileName.clear();
    NewMission(app);
}

namespace {

// Saves under the path the save dialog gives, or under the mission's own path when `ask` is
// false and it has one; a cancel or a failure leaves the mission's file names as they were.
void SaveMission(App& app, bool ask)
{
    auto& v = app.vars;
    if (!ValidateMission(app))
        return;
    const QString path = v.gMissionPath;
    const QString name = v.gMissionFileName;
    // The dialog proposes the name without a "missions\" prefix and takes it off the mission's.
    const bool cancelled = (ask || v.gMissionPath.isEmpty()) && ShowSaveMissionDialog(app, v.gMissionPath);
    if (cancelled || SaveMissionFile(app) == SaveResult::Failed) {
        v.gMissionPath = path;
        v.gMissionFileName = name;
    }
}

}  // namespace

void mnuSave_Click(App& app)
{
    SaveMission(app, false);
}

void mnuSaveAs_Click(App& app)
{
    SaveMission(app, true);
}

void mnuOpen_Click(App& app)
{
    auto& v = app.vars;
    const QString path = v.gMissionPath;
    const QString name = v.gMissionFileName;
    if (ShowOpenMissionDialog(app))
        return;
    // The dialog names the file; the mission it replaces keeps its own name should that file not
    // be there to read.
    const QString chosen = v.gMissionPath;
    const QString chosenName = v.gMissionFileName;
    v.gMissionPath = path;
    v.gMissionFileName = name;
    OpenMissionFile(app, chosen, chosenName);
}

void mnudummy_Click(App& app, int index)
{
    const QString entry = app.vars.gRecentFiles.value(index - 1);
    if (entry.isEmpty())
        return;
    OpenMissionFile(app, RecentFilePath(app, entry), entry);
}

Connections WireFileMenus(App& app)
{
    Connections c;
    c += app.menus(QStringLiteral("mnuNew")).onClick([&app] { mnuNew_Click(app); });
    c += app.menus(QStringLiteral("mnuSave")).onClick([&app] { mnuSave_Click(app); });
    c += app.menus(QStringLiteral("mnuSaveAs")).onClick([&app] { mnuSaveAs_Click(app); });
    c += app.menus(QStringLiteral("mnuOpen")).onClick([&app] { mnuOpen_Click(app); });
    for (int i = 1; i <= 4; ++i)
        c += app.menus(RecentFileMenuName(i)).onClick([&app, i] { mnudummy_Click(app, i); });
    return c;
}

}  // namespace plotar
