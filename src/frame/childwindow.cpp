/*
 * Closes the QMdiSubWindow directly around a window, or a stand-alone window itself.
 */
#include "frame/childwindow.h"

#include <QMdiSubWindow>

namespace plotar {

void CloseChildWindow(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

}  // namespace plotar
