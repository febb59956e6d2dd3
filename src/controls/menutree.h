#pragma once
// The frame's menu tree, declared once: every item by its name, in the order of the bar, with
// its caption, shortcut, state when the frame is created and help line. The menu model holds
// exactly these items and the frame's menu bar is built from the same table.

#include <QString>

#include <vector>

namespace plotar {

// One item of the menu tree; depth 0 is a menu of the bar.
struct MenuEntry {
    QString name;
    QString caption;
    QString shortcut;
    int depth = 0;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    bool checkable = false;
    QString help;
};

// The whole tree, in order; every separator, hidden item and array element has its place.
const std::vector<MenuEntry>& MenuTree();

}  // namespace plotar
