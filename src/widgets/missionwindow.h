#pragma once
// The mission editing window: the four pages of SSTab1 in a QTabWidget, with a view bound to
// every control of the controls model at the place the model gives it. The model's positions are
// twips (15 to a pixel); the controls of a page are placed in the coordinates of the whole page
// control, so that code moving a control between pages and the window agree. The frames shared
// between pages and the Waypoints map lie over the QTabWidget, shown and moved by the model.

#include "state/app.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QTabWidget;

namespace plotar {

class AircraftCombo;
class ControlBinder;
class TimerDriver;
namespace layout {
class Builder;
}

class MissionWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthPixels = 626;   // 9384 twips
    static constexpr int kHeightPixels = 443;  // 6648 twips

    // The App must outlive the window.
    explicit MissionWindow(App& app, QWidget* parent = nullptr);
    ~MissionWindow() override;

    App& app() const { return app_; }
    QTabWidget* tabs() const { return tabs_; }
    QWidget* page(int index) const;
    // The widget of a control or fixed label by its name ("cmbMovingType", "chkWP(3)",
    // "OptFamily(0)", "Label12"), or nullptr.
    QWidget* widgetFor(const QString& name) const;
    QWidget* widgetFor(const Control& control) const { return widgetFor(control.name()); }
    // The aircraft box, whose list stretch the editor installs.
    AircraftCombo* aircraftCombo() const { return aircraftCombo_; }
    TimerDriver* colourTimer() const { return colourTimer_; }
    TimerDriver* statusTimer() const { return statusTimer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class layout::Builder;
    void bindTabs();
    void userChoseTab(int page, bool byMouse);
    void pageShown();
    void placePageControls();
    void watchSharedMap();
    void watchFocusRequests();
    // Puts the keyboard focus on the page shown when it lies on a hidden control or nowhere.
    void focusShownPage();
    int currentPage() const;

    App& app_;
    QTabWidget* tabs_ = nullptr;
    std::array<QWidget*, 4> pages_{};
    QHash<QString, QWidget*> widgets_;
    std::vector<ControlBinder*> pageControls_;  // placed in the page control's coordinates
    std::vector<std::pair<QWidget*, QRect>> pageCaptions_;  // fixed captions on a page, likewise
    std::vector<ControlBinder*> shared_;        // over the pages
    AircraftCombo* aircraftCombo_ = nullptr;
    TimerDriver* colourTimer_ = nullptr;
    TimerDriver* statusTimer_ = nullptr;
    // The Waypoints map brought over another page by code (the path previews).
    bool mapOverPage_ = false;
};

}  // namespace plotar
