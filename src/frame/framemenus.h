#pragma once
// The frame's menu bar, mirrored from the menu model: every item by its name, with its caption,
// shortcut, state and help line. A click on an item runs the model item's handler; the model
// alone decides the item's check mark.

#include "state/app.h"

#include <QMdiArea>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace plotar {

// The help line of an item highlighted with the mouse; the disabled View > Missions Summary also
// says how to make it available.
QString MenuHelpText(const App& app, const QString& name);

class FrameMenus : public QObject {
    Q_OBJECT
public:
    FrameMenus(App& app, QMenuBar* bar, QObject* parent = nullptr);
    ~FrameMenus() override;

    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // The menu of open child windows lists the area's windows.
    void setWindowArea(QMdiArea* area) { area_ = area; }
    // From now on highlighting an item with the mouse shows its help line.
    void attachHelpHook() { helpOn_ = true; }
    bool helpHookAttached() const { return helpOn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mirror(const QString& name, QAction* action);
    void fillWindowsMenu();
    void showHelpFor(QMenu* menu, QAction* hovered);

    App& app_;
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    QPointer<QMdiArea> area_;
    bool helpOn_ = false;
    QAction* lastHelp_ = nullptr;
};

}  // namespace plotar
