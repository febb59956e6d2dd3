#pragma once
// The frame's catalogue windows for moving units and ground layouts and the mission-summary
// browser: each exists once, as a child window of the frame's window area, opened (or brought
// forward) by its View command; the browser also by the summary scan, and Tools > Missions
// Summary runs that scan.

#include "controls/handler.h"
#include "state/app.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSizeF>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace plotar {

class FrmAircraft;
class FrmGrndNames;
class FrmtblMissions;

class CatalogueWindows : public QObject {
    Q_OBJECT
public:
    CatalogueWindows(App& app, QMdiArea* area, QObject* parent = nullptr);
    ~CatalogueWindows() override;

    // Puts View > Aircrafts, View > Ground Layouts, View > Missions Summary and Tools > Missions
    // Summary on their items; the connections must not outlive this object.
    [[nodiscard]] Connections wire();
    void mnuAddAC_Click();
    void mnuGULayout_Click();
    void mnuMissions_Click();
    void mnuMissDetail_Click();

    FrmAircraft* aircraft() const;
    FrmGrndNames* groundLayouts() const;
    QMdiSubWindow* aircraftWindow() const { return aircraftSub_; }
    QMdiSubWindow* groundLayoutsWindow() const { return layoutsSub_; }
    FrmtblMissions* missions() const;
    QMdiSubWindow* missionsWindow() const { return missionsSub_; }

    // At shut-down, before the catalogue closes: the catalogue windows write a pending row and
    // go, also when that fails; the browser goes too.
    void closeAll();

private:
    template <class Window>
    void open(QPointer<Window>& window, QPointer<QMdiSubWindow>& sub, QSizeF twips,
              const std::function<QPoint(const QMdiSubWindow&)>& place);

    App& app_;
    QPointer<QMdiArea> area_;
    QPointer<FrmAircraft> aircraft_;
    QPointer<FrmGrndNames> layouts_;
    QPointer<QMdiSubWindow> aircraftSub_;
    QPointer<QMdiSubWindow> layoutsSub_;
    QPointer<FrmtblMissions> missions_;
    QPointer<QMdiSubWindow> missionsSub_;
};

}  // namespace plotar
