#include "frame/mdiplotar.h"

#include "editor/folderfile.h"
#include "frame/about.h"
#include "frame/cataloguewindows.h"
#include "frame/filemenu.h"
#include "frame/framemenus.h"
#include "frame/guoffsets.h"
#include "frame/missionhost.h"
#include "frame/namedialog.h"
#include "frame/toolsmenus.h"
#include "frame/startuprules.h"
#include "frame/statusline.h"
#include "state/picturefile.h"
#include "state/filedialogs.h"
#include "missionfile/openmission.h"
#include "state/sound.h"
#include "state/tooltips.h"
#include "state/catalogue.h"
#include "state/mission.h"
#include "state/numbers.h"
#include "state/services.h"
#include "state/settings.h"
#include "state/status.h"
#include "widgets/qtports.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


namespace plotar {

namespace {


void applyToolTips(App& app, bool on)
{
    if (on)
        SetToolTips(app);
    else
        ClearToolTips(app);
}

// The editing window stays open until the program ends; its sub-window has no close of its own.
class KeepOpen : public QObject {
public:
    KeepOpen(const bool& shutDown, QObject* parent) : QObject(parent), shutDown_(shutDown) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && !shutDown_) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const bool& shutDown_;
};

}  // namespace

MDIPlotar::MDIPlotar(App& app, QSettings& settings, QString commandLine, QWidget* parent)
    : QMainWindow(parent), app_(app), settings_(settings), commandLine_(std::move(commandLine)), events_(app),
      edit_(app), tools_(app), waypoints_(app), runways_(app),
      formations_(app, [this](int path) { waypoints_.optColor_Click(path); }), groundUnits_(app),
      layoutEditor_(app, groundUnits_)
{
    setObjectName(QStringLiteral("MDIPlotar"));
    setWindowTitle(QStringLiteral("Plotar"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    status_ = new StatusLine(central);
    status_->setFixedHeight(std::max(TwipsToPixels(252), status_->sizeHint().height()));
    layout->addWidget(mdi_, 1);
    layout->addWidget(status_);
    setCentralWidget(central);

    app_.menus.applyDesignState();
    menus_ = new FrameMenus(app_, menuBar(), this);
    menus_->setWindowArea(mdi_);
    menuWiring_ += app_.menus(QStringLiteral("mnuExit")).onClick([this] { mnuExit_Click(); });
    menuWiring_ += edit_.wire();
    edit_.setEditingWindowActive([this] { return missionSub_ && mdi_->currentSubWindow() == missionSub_; });
    menuWiring_ += tools_.wire();
    menuWiring_ += app_.menus(QStringLiteral("mnuAbout")).onClick([this] { ShowAboutWindow(app_, this); });
    // View > Stationary Types ticks the layout editor's box, which opens the list.
    menuWiring_ += app_.menus(QStringLiteral("mnuStationary")).onClick([this] { app_.frm.chkStationary.setValue(1); });
    catalogues_ = new CatalogueWindows(app_, mdi_, this);
    menuWiring_ += catalogues_->wire();
    menuWiring_ += WireFileMenus(app_);
    static const char* const pages[] = {"mnuSummary", "mnuFormations", "mnuGroundUnits", "mnuWaypoints"};
    for (int page = 0; page < 4; ++page) {
        menuWiring_ += app_.menus(QLatin1String(pages[page])).onClick([this, page] {
            app_.frm.SSTab1.setTab(page);
            ShowTab(app_, page);
        });
    }

    if (auto port = std::dynamic_pointer_cast<QtStatusPort>(app_.ports.status))
        port->attach(status_);
    // Input boxes are placed against the frame.
    if (auto port = std::dynamic_pointer_cast<QtMessagePort>(app_.ports.messages))
        port->setFrame(this);
    app_.services.SetFrameCaption = [this](const QString& caption) { setWindowTitle(caption); };
    app_.services.SetBusyPointer = [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    // The unit-offsets window redraws the layout through the editing window's DrawGU.
    guOffsets_ = new GUOffsetsHost(app_, settings_, this, [this] { layoutEditor_.DrawGU(); });

    // When the desktop session ends, the close that follows asks nothing.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { pendingUnloadMode_ = kUnloadSessionEnd; });
}

MDIPlotar::~MDIPlotar()
{
    if (catalogues_)
        catalogues_->closeAll();
    // The windows go first, while the handlers they call still exist.
    delete guOffsets_;
    guOffsets_ = nullptr;
    delete missionSub_;
    delete nameDialog_;
    missionWiring_.clear();
    pageWiring_.clear();
    // The menu model outlives the frame: its items must not call into a window that is gone.
    menuWiring_.clear();
    delete menus_;
    menus_ = nullptr;
    if (auto port = std::dynamic_pointer_cast<QtStatusPort>(app_.ports.status))
        port->attach(nullptr);
    app_.services.SetFrameCaption = nullptr;
    app_.services.SetBusyPointer = nullptr;
}

bool MDIPlotar::MDIForm_Load()
{
    auto& v = app_.vars;
    auto& g = app_.gates;
    auto& f = app_.frm;

    g.gEventsOn = false;
    LoadRecentFiles(app_, settings_);

    if (!openCatalogue()) {
        RestoreDecimalSeparator(app_);
        return false;
    }

    v.gACListScale = StartListScale(v.gACListScale);
    SetACListMenus(app_);

    switch (CheckMissionTable(app_)) {
    case MissionTableCheck::HasRows: app_.menus(QStringLiteral("mnuMissions")).setEnabled(true); break;
    case MissionTableCheck::Empty: app_.menus(QStringLiteral("mnuMissions")).setEnabled(false); break;
    case MissionTableCheck::Failed:
        // Reported already; without that table the program cannot run.
        CloseDatabase(app_);
        RestoreDecimalSeparator(app_);
        return false;
    }

    move(TwipsToPixels(v.gMDILeft), TwipsToPixels(v.gMDITop));
    resize(width(), TwipsToPixels(kFrameHeight));

    g.gMapReady = true;
    LoadMainWindow();

    applyToolTips(app_, v.gToolTipsOn);
    SetDistanceUnits(app_);
    app_.menus(QStringLiteral("mnuTooltips")).setChecked(v.gToolTipsOn);
    v.gSoundOn = !v.gSoundOn;
    tools_.mnuSndOn_Click();
    app_.menus(QStringLiteral("mnuAutoUpdate")).setChecked(v.gAutoUpdate);

    f.SSTab1.setTab(StartPage(v.gLastTab));
    SetMissionDefaults(app_);
    ShowTab(app_, f.SSTab1.tab());
    v.gCurTab = SaturatingCast<std::uint8_t>(f.SSTab1.tab());

    // What start-up could not do is told now: showing the page has cleared the status line.
    QStringList warnings;
    if (app_.db.readOnly())
        warnings << (app_.db.damaged() ? DamagedCatalogueWarning() : ReadOnlyCatalogueWarning());
    if (!events_.unreadableTables().isEmpty())
        warnings << UnreadableTablesWarning(events_.unreadableTables());
    if (v.gCFSFolder.isEmpty()) {
        // No game folder was located: the effects stay silent, without a warning about them.
        int volume = 90;
        SetSoundVolume(app_, volume);
    } else {
        LoadSoundEffects(app_, &warnings);
    }
    ShowWarnings(app_, warnings);

    g.gUIReady = true;
    g.gEventsOn = true;
    menus_->attachHelpHook();

    // Without a game folder there is nothing to make current; its paths stay unresolved.
    if (!v.gCFSFolder.isEmpty() && QFileInfo(v.gCFSFolder).isDir())
        QDir::setCurrent(v.gCFSFolder);

    OpenMissionFromPath(app_, commandLine_);
    emit loaded();
    return true;
}

bool MDIPlotar::openCatalogue()
{
    auto& v = app_.vars;
    for (;;) {
        // A missing file goes straight to the question; a file that is there but cannot be used,
        // or a folder in its place, has been explained by the open before the question comes.
        const CatalogueOpen result
            = QFileInfo::exists(v.gDBPath) ? OpenDatabase(app_, v.gDBPath) : CatalogueOpen::Missing;
        if (result == CatalogueOpen::Opened)
            return true;
        if (result == CatalogueOpen::NoMissionTable) {
            CloseDatabase(app_);
            return false;
        }
        const QString folder = LocateFolder(
            app_, QStringLiteral("Unable to locate <CFS Missions.mdb>\nDo you want to try and locate it yourself?"),
            QStringLiteral("Unable to locate <CFS Missions.mdb>"), QStringLiteral("(*.mdb)|*.mdb"));
        if (folder.isEmpty())
            return false;
        // The catalogue's own name in that folder, whatever file was picked there.
        v.gDBPath = FileInFolder(folder, QStringLiteral("CFS Missions.mdb"));
    }
}

void MDIPlotar::LoadMainWindow()
{
    if (!missionSub_) {
        // The pages' handlers are on their controls before the window's load resets the mission.
        pageWiring_ = waypoints_.wire();
        pageWiring_ += runways_.wire();
        pageWiring_ += formations_.wire();
        pageWiring_ += groundUnits_.wire();
        pageWiring_ += layoutEditor_.wire();
        missionWindow_ = CreateMissionWindow(app_, events_, missionWiring_);
        nameDialog_ = new frmNewRecord(formations_.names, app_, this);
        missionSub_ = mdi_->addSubWindow(missionWindow_, Qt::SubWindow | Qt::CustomizeWindowHint
                                                            | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
        missionSub_->setObjectName(QStringLiteral("FrmMission"));
        missionSub_->setWindowTitle(app_.frm.caption);
        missionSub_->installEventFilter(new KeepOpen(shutDown_, missionSub_));
        wireMissionWindow();
    }
    missionSub_->move(0, 0);
    missionSub_->resize(TwipsToPixels(kEditingWindowWidth), TwipsToPixels(kEditingWindowHeight));
    // The window keeps its own size: its controls lie at fixed places.
    missionSub_->adjustSize();
    missionSub_->setFixedSize(missionSub_->sizeHint());
    fitToEditingWindow();
    keepOnScreen();
    show();
    missionSub_->showNormal();
}

void MDIPlotar::wireMissionWindow()
{
    ConnectMissionWindow(missionWindow_, events_, app_);
}

void MDIPlotar::fitToEditingWindow()
{
    mdi_->setMinimumSize(missionSub_->size());
    const QSize least = minimumSizeHint();
    resize(std::max(width(), least.width()), std::max(height(), least.height()));
}

void MDIPlotar::keepOnScreen()
{
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            screens << s->availableGeometry();
    const QRect outer(pos(), frameGeometry().size().expandedTo(size()));
    const QPoint placed = PlaceOnScreen(outer, screens);
    if (placed != pos())
        move(placed);
}

void MDIPlotar::mnuExit_Click()
{
    pendingUnloadMode_ = kUnloadProgram;
    close();
}

QPointF MDIPlotar::positionTwips() const
{
    return QPointF(pos()) * kTwipsPerPixel;
}

bool MDIPlotar::MDIForm_QueryUnload(int unloadMode)
{
    if (shutDown_)
        return false;
    if (ConfirmExit(app_, unloadMode))
        return true;
    auto& v = app_.vars;
    v.gAircraftChanged = false;
    if (v.gNameDlgOpen && app_.services.UnloadNameDialog)
        app_.services.UnloadNameDialog();
    if (v.gGUOffsetsOpen && app_.services.UnloadGUOffsets)
        app_.services.UnloadGUOffsets();
    // The catalogue windows let go of the catalogue before it closes.
    catalogues_->closeAll();
    if (!SaveSettings(app_, settings_, positionTwips()))
        app_.ports.messages->tell(QStringLiteral("The settings could not be saved to\n")
                                      + QDir::toNativeSeparators(settings_.fileName()),
                                  QStringLiteral("Plotar"), MsgIcon::Exclamation);
    CloseDatabase(app_);
    shutDown_ = true;
    return false;
}

void MDIPlotar::closeEvent(QCloseEvent* event)
{
    const int mode = pendingUnloadMode_;
    pendingUnloadMode_ = kUnloadWindowClose;
    if (MDIForm_QueryUnload(mode)) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace plotar
