#include "frame/missionhost.h"

#include "widgets/listwidgets.h"
#include "widgets/missionwindow.h"

namespace plotar {

QWidget* CreateMissionWindow(App& app, FrmMissionEvents& events)
{
    events.wire();
    // The view first, so that it shows every change the load makes.
    auto* window = new MissionWindow(app);
    window->setObjectName(QStringLiteral("FrmMissionView"));
    events.Form_Load();
    return window;
}

void ConnectMissionWindow(QWidget* widget, FrmMissionEvents& events, App&)
{
    auto* window = qobject_cast<MissionWindow*>(widget);
    if (!window)
        return;
    QObject::connect(window, &MissionWindow::tabClicked, window,
                     [&events](int, bool byMouse) { events.SSTab1_PageChanged(byMouse); });
    QObject::connect(window, &MissionWindow::missionFilesDropped, window,
                     [&events](const QStringList& paths) { events.SSTab1_OLEDragDrop(paths); });
    if (AircraftCombo* combo = window->aircraftCombo())
        combo->setStretch([&events](QRect popup, QRect box, QRect screen) {
            return events.cmbMovingType_PopupRect(popup, box, screen);
        });
}

}  // namespace plotar
