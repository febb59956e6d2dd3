/*
 * Builds the Qt application, then one App object whose ports and map services are filled in before
 * a startup object is made from it, the settings store and the command-line options. The startup
 * object supplies the frame that the message screen port asks for, and its start() decides whether
 * the event loop runs at all: on false the process ends at once with exit code 0.
 */
#include "frame/mdiplotar.h"
#include "frame/messagewindow.h"
#include "frame/startup.h"
#include "frame/statusline.h"
#include "maps/mapservices.h"
#include "state/hostinfo.h"
#include "state/settings.h"
#include "widgets/qtports.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // QApplication takes the numeric locale from the environment; every number text here is
    // read and written with ".".
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setOrganizationName(QStringLiteral("Plotar"));
    QCoreApplication::setApplicationName(QStringLiteral("Plotar"));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(plotar::kVersionMajor).arg(plotar::kVersionMinor).arg(plotar::kVersionRevision));

    // Declared before startup, so it is destroyed after it.
    plotar::App app;
    app.ports.messages = std::make_shared<plotar::QtMessagePort>();
    app.ports.files = std::make_shared<plotar::QtFilePort>();
    app.ports.sound = std::make_shared<plotar::QtSoundPort>();
    app.ports.status = std::make_shared<plotar::QtStatusPort>();
    app.ports.host = std::make_shared<plotar::SystemHost>();
    plotar::InstallMapServices(app);

    plotar::PlotarStartup startup(app, plotar::OpenSettingsStore(),
                                  plotar::StartupOptionsFromEnvironment(QCoreApplication::arguments()));
    // The message window centres itself over the frame, once there is one.
    app.ports.messageScreen = std::make_shared<plotar::QtMessageScreenPort>(
        [&startup]() -> QWidget* { return startup.frame(); });
    if (!startup.start())
        return 0;
    return qapp.exec();
}
