#pragma once
// Plotar on the demo installation, as the screenshot tools start it: the ports in their window
// forms, the stand-in game folder, and a settings folder of its own that is dropped at the end,
// so nothing of the user's is read or stored.

#include "frame/startup.h"
#include "frame/statusline.h"
#include "maps/mapservices.h"
#include "state/hostinfo.h"
#include "widgets/qtports.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace plotar::tools {

struct DemoRun {
    DemoRun(const QString& demoFolder, int splashDelayMs)
    {
        const QString demo = QDir(demoFolder).absolutePath();
        QDir::setCurrent(demo);
        app.ports.messages = std::make_shared<QtMessagePort>();
        app.ports.status = std::make_shared<QtStatusPort>();
        app.ports.sound = std::make_shared<QtSoundPort>();
        qputenv(kGameDirVariable, QDir(demo).filePath(QStringLiteral("game")).toLocal8Bit());
        app.ports.host = std::make_shared<SystemHost>();
        InstallMapServices(app);
        StartupOptions options;
        options.splashDelayMs = splashDelayMs;
        startup = std::make_unique<PlotarStartup>(
            app, std::make_unique<QSettings>(settingsDir.filePath(QStringLiteral("Plotar.ini")), QSettings::IniFormat),
            options);
    }

    App app;
    QTemporaryDir settingsDir;
    std::unique_ptr<PlotarStartup> startup;
};

}  // namespace plotar::tools
