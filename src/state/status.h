#pragma once
// The status line, the exit question and the one-line message window.

#include "state/app.h"

namespace plotar {

void ShowStatus(App& app, const QString& text, OleColour colour);
// Shows warnings together on the one status line, in red; nothing when there are none.
void ShowWarnings(App& app, const QStringList& warnings);
// True when the shut-down is to be cancelled. Only the window's own close (unload mode 0) asks.
bool ConfirmExit(App& app, int unloadMode);
void ShowMessageScreen(App& app, const QString& text);
void HideMessageScreen(App& app);

}  // namespace plotar
