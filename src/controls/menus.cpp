#include "controls/menus.h"

namespace plotar {

void MenuItem::setCaption(const QString& c)
{
    if (caption_ == c)
        return;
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

MenuItem& MenuModel::operator()(const QString& name)
{
    auto& slot = items_[name];
    if (!slot)
        slot = std::make_unique<MenuItem>(name);
    return *slot;
}

}  // namespace plotar
