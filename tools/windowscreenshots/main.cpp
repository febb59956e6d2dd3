// windowscreenshots <demo folder> <output folder>: starts Plotar on the demo installation with a
// fresh settings folder, and once the frame's load is complete saves the message window over the
// frame as message.png, the about window as about.png and the screen while it shows as
// about-screen.png, then ends without storing anything.

#include "../demorun.h"
#include "frame/about.h"
#include "frame/mdiplotar.h"
#include "frame/messagewindow.h"
#include "state/status.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

// The screen as the windows on it stand: the offscreen platform keeps no picture of its own.
QImage Screen(const QList<QWidget*>& windows)
{
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(QColor(58, 110, 165));
    QPainter p(&image);
    for (QWidget* w : windows)
        if (w && w->isVisible())
            p.drawPixmap(w->frameGeometry().topLeft() - area.topLeft(), w->grab());
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3) {
        std::fprintf(stderr, "usage: windowscreenshots <demo folder> <output folder>\n");
        return 2;
    }
    const QDir out(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
    QDir().mkpath(out.path());
    plotar::tools::DemoRun run(QString::fromLocal8Bit(argv[1]), 0);
    plotar::App& app = run.app;
    plotar::PlotarStartup& startup = *run.startup;
    app.ports.messageScreen = std::make_shared<plotar::QtMessageScreenPort>(
        [&startup]() -> QWidget* { return startup.frame(); });
    if (!startup.start()) {
        std::fprintf(stderr, "the start-up window ended the program\n");
        return 1;
    }
    startup.splash()->picSplash_Click();
    plotar::MDIPlotar* frame = startup.frame();
    if (!frame) {
        std::fprintf(stderr, "the frame did not open\n");
        return 1;
    }
    frame->move(40, 30);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    plotar::ShowMessageScreen(app, QStringLiteral("Loading Mission Details"));
    auto* port = static_cast<plotar::QtMessageScreenPort*>(app.ports.messageScreen.get());
    Screen({frame, port->window()}).save(out.filePath(QStringLiteral("message.png")));
    plotar::HideMessageScreen(app);

    QTimer::singleShot(0, qApp, [&] {
        auto* about = qobject_cast<plotar::frmAbout*>(QApplication::activeModalWidget());
        if (!about) {
            std::fprintf(stderr, "the about window did not show\n");
            return;
        }
        QApplication::processEvents();
        about->grab().save(out.filePath(QStringLiteral("about.png")));
        Screen({frame, about}).save(out.filePath(QStringLiteral("about-screen.png")));
        about->picOK_Click();
    });
    plotar::ShowAboutWindow(app, frame);
    Screen({frame}).save(out.filePath(QStringLiteral("after-about.png")));
    std::printf("%s\n", qPrintable(out.path()));
    return 0;
}
