#pragma once
// The Edit commands of the frame's menus: deleting the selected waypoint and clearing the
// current path or every path. Cut, Copy and Paste stay disabled and do nothing.

#include "state/app.h"

#include <functional>

namespace plotar {

class EditMenus {
public:
    explicit EditMenus(App& app) : app_(app) {}
    EditMenus(const EditMenus&) = delete;
    EditMenus& operator=(const EditMenus&) = delete;

    // Puts the commands on their menu items; the connections must not outlive this object.
    [[nodiscard]] Connections wire();
    // Whether the editing window is the frame's active child window; Delete acts only then.
    void setEditingWindowActive(std::function<bool()> active) { editingActive_ = std::move(active); }

    // Unlike the page's delete button, the waypoint list is not renumbered afterwards.
    void mnuDel_Click();
    void mnuClrPoints_Click();
    void mnuClrMap_Click();

private:
    App& app_;
    std::function<bool()> editingActive_;
};

}  // namespace plotar
