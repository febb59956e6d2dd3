#pragma once
// The editing window's widgets as the frame shows them, joined to the window's handlers.

#include "editor/editorevents.h"

class QWidget;

namespace plotar {

// The editing window of the application, with no parent; the frame puts it in a sub-window.
QWidget* CreateMissionWindow(App& app, FrmMissionEvents& events);
// Joins the window's tab strip, file drops and aircraft list to the handlers.
void ConnectMissionWindow(QWidget* window, FrmMissionEvents& events, App& app);

}  // namespace plotar
