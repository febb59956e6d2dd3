#include "missionfile/missionview.h"

#include "missionfile/fileerror.h"

#include <algorithm>

namespace plotar {

int GroupsInUse(const App& app)
{
    const int rows = app.frm.lstGroupName.count();
    if (rows > kGroupSlots)
        ThrowOutOfRange();
    return rows;
}

int PilotsInGroup(const App& app, int group)
{
    // A group outside the table throws here through at().
    const auto& pilots = app.mission.PilotRec.at(std::size_t(group));
    int n = 0;
    // Names in slots 0, 1 and 3 count as 2 pilots.
    while (n < kPilotSlots && !pilots[std::size_t(n)].PilotName.isEmpty())
        ++n;
    return n;
}

int LayoutsPlaced(const App& app)
{
    const int rows = app.frm.lstGUAdded.count();
    if (rows > kGroundSlots)
        ThrowOutOfRange();
    return rows;
}

int LastPathInUse(const App& app)
{
    // With -1, loops up to and including the last path run no turn.
    return std::clamp<int>(app.vars.gLastPath, -1, kPathSlots - 1);
}

std::vector<PilotSlot> PlayerSlots(const App& app)
{
    std::vector<PilotSlot> found;
    // Capped instead of throwing, unlike GroupsInUse.
    const int groups = std::min(app.frm.lstGroupName.count(), kGroupSlots);
    for (int g = 0; g < groups; ++g)
        for (int p = 0; p < PilotsInGroup(app, g); ++p)
            if (app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotIsPlayer == 1)
                found.push_back({g, p});
    return found;
}

bool HasPosition(const ItemList& box, int position)
{
    return position >= 0 && position < box.count();
}

std::int32_t BoxDatum(const ItemList& box, int position)
{
    if (!HasPosition(box, position))
        ThrowOutOfRange();
    return box.itemData(position);
}

}  // namespace plotar
