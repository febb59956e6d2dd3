#pragma once
// A window of the frame's window area closes through the child window around it, so that the
// close logic of both runs.

class QWidget;

namespace plotar {

// Closes a window of the frame's window area as its close box does, or the window itself when it
// stands alone.
void CloseChildWindow(QWidget* window);

}  // namespace plotar
