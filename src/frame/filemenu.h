#pragma once
// File > Open and the four recent files of the frame's File menu: the open dialog or a recent
// entry, then the one way a mission file is opened.

#include "state/app.h"

namespace plotar {

// File > Open: the open dialog, then the chosen file; a cancelled dialog changes nothing.
void mnuOpen_Click(App& app);
// Recent file `index` (1 to 4): a bare name opens in the game's missions folder, any other entry
// as the path it is; the caption shows the entry as it stands.
void mnudummy_Click(App& app, int index);

// Puts the two commands on their menu items.
[[nodiscard]] Connections WireOpenMenus(App& app);

}  // namespace plotar
