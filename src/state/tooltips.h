#pragma once
// Tooltips of the editing window, switched by the tooltip option.

#include "state/app.h"

namespace plotar {

void SetToolTips(App& app);
void ClearToolTips(App& app);

}  // namespace plotar
