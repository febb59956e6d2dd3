#pragma once
// The Edit commands of the frame's menus: deleting the selected waypoint and clearing the
// current path or every path. Cut, Copy and Paste stay disabled and do nothing.

#include "state/app.h"

namespace plotar {

class EditMenus {
public:
    explicit EditMenus(App& app) : app_(app) {}
    EditMenus(const EditMenus&) = delete;
    EditMenus& operator=(const EditMenus&) = delete;

    // Puts the commands on their menu items; the connections must not outlive this object.
    [[nodiscard]] Connections wire();

    // Unlike the page's delete button, the waypoint list is not renumbered afterwards.
    void mnuDel_Click();
    void mnuClrPoints_Click();
    void mnuClrMap_Click();

private:
    App& app_;
};

}  // namespace plotar
