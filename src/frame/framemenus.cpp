#include "frame/framemenus.h"

#include "state/status.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace plotar {

namespace {

// Whether the entry after this one lies below it, which makes it a menu of its own.
bool hasChildren(const std::vector<MenuEntry>& tree, std::size_t i)
{
    return i + 1 < tree.size() && tree[i + 1].depth > tree[i].depth;
}

}  // namespace

// The first entry with the name decides; a name not in the tree gives an empty text, which
// showHelpFor takes as nothing to show.
QString MenuHelpText(const App& app, const QString& name)
{
    for (const MenuEntry& e : MenuTree()) {
        if (e.name != name)
            continue;
        QString text = e.help;
        if (name == QLatin1String("mnuMissions") && !app.menus(name).enabled())
            text += QStringLiteral(" Select the [Tool/Missions Summary] Menu Option first to make this option available.");
        return text;
    }
    return {};
}

FrameMenus::FrameMenus(App& app, QMenuBar* bar, QObject* parent) : QObject(parent), app_(app)
{
    const auto& tree = MenuTree();
    std::vector<QMenu*> open;  // the menu at each depth above the current entry
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const MenuEntry& e = tree[i];
        open.resize(std::size_t(e.depth));
        QAction* action = nullptr;
        if (e.depth == 0 || hasChildren(tree, i) || e.name == QLatin1String("mnuWindows")) {
            QMenu* m = e.depth == 0 ? bar->addMenu(e.caption) : open.back()->addMenu(e.caption);
            m->setObjectName(e.name);
            m->installEventFilter(this);
            // Opening a menu is a menu selection too: it empties the line, a warning included.
            connect(m, &QMenu::aboutToShow, this, [this] {
                lastHelp_ = nullptr;
                if (helpOn_)
                    ShowStatus(app_, QString(), kButtonText);
            });
            connect(m, &QMenu::aboutToHide, this, [this] {
                lastHelp_ = nullptr;
                if (helpOn_)
                    ShowStatus(app_, QString(), kButtonText);
            });
            menus_[e.name] = m;
            open.push_back(m);
            action = m->menuAction();
            if (e.name == QLatin1String("mnuWindows"))
                connect(m, &QMenu::aboutToShow, this, &FrameMenus::fillWindowsMenu);
        } else if (e.caption == QLatin1String("-")) {
            action = open.back()->addSeparator();
        } else {
            action = open.back()->addAction(e.caption);
            if (!e.shortcut.isEmpty())
                action->setShortcut(QKeySequence(e.shortcut));
            action->setCheckable(e.checkable);
            const QString name = e.name;
            connect(action, &QAction::triggered, this, [this, name, action] {
                // The model decides the check mark, not Qt's own toggle.
                MenuItem& m = app_.menus(name);
                action->setChecked(m.checked());
                m.userClick();
            });
        }
        action->setObjectName(e.name);
        actions_[e.name] = action;
        mirror(e.name, action);
    }
}

FrameMenus::~FrameMenus()
{
    for (const auto& [name, action] : actions_)
        app_.menus(name).setViewListener(nullptr);
}

QAction* FrameMenus::action(const QString& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* FrameMenus::menu(const QString& name) const
{
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// Copies the model item's state to the action once, then again on each change the item reports.
// The listener holds a plain pointer to the action and a reference to the item, so it must be
// removed before either goes.
void FrameMenus::mirror(const QString& name, QAction* action)
{
    MenuItem& m = app_.menus(name);
    auto apply = [action, &m](ModelChange c) {
        switch (c) {
        case ModelChange::Caption:
            if (!action->isSeparator())
                action->setText(m.caption());
            break;
        case ModelChange::Enabled: action->setEnabled(m.enabled()); break;
        case ModelChange::Value:
            if (action->isCheckable())
                action->setChecked(m.checked());
            break;
        case ModelChange::Shown: action->setVisible(m.visible()); break;
        default: break;
        }
    };
    for (ModelChange c : {ModelChange::Caption, ModelChange::Enabled, ModelChange::Value, ModelChange::Shown})
        apply(c);
    m.setViewListener(apply);
}

void FrameMenus::fillWindowsMenu()
{
    QMenu* m = menu(QStringLiteral("mnuWindows"));
    if (!m)
        return;
    // Clearing deletes the actions made at the last opening, so the list is rebuilt and not added
    // to.
    m->clear();
    if (!area_)
        return;
    const auto windows = area_->subWindowList();
    for (QMdiSubWindow* w : windows) {
        QAction* a = m->addAction(w->windowTitle());
        a->setCheckable(true);
        a->setChecked(w == area_->activeSubWindow());
        // With the window as context, the connection ends when that window is destroyed; area_ is
        // checked because it turns null with its area.
        connect(a, &QAction::triggered, w, [this, w] {
            if (area_)
                area_->setActiveSubWindow(w);
        });
    }
}

void FrameMenus::showHelpFor(QMenu*, QAction* hovered)
{
    // Mouse moves within one item arrive many times; only a change of item touches the status
    // line.
    if (hovered == lastHelp_)
        return;
    lastHelp_ = hovered;
    // Emptied first, so that a separator, a submenu or an item without help does not keep the
    // previous item's text.
    ShowStatus(app_, QString(), kButtonText);
    if (!hovered || hovered->isSeparator() || hovered->menu())
        return;
    const QString text = MenuHelpText(app_, hovered->objectName());
    if (!text.isEmpty())
        ShowStatus(app_, text, kRed);
}

bool FrameMenus::eventFilter(QObject* watched, QEvent* event)
{
    auto* m = qobject_cast<QMenu*>(watched);
    if (m && helpOn_) {
        if (event->type() == QEvent::MouseMove) {
            const auto* me = static_cast<QMouseEvent*>(event);
            showHelpFor(m, m->actionAt(me->position().toPoint()));
        } else if (event->type() == QEvent::KeyPress) {
            // Moving through the menus with the keyboard shows no help, only an empty line.
            lastHelp_ = nullptr;
            ShowStatus(app_, QString(), kButtonText);
        }
    }
    // The event is only observed, so the menu still handles it as usual.
    return QObject::eventFilter(watched, event);
}

}  // namespace plotar
