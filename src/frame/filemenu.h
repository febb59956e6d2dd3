#pragma once
// The frame's File menu: New, Open and the four recent files (the open dialog or a recent entry,
// then the one way a mission file is opened), Save and Save As (the mission check, the save
// dialog when a name is needed, then the writer). None asks about unsaved changes.

#include "state/app.h"

namespace plotar {

// File > New: a new mission under the caption "Plotar", with no file.
void mnuNew_Click(App& app);
// File > Save: only a mission that passes the check; the save dialog only when it has no file.
void mnuSave_Click(App& app);
// File > Save As: the save dialog always; a cancelled dialog or a failed save keeps the mission's
// file as it was.
void mnuSaveAs_Click(App& app);
// File > Open: the open dialog, then the chosen file; a cancelled dialog changes nothing.
void mnuOpen_Click(App& app);
// Recent file `index` (1 to 4): a bare name opens in the game's missions folder, any other entry
// as the path it is; the caption shows the entry as it stands.
void mnudummy_Click(App& app, int index);

// Puts New, Open, the recent files, Save and Save As on their menu items.
[[nodiscard]] Connections WireFileMenus(App& app);

}  // namespace plotar
