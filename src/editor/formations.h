#pragma once
// The Formations page's handlers together: groups, pilots, the path-assignment frame, the name
// dialog's logic and the path preview they share, with the Waypoints page's group view. The
// window that owns them keeps the connections wire() gives.

#include "editor/formationspaths.h"
#include "editor/groups.h"
#include "editor/groupview.h"
#include "editor/newrecord.h"
#include "editor/pathpreview.h"
#include "editor/pilots.h"

#include <functional>

namespace plotar {

class FormationsPage {
public:
    // showPath makes a path current and draws it as the Waypoints page's path choice does,
    // without switching the path buttons; without one the path button is switched.
    explicit FormationsPage(App& app, std::function<void(int path)> showPath = {});
    FormationsPage(const FormationsPage&) = delete;
    FormationsPage& operator=(const FormationsPage&) = delete;

    [[nodiscard]] Connections wire();

    NewRecord names;
    PathPreview preview;
    GroupHandlers groups;
    PilotHandlers pilots;
    PathAssignment paths;
    GroupView groupView;
};

}  // namespace plotar
