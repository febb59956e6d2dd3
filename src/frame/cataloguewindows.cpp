#include "frame/cataloguewindows.h"

#include "frame/aircraftwindow.h"
#include "frame/groundlayoutswindow.h"
#include "frame/missionsbrowser.h"
#include "state/catalogue.h"
#include "state/picturefile.h"
#include "missionfile/summaryscan.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

#include <algorithm>
#include <functional>

namespace plotar {

namespace {

void BringForward(QMdiArea* area, QMdiSubWindow* sub)
{
    sub->showNormal();
    area->setActiveSubWindow(sub);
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

// Brings the window forward when it is open; otherwise makes it, places it in the frame's window
// area where `place` says and loads it.
template <class Window>
void CatalogueWindows::open(QPointer<Window>& window, QPointer<QMdiSubWindow>& sub, QSizeF twips,
                            const std::function<QPoint(const QMdiSubWindow&)>& place)
{
    if (!area_)
        return;
    // A window that has closed but is not deleted yet counts as gone.
    if (sub && !sub->isHidden()) {
        BringForward(area_, sub);
        return;
    }
    window = new Window(app_);
    sub = area_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(window->objectName() + QStringLiteral("Window"));
    sub->setWindowTitle(window->windowTitle());
    // No icon of the toolkit's own in the title bar.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    sub->setWindowIcon(QIcon(blank));
    sub->resize(TwipsToPixels(twips.width()), TwipsToPixels(twips.height()));
    sub->move(place(*sub));
    window->Form_Load();
    sub->show();
    BringForward(area_, sub);
}

void CatalogueWindows::mnuAddAC_Click()
{
    if (RefuseDamagedCatalogue(app_))
        return;
    open(aircraft_, aircraftSub_, QSizeF(9288, 6336), [](const QMdiSubWindow&) { return QPoint(0, 0); });
}

void CatalogueWindows::mnuGULayout_Click()
{
    if (RefuseDamagedCatalogue(app_))
        return;
    // Across the middle of the frame's window area, at its top.
    open(layouts_, layoutsSub_, QSizeF(7336, 6300), [this](const QMdiSubWindow& sub) {
        return QPoint(std::max(0, area_->width() / 2 - sub.width() / 2), TwipsToPixels(1));
    });
}

void CatalogueWindows::mnuMissions_Click()
{
    const bool wasOpen = missionsSub_ && !missionsSub_->isHidden();
    open(missions_, missionsSub_, QSizeF(kMissionsBrowserWidth, kMissionsBrowserHeight),
         [](const QMdiSubWindow&) { return QPoint(0, 0); });
    if (wasOpen || !missionsSub_)
        return;
    // Its size and place are fixed: the frame's top left corner, and nothing to maximise.
    missionsSub_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    missionsSub_->setFixedSize(missionsSub_->size());
    missionsSub_->move(0, 0);
    missionsSub_->show();
}

void CatalogueWindows::mnuMissDetail_Click()
{
    ScanMissionSummaries(app_);
}

void CatalogueWindows::closeAll()
{
    for (CatalogueWindow* window : {static_cast<CatalogueWindow*>(aircraft_), static_cast<CatalogueWindow*>(layouts_),
                                    static_cast<CatalogueWindow*>(missions_)})
        if (window)
            window->unloadForGood();
    delete aircraftSub_;
    delete layoutsSub_;
    delete missionsSub_;
}

}  // namespace plotar
