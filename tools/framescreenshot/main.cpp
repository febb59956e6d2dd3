// framescreenshot <demo folder> <output folder> [page]: starts Plotar on the demo installation
// with a fresh settings folder, saves the start-up window as splash.png and the frame, once its
// load is complete, as frame.png (with the page given shown, when one is), then ends without
// storing anything.

#include "../demorun.h"
#include "frame/mdiplotar.h"
#include "state/services.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3) {
        std::fprintf(stderr, "usage: framescreenshot <demo folder> <output folder> [page]\n");
        return 2;
    }
    const QDir out(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
    const int page = argc > 3 ? std::atoi(argv[3]) : -1;
    QDir().mkpath(out.path());
    // The picture is taken before the frame opens.
    plotar::tools::DemoRun run(QString::fromLocal8Bit(argv[1]), 60000);
    plotar::App& app = run.app;
    plotar::PlotarStartup& startup = *run.startup;
    if (!startup.start()) {
        std::fprintf(stderr, "the start-up window ended the program\n");
        return 1;
    }
    QApplication::processEvents();
    startup.splash()->grab().save(out.filePath(QStringLiteral("splash.png")));

    startup.splash()->picSplash_Click();
    plotar::MDIPlotar* frame = startup.frame();
    if (!frame) {
        std::fprintf(stderr, "the frame did not open\n");
        return 1;
    }
    if (page >= 0 && page <= 3) {
        app.frm.SSTab1.setTab(page);
        plotar::ShowTab(app, page);
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    frame->grab().save(out.filePath(QStringLiteral("frame.png")));
    std::printf("%s\n", qPrintable(out.filePath(QStringLiteral("frame.png"))));
    return 0;
}
