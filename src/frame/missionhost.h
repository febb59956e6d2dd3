#pragma once
// The editing window's widgets as the frame shows them, joined to the window's handlers.

#include "editor/editorevents.h"

class QWidget;

namespace plotar {

// The editing window of the application, with no parent; the frame puts it in a sub-window. The
// handlers stay on the controls while `wiring` keeps them; they are added to what it holds.
QWidget* CreateMissionWindow(App& app, FrmMissionEvents& events, Connections& wiring);
// Joins the window's aircraft list to the handlers' stretch of its popup.
void ConnectMissionWindow(QWidget* window, FrmMissionEvents& events, App& app);

}  // namespace plotar
