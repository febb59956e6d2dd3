#include "frame/startup.h"

#include "frame/instancechannel.h"
#include "frame/mdiplotar.h"
#include "state/filedialogs.h"
#include "state/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace plotar {

namespace {

// Ends a measured start once the frame's load is complete and the editing window has painted.
// It watches the whole application from before the load, because the window is made during the
// load and an open from the command line paints it while its status is shown. The end is
// queued, so the paint that brought it, and the rest of that pass over the frame, completes
// first.
class EndAfterFirstPaint : public QObject {
public:
    EndAfterFirstPaint(const MDIPlotar& frame, QObject* parent) : QObject(parent), frame_(frame)
    {
        qApp->installEventFilter(this);
    }

    // Called when the load is done: ends now if the window has painted, or at its first paint.
    void endOnPaint(std::function<void()> end)
    {
        end_ = std::move(end);
        if (painted_)
            finish();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_ && watched == frame_.missionWindow()) {
            painted_ = true;
            if (end_)
                finish();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, std::exchange(end_, nullptr));
    }

    const MDIPlotar& frame_;
    bool painted_ = false;
    std::function<void()> end_;
};

}  // namespace

StartupOptions StartupOptionsFromEnvironment(const QStringList& arguments)
{
    StartupOptions o;
    o.commandLine = arguments.mid(1).join(QLatin1Char(' '));
    // Start-up makes the game folder current: a relative path names the file from the folder the
    // program was started in.
    if (!o.commandLine.isEmpty())
        o.commandLine = QFileInfo(o.commandLine).absoluteFilePath();
    o.instanceBase = InstanceBaseName(qEnvironmentVariable(kSettingsDirVariable));
    if (qEnvironmentVariableIsSet("PLOTAR_STARTUP_BENCH")) {
        o.splashDelayMs = 0;
        o.quitWhenShown = true;
    }
    return o;
}

PlotarStartup::PlotarStartup(App& app, std::unique_ptr<QSettings> settings, StartupOptions options, QObject* parent)
    : QObject(parent), app_(app), settings_(std::move(settings)), options_(std::move(options))
{
    endProgram = [](int code) { QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); }); };
}

PlotarStartup::~PlotarStartup()
{
    frame_.reset();
    splash_.reset();
}

bool PlotarStartup::start()
{
    if (!options_.instanceBase.isEmpty()) {
        server_ = std::make_unique<InstanceServer>();
        server_->openMission = [this] { return app_.vars.gMissionPath; };
        server_->raise = [this] {
            if (frame_) {
                frame_->showNormal();
                frame_->raise();
                frame_->activateWindow();
            }
        };
    }
    SplashOptions so;
    so.commandLine = options_.commandLine;
    so.instanceBase = options_.instanceBase;
    so.delayMs = options_.splashDelayMs;
    splash_ = std::make_unique<frmSplash>(app_, *settings_, so);
    splash_->server = server_.get();
    splash_->openFrame = [this] { openFrame(); };
    if (!splash_->Form_Load())
        return false;
    splash_->show();
    return true;
}

void PlotarStartup::openFrame()
{
    frame_ = std::make_unique<MDIPlotar>(app_, *settings_, options_.commandLine);
    auto* watch = options_.quitWhenShown ? new EndAfterFirstPaint(*frame_, frame_.get()) : nullptr;
    if (!frame_->MDIForm_Load()) {
        delete watch;
        frame_->hide();
        if (endProgram)
            endProgram(1);
        return;
    }
    // The load shows the frame before it chooses the page, and showing the page leaves its
    // widgets' updates and the tab layout posted behind the frame's first paint. Delivered now,
    // they fall into that paint instead of bringing a second one over the whole window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    emit frameLoaded();
    if (!watch)
        return;
    auto end = [this] {
        if (endProgram)
            endProgram(0);
    };
    if (frame_->missionWindow()) {
        watch->endOnPaint(end);
    } else {
        delete watch;
        end();
    }
}

}  // namespace plotar
