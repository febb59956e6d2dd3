#pragma once
// The mission as the writer, the mission check and the text copy walk it: the groups of the
// group list, each group's leading run of named pilots, the placed layouts of the layout list,
// the player, and the item data behind the choices held as positions.

#include "state/app.h"

#include <vector>

namespace plotar {

// The groups in the group list. A list longer than the group table throws the out-of-range
// failure rather than have rows without a group.
int GroupsInUse(const App& app);
// A group's pilots: its slots from 0 up to the first empty name.
int PilotsInGroup(const App& app, int group);
// The layouts placed in the layout list; longer than the slot table throws as above.
int LayoutsPlaced(const App& app);
// The highest path that is scanned and written, within the path table.
int LastPathInUse(const App& app);

struct PilotSlot {
    int group = 0;
    int pilot = 0;
};
// The pilots in use whose PilotIsPlayer is 1, in group and slot order: the player's aircraft is
// the one pilot so marked.
std::vector<PilotSlot> PlayerSlots(const App& app);

// The item datum at a held position; a position the box does not have throws the out-of-range
// failure, as an unset choice (255) does.
std::int32_t BoxDatum(const ItemList& box, int position);
bool HasPosition(const ItemList& box, int position);

// The take-off and landing flag's meaning: 1 take-off, 2 landing, 3 both.
constexpr bool TakesOff(std::int32_t flag) { return flag == 1 || flag == 3; }
constexpr bool Lands(std::int32_t flag) { return flag == 2 || flag == 3; }

// Walks a sorted id list, skipping an id equal to the one before, so that each id is taken once
// in text order; the walk starts from "0", so an id 0 is never taken.
template <class Take>
void EachNewId(const SortedTextList& ids, Take take)
{
    QString previous = QStringLiteral("0");
    for (const QString& id : ids.items()) {
        if (id == previous)
            continue;
        previous = id;
        take(id);
    }
}

}  // namespace plotar
