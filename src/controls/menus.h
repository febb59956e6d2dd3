#pragma once
// The frame's menu items as model objects, addressed by their names; the frame's menu bar mirrors
// them. Items exist as soon as code names them, so the mission code runs without a frame.

#include "controls/controls.h"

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
    // The item of that name, made on first use.
    MenuItem& operator()(const QString& name);
    bool has(const QString& name) const { return items_.count(name) != 0; }
    const std::map<QString, std::unique_ptr<MenuItem>>& items() const { return items_; }

private:
    std::map<QString, std::unique_ptr<MenuItem>> items_;
};

}  // namespace plotar
