/*
 * Keeps the state of the menu items and finds items by name. The setters here notify the view
 * listener only when a value really changes, and the model fills and resets its items from the
 * declared menu tree.
 */
#include "controls/menus.h"

#include <utility>

namespace plotar {

void MenuItem::setCaption(const QString& c)
{
    if (caption_ == c)
        return;
    // Stored before notify, so a listener that reads the item back sees the new caption.
    caption_ = c;
    notify(ModelChange::Caption);
}

void MenuItem::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    notify(ModelChange::Enabled);
}

void MenuItem::setChecked(bool on)
{
    if (checked_ == on)
        return;
    checked_ = on;
    notify(ModelChange::Value);
}

void MenuItem::setVisible(bool on)
{
    if (visible_ == on)
        return;
    visible_ = on;
    notify(ModelChange::Shown);
}

MenuModel::MenuModel()
{
    for (const MenuEntry& e : MenuTree())
        items_.emplace(e.name, std::make_unique<MenuItem>(e.name));
    applyDesignState();
}

void MenuModel::applyDesignState()
{
    for (const MenuEntry& e : MenuTree()) {
        // at() throws for a missing name, so the constructor fills the map first.
        MenuItem& m = *items_.at(e.name);
        m.setCaption(e.caption);
        m.setEnabled(e.enabled);
        m.setChecked(e.checked);
        m.setVisible(e.visible);
        m.setHelpText(e.help);
    }
}

MenuItem& MenuModel::operator()(const QString& name)
{
    // The map owns non-const items and undeclared_ is mutable, so casting const away is valid
    // here.
    return const_cast<MenuItem&>(std::as_const(*this)(name));
}

const MenuItem& MenuModel::operator()(const QString& name) const
{
    const auto it = items_.find(name);
    if (it != items_.end())
        return *it->second;
    ReportModelFault(QStringLiteral("no menu item named %1 is declared").arg(name));
    return undeclared_;
}

}  // namespace plotar
