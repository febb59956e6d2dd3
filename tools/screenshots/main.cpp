// Saves a picture of each page of the editing window, as a fresh program shows it, and of the
// frames that open later (path assignment, group view, layout editor) with a few sample rows, into
// the folder named on the command line. A picture folder given after it shows its summary and
// map pictures on the pages.

#include "state/app.h"
#include "maps/mapservices.h"
#include "state/services.h"
#include "widgets/missionwindow.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include <cstdio>

using namespace plotar;

namespace {

bool Save(MissionWindow& window, const QDir& dir, const QString& name)
{
    // Lets pending layout and paint events finish, so that the grab shows the changes made just
    // before the call.
    QApplication::processEvents();
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Pages count from 0. The tab control and ShowTab are given the same number, so callers should
// come through here instead of setting one alone.
void ShowPage(App& app, int page)
{
    app.frm.SSTab1.setTab(page);
    ShowTab(app, page);
}

// Touches only the form's controls, not app.vars, so the rows are for show. Rows are appended, so
// it is meant to run once, after the pictures of the fresh pages are saved.
void FillSamples(App& app)
{
    auto& f = app.frm;
    for (const char* name : {"Red Section", "Blue Section", "Yellow Section", "Dornier Raid"})
        f.lstGroupName.addItem(QLatin1String(name));
    f.lstGroupName.setListIndex(0);
    for (const char* name : {"Pilot 1", "Pilot 2", "Pilot 3", "Pilot 4"})
        f.lstPilotName.addItem(QLatin1String(name));
    f.lstPilotName.setSelected(1, true);
    f.cmbMovingType.addItem(QStringLiteral("Spitfire Mk Ia"), 1);
    f.cmbMovingType.setListIndex(0);
    f.lblGroupID.setCaption(QStringLiteral("6000"));
    f.lblGun.setCaption(QStringLiteral("8 x .303 in"));
    for (const char* name : {"Farm", "Village", "Radar station", "Flak battery", "Harbour"})
        f.lstGrnUnits.addItem(QLatin1String(name));
    f.lstGUAdded.addItem(QStringLiteral("01. Farm"));
    f.lstGUAdded.addItem(QStringLiteral("02. Village"));
    for (const char* name : {"Hangar", "Fuel bowser", "Tent", "Bofors gun"})
        f.lstStationary.addItem(QLatin1String(name));
    // Builds six rows that differ in number and minutes: i = 1 gives "001 N51 11.00 W00 07.65" and
    // i = 6 gives "006 N51 16.00 W00 07.65".
    for (int i = 1; i <= 6; ++i)
        f.lstPoints.addItem(QStringLiteral("%1 N51 %2.00 W00 07.65").arg(i, 3, 10, QLatin1Char('0')).arg(10 + i));
    f.lstPointsExtended.hide();
    f.lstPoints.setListIndex(2);
    for (const char* name : {"Biggin Hill", "Hawkinge", "Manston"}) {
        f.cmbStartAtRwy.addItem(QLatin1String(name));
        f.cmbEndAtRwy.addItem(QLatin1String(name));
        f.cmbRunways.addItem(QLatin1String(name));
    }
    f.cmbStartAtRwy.setListIndex(0);
    f.cmbEndAtRwy.setListIndex(1);
    f.txtTitle.setText(QStringLiteral("Channel patrol"));
    f.txtSummary.setText(QStringLiteral("Intercept the raid over the coast."));
    f.mapWayPoints.setForeColour(kRed);
    f.mapWayPoints.line({600, 600}, {3000, 2400});
    f.mapWayPoints.circle({600, 600}, 48);
    // print takes no coordinates, so the position is set first, a little off the circle's centre
    // at 600, 600.
    f.mapWayPoints.setCurrentPos({660, 660});
    f.mapWayPoints.print(QStringLiteral("1"));
}

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which reads the platform as it is built. A value set by the
    // user stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes its own options out of argc here, so the argument count is tested afterwards.
    QApplication qapp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plotar_screenshots <folder> [picture folder]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    // Declared before the window, which is built on it, so that it is also destroyed after the
    // window.
    App app;
    MissionWindow window(app);
    window.show();
    if (argc > 2) {
        // File names are appended directly to this string, as with Summary.bmp below, so the
        // trailing slash is required.
        app.vars.gMapFolder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
        InstallMapServices(app);
        app.frm.picSummaryTab.loadPicture(app.vars.gMapFolder + QStringLiteral("Summary.bmp"));
        for (ComboBox* maps : {&app.frm.cmbSelectMap, &app.frm.cmbGUMap})
            maps->setListIndex(2);
    }
    QApplication::processEvents();
    // The page's origin is mapped into the window's coordinates, the same ones window.grab()
    // captures, so the printed numbers locate the page within the saved pictures.
    const QRect page(window.page(0)->mapTo(&window, QPoint(0, 0)), window.page(0)->size());
    std::printf("page area %d,%d %dx%d\n", page.x(), page.y(), page.width(), page.height());
    bool ok = true;
    // Indexed by page number, so the order must follow the tabs and there must be a name for each
    // of the four pages.
    const QStringList names{QStringLiteral("summary"), QStringLiteral("formations"), QStringLiteral("groundunits"),
                            QStringLiteral("waypoints")};
    for (int page = 0; page < 4; ++page) {
        ShowPage(app, page);
        // The file number is one more than the page, so page 0 becomes "1-summary.png". Save comes
        // before ok so that one failure does not stop the later pictures.
        ok = Save(window, dir, QStringLiteral("%1-%2").arg(page + 1).arg(names[page])) && ok;
    }

    // The frames that open later, with their insides shown.
    auto& f = app.frm;
    // Comes after the loop above, otherwise the sample rows would show in the pictures of the
    // fresh pages.
    FillSamples(app);
    // Everything is enabled outright, whatever the program's own state would allow, so that
    // nothing is greyed in the pictures below. Option buttons are reached through their groups.
    for (Control* c : f.allControls())
        c->setEnabled(true);
    for (OptionGroup* g : f.allOptionGroups())
        for (int i = 0; i < g->size(); ++i)
            g->button(i).setEnabled(true);
    ShowPage(app, 1);
    ok = Save(window, dir, QStringLiteral("5-formations-filled")) && ok;
    f.fraWPSelect.show();
    f.fraWPSelect.bringToFront();
    ok = Save(window, dir, QStringLiteral("6-formations-paths")) && ok;

    ShowPage(app, 2);
    f.btnDelGUlst.show();
    f.btnDelGUcmb.show();
    f.btnDeleteGrndUnit.show();
    ok = Save(window, dir, QStringLiteral("7-groundunits-filled")) && ok;
    // The map is enlarged and raised for the layout editor's picture, and the path colour frame is
    // hidden meanwhile.
    f.mapGroundUnits.resize(9100, 5390);
    f.mapGroundUnits.bringToFront();
    f.fraPathColor.hide();
    for (Control* c : std::initializer_list<Control*>{&f.fraGUPos, &f.XLine, &f.YLine, &f.picAC, &f.btnX, &f.btnY,
                                                      &f.fraStationary})
        c->show();
    // The two lines cross at the middle of the enlarged map: half of 9100 is 4550 and half of 5390
    // is 2695. A change of the size above needs new ends here.
    f.XLine.setEnds({0, 2695}, {9100, 2695});
    f.YLine.setEnds({4550, 0}, {4550, 5390});
    f.picAC.move(4430, 3300);
    ok = Save(window, dir, QStringLiteral("8-groundunits-editor")) && ok;
    // Puts the map back to its ordinary size and behind its neighbours once the editor's picture
    // is saved.
    f.mapGroundUnits.resize(5016, 4860);
    f.mapGroundUnits.sendToBack();
    f.fraPathColor.show();
    f.fraGUPos.hide();

    ShowPage(app, 3);
    f.btnClrPoint.show();
    ok = Save(window, dir, QStringLiteral("9-waypoints-filled")) && ok;
    // Shown only after the plain waypoints picture is saved, since the raised frame would
    // otherwise appear in it.
    f.fraGrpView.show();
    f.fraGrpView.bringToFront();
    f.lblGrpWP.setCaption(QStringLiteral("5001"));
    ok = Save(window, dir, QStringLiteral("10-waypoints-groupview")) && ok;
    return ok ? 0 : 1;
}
