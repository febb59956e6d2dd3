#include "state/tooltips.h"

namespace plotar {

// The tooltip texts are not written yet; the frame already calls these at its load and from the
// option, so they take effect there once they are.
void SetToolTips(App&) {}

void ClearToolTips(App&) {}

}  // namespace plotar
