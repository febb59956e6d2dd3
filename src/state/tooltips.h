#pragma once
// Tooltips of the editing window, the unit-offsets window and the mission-summary browser,
// switched by the tooltip option.

#include "state/app.h"

#include <utility>
#include <vector>

namespace plotar {

// The editing window's controls that carry a tooltip, each with its text, in the order they are
// set; setting and clearing both walk this one list, so they touch exactly the same controls.
std::vector<std::pair<Control*, QString>> EditorToolTips(MissionControls& frm);

void SetToolTips(App& app);
void ClearToolTips(App& app);

// Only while the unit-offsets window is open: its grid's and nudge control's texts, from the
// option and whether the layout is a default one, as the window's view data; the window shows
// them through ShowOffsetsToolTips.
void SetOffsetsToolTips(App& app);
// Only while the mission-summary browser is open: its texts from the option, likewise, shown
// through ShowMissionListToolTips.
void SetMissionListToolTips(App& app);

// Options > Tooltips: switches the option and brings the editing window and any open unit-offsets
// window and mission-summary browser in line with it.
void ToggleToolTips(App& app);

}  // namespace plotar
