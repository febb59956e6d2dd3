#include "frame/cataloguewindows.h"

#include "frame/aircraftwindow.h"
#include "frame/groundlayoutswindow.h"
#include "frame/missionsbrowser.h"
#include "frame/startuprules.h"
#include "missionfile/summaryscan.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>
#include <functional>

namespace plotar {

namespace {

int Pixels(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

void BringForward(QMdiArea* area, QMdiSubWindow* sub)
{
    sub->showNormal();
    area->setActiveSubWindow(sub);
}

// Brings a window forward when it is open; one that has closed but is not deleted yet counts as
// gone.
bool RaiseOpen(QMdiArea* area, QMdiSubWindow* sub)
{
    if (!sub || sub->isHidden())
        return false;
    BringForward(area, sub);
    return true;
}

void ShowLoaded(QMdiArea* area, QMdiSubWindow* sub, const std::function<void()>& load)
{
    load();
    sub->show();
    BringForward(area, sub);
}

}  // namespace

CatalogueWindows::CatalogueWindows(App& app, QMdiArea* area, QObject* parent)
    : QObject(parent), app_(app), area_(area)
{
    // The scan shows the browser when it has read the folder.
    app_.services.ShowMissionsWindow = [this] { mnuMissions_Click(); };
}

CatalogueWindows::~CatalogueWindows()
{
    app_.services.ShowMissionsWindow = nullptr;
}

FrmAircraft* CatalogueWindows::aircraft() const
{
    return aircraft_;
}

FrmGrndNames* CatalogueWindows::groundLayouts() const
{
    return layouts_;
}

FrmtblMissions* CatalogueWindows::missions() const
{
    return missions_;
}

Connections CatalogueWindows::wire()
{
    Connections c;
    c += app_.menus(QStringLiteral("mnuAddAC")).onClick([this] { mnuAddAC_Click(); });
    c += app_.menus(QStringLiteral("mnuGULayout")).onClick([this] { mnuGULayout_Click(); });
    c += app_.menus(QStringLiteral("mnuMissions")).onClick([this] { mnuMissions_Click(); });
    c += app_.menus(QStringLiteral("mnuMissDetail")).onClick([this] { mnuMissDetail_Click(); });
    return c;
}

QMdiSubWindow* CatalogueWindows::addWindow(QWidget* window, double widthTwips, double heightTwips)
{
    QMdiSubWindow* sub = area_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(window->objectName() + QStringLiteral("Window"));
    sub->setWindowTitle(window->windowTitle());
    sub->resize(Pixels(widthTwips), Pixels(heightTwips));
    return sub;
}

void CatalogueWindows::mnuAddAC_Click()
{
    if (!area_ || RaiseOpen(area_, aircraftSub_))
        return;
    aircraft_ = new FrmAircraft(app_);
    aircraftSub_ = addWindow(aircraft_, 9288, 6336);
    aircraftSub_->move(0, 0);
    ShowLoaded(area_, aircraftSub_, [this] { aircraft_->Form_Load(); });
}

void CatalogueWindows::mnuGULayout_Click()
{
    if (!area_ || RaiseOpen(area_, layoutsSub_))
        return;
    layouts_ = new FrmGrndNames(app_);
    layoutsSub_ = addWindow(layouts_, 7336, 6300);
    // Across the middle of the frame's window area, at its top.
    layoutsSub_->move(std::max(0, area_->width() / 2 - layoutsSub_->width() / 2), Pixels(1));
    ShowLoaded(area_, layoutsSub_, [this] { layouts_->Form_Load(); });
}

void CatalogueWindows::mnuMissions_Click()
{
    if (!area_ || RaiseOpen(area_, missionsSub_))
        return;
    missions_ = new FrmtblMissions(app_);
    missionsSub_ = addWindow(missions_, kMissionsBrowserWidth, kMissionsBrowserHeight);
    // Its size and place are fixed: the frame's top left corner, and nothing to maximise.
    missionsSub_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    missionsSub_->setFixedSize(missionsSub_->size());
    missionsSub_->move(0, 0);
    ShowLoaded(area_, missionsSub_, [this] { missions_->Form_Load(); });
}

void CatalogueWindows::mnuMissDetail_Click()
{
    ScanMissionSummaries(app_);
}

void CatalogueWindows::closeAll()
{
    if (aircraft_) {
        aircraft_->setClosingForGood();
        aircraft_->Form_Unload();
    }
    if (layouts_) {
        layouts_->setClosingForGood();
        layouts_->Form_Unload();
    }
    if (missions_)
        missions_->Form_Unload();
    delete aircraftSub_;
    delete layoutsSub_;
    delete missionsSub_;
}

}  // namespace plotar
