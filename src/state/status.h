#pragma once
// The status line, the exit question and the one-line message window.

#include "state/app.h"

#include <exception>

namespace plotar {

void ShowStatus(App& app, const QString& text, OleColour colour);
// A failure on the status line, in red: what failed, then the reason in brackets.
void ShowFailure(App& app, const QString& what, const std::exception& reason);
// Shows warnings together on the one status line, in red; nothing when there are none.
void ShowWarnings(App& app, const QStringList& warnings);
// True when the shut-down is to be cancelled. Only the window's own close (unload mode 0) asks.
bool ConfirmExit(App& app, int unloadMode);
void ShowMessageScreen(App& app, const QString& text);
void HideMessageScreen(App& app);

}  // namespace plotar
