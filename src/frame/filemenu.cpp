#include "frame/filemenu.h"

#include "missionfile/openmission.h"
#include "state/filedialogs.h"
#include "state/settings.h"

namespace plotar {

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

Connections WireOpenMenus(App& app)
{
    Connections c;
    c += app.menus(QStringLiteral("mnuOpen")).onClick([&app] { mnuOpen_Click(app); });
    for (int i = 1; i <= 4; ++i)
        c += app.menus(RecentFileMenuName(i)).onClick([&app, i] { mnudummy_Click(app, i); });
    return c;
}

}  // namespace plotar
