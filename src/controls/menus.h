#pragma once
// The frame's menu items as model objects, addressed by their names; the frame's menu bar mirrors
// them. The items are those of the declared menu tree, made with the model, so the mission code
// runs without a frame; asking for a name the tree does not declare is a fault.

#include "controls/controls.h"
#include "controls/menutree.h"

#include <map>

namespace plotar {

class MenuItem {
public:
    explicit MenuItem(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }

    const QString& caption() const { return caption_; }
    void setCaption(const QString& c);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool checked() const { return checked_; }
    void setChecked(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    // The line shown in the status line while the item is highlighted.
    const QString& helpText() const { return help_; }
    void setHelpText(const QString& t) { help_ = t; }

    [[nodiscard]] Connection onClick(std::function<void()> h) { return click_.connect(name_ + QStringLiteral(".onClick"), std::move(h)); }
    void userClick() const { click_(); }
    void setViewListener(std::function<void(ModelChange)> listener) { listener_ = std::move(listener); }

private:
    void notify(ModelChange c) const
    {
        if (listener_)
            listener_(c);
    }
    QString name_;
    QString caption_;
    QString help_;
    bool enabled_ = true;
    bool checked_ = false;
    bool visible_ = true;
    Handler<> click_;
    std::function<void(ModelChange)> listener_;
};

class MenuModel {
public:
    // Every item of the menu tree, in its state when the frame is created.
    MenuModel();
    // The declared item of that name. An undeclared name is reported as a fault and gets an item
    // that belongs to no menu, so the caller's change shows nowhere.
    MenuItem& operator()(const QString& name);
    const MenuItem& operator()(const QString& name) const;
    bool has(const QString& name) const { return items_.count(name) != 0; }
    const std::map<QString, std::unique_ptr<MenuItem>>& items() const { return items_; }
    // Gives every item its caption, state and help line from the tree again.
    void applyDesignState();

private:
    std::map<QString, std::unique_ptr<MenuItem>> items_;
    mutable MenuItem undeclared_{QStringLiteral("(undeclared)")};
};

}  // namespace plotar
