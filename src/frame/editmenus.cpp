#include "frame/editmenus.h"

#include "maps/pathdrawing.h"
#include "maps/waypointlist.h"

namespace plotar {

Connections EditMenus::wire()
{
    Connections c;
    c += app_.menus(QStringLiteral("mnuDel")).onClick([this] { mnuDel_Click(); });
    c += app_.menus(QStringLiteral("mnuClrPoints")).onClick([this] { mnuClrPoints_Click(); });
    c += app_.menus(QStringLiteral("mnuClrMap")).onClick([this] { mnuClrMap_Click(); });
    return c;
}

void EditMenus::mnuDel_Click()
{
    // Del is a key of the whole frame: pressed in a catalogue window or the browser it means
    // that window's row or text, never a waypoint of the mission.
    if (editingActive_ && !editingActive_())
        return;
    DeleteWaypoint(app_);
}

void EditMenus::mnuClrPoints_Click()
{
    ClearPathPoints(app_, app_.vars.gCurPath);
}

void EditMenus::mnuClrMap_Click()
{
    // gLastPath is itself cleared, so 2 clears paths 0, 1 and 2 and -1 clears none; kPathSlots
    // caps the loop when gLastPath is higher.
    for (int path = 0; path <= app_.vars.gLastPath && path < kPathSlots; ++path)
        ClearPathPoints(app_, path);
}

}  // namespace plotar
