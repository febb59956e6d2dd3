#pragma once
// The program's start: the start-up window first, then the frame it opens, with this copy's
// socket for the copies started after it.

#include "frame/splash.h"
#include "state/app.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QSettings;

namespace plotar {

class InstanceServer;
class MDIPlotar;

struct StartupOptions {
    QString commandLine;
    // Empty skips the running-copy check and this copy's socket.
    QString instanceBase;
    int splashDelayMs = 1000;
    // For measuring the start: the program ends, storing nothing, as soon as the frame's load is
    // complete and the editing window has painted for the first time.
    bool quitWhenShown = false;
};

// The options of a run from its environment and command line: the whole command-line text,
// the socket base name of the settings in use, and PLOTAR_STARTUP_BENCH (any value) for a run
// that opens the frame at once and ends when the editing window has first painted.
StartupOptions StartupOptionsFromEnvironment(const QStringList& arguments);

class PlotarStartup : public QObject {
    Q_OBJECT
public:
    PlotarStartup(App& app, std::unique_ptr<QSettings> settings, StartupOptions options, QObject* parent = nullptr);
    ~PlotarStartup() override;

    // Runs the start-up window's load and shows it; false when the program is to end at once.
    bool start();

    frmSplash* splash() const { return splash_.get(); }
    MDIPlotar* frame() const { return frame_.get(); }
    InstanceServer* server() const { return server_.get(); }
    QSettings& settings() const { return *settings_; }

    // How the program ends: with 1 when the frame's load gave up, with 0 after a measured start;
    // by default the event loop ends with that code.
    std::function<void(int code)> endProgram;

signals:
    void frameLoaded();

private:
    void openFrame();

    App& app_;
    std::unique_ptr<QSettings> settings_;
    StartupOptions options_;
    std::unique_ptr<InstanceServer> server_;
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<MDIPlotar> frame_;
};


}  // namespace plotar
