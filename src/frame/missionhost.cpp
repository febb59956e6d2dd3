/*
 * Creates the editing window and joins it to its handlers, which are wired before the load runs so
 * that they also see the changes it makes.
 */
#include "frame/missionhost.h"

#include "widgets/listwidgets.h"
#include "widgets/missionwindow.h"

namespace plotar {

QWidget* CreateMissionWindow(App& app, FrmMissionEvents& events, Connections& wiring)
{
    wiring += events.wire();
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
    // The lambda holds events by reference, so the popup must not open once events is gone.
    if (AircraftCombo* combo = window->aircraftCombo())
        combo->setStretch([&events](QRect popup, QRect box, QRect screen) {
            return events.cmbMovingType_PopupRect(popup, box, screen);
        });
}

}  // namespace plotar
