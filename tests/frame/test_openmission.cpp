// A mission opened in the running frame: dropped on the editing window, or named on the command
// line; every page shows it and the frame's caption names it.

#include "frame/mdiplotar.h"

#include "framefixture.h"
#include "missionfile/readerfixture.h"
#include "support/qstringprint.h"
#include "widgets/missionwindow.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace plotar {
namespace {

class OpenInFrame : public test::InstallationTest {
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        // The catalogue of the reader's tests in place of the installation's small one.
        const QString catalogue = path("data/CFS Missions.mdb");
        // The old file goes first because the script creates its tables from the schema, which
        // needs an empty database.
        QFile::remove(catalogue);
        test::RunScript(catalogue, test::ReadText(test::SourceFile(QStringLiteral("data/catalogue/schema.sql")))
                                       + test::WriterRows() + test::ReaderRows());
        mission = path("game/missions/example.mis");
        test::WriteFile(mission, test::ReaderApp::Fixture(QStringLiteral("example.mis")));
    }
    // Call order matters: settings are loaded into t.app before the frame is built on them, and
    // MDIForm_Load then opens the mission named on the command line, if there is one. Its result
    // says whether the start succeeded.
    bool load(const QString& commandLine = {})
    {
        settings = store();
        LoadSettings(t.app, *settings);
        frame = std::make_unique<MDIPlotar>(t.app, *settings, commandLine);
        return frame->MDIForm_Load();
    }
    MissionWindow* window() const { return qobject_cast<MissionWindow*>(frame->missionWindow()); }
    // The texts of the list widget of that name on the editing window.
    QStringList listRows(const char* name) const
    {
        QStringList rows;
        // A missing list yields no rows, so the comparison fails with a message instead of a crash
        // on a null pointer.
        if (auto* list = window()->findChild<QListWidget*>(QLatin1String(name)))
            for (int i = 0; i < list->count(); ++i)
                rows << list->item(i)->text();
        return rows;
    }
    void expectExampleShown()
    {
        // The streamed text is evaluated only when the check fails, and then asked is not empty,
        // so back() is not called on an empty vector.
        EXPECT_TRUE(t.messages->asked.empty()) << t.messages->asked.back().text.toStdString();
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Plotar: example.mis"));
        EXPECT_EQ(listRows("lstGroupName"), QStringList{"Red Section"});
        EXPECT_EQ(listRows("lstPilotName"), (QStringList{"Red 1", "*Red 2*"}));
        EXPECT_EQ(listRows("lstGUAdded"), QStringList{"01. Farm"});
        EXPECT_EQ(listRows("lstPoints"), (QStringList{"01. N51 30.25 W00 07.65", "02. N51 35.00 W00 20.00"}));
        auto* title = window()->findChild<QLineEdit*>(QStringLiteral("txtTitle"));
        // Leaves this helper, not the calling test.
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), QStringLiteral("Dawn Patrol"));
        EXPECT_EQ(t.app.vars.gRecentFiles.value(0), QStringLiteral("example.mis"));
    }

    std::unique_ptr<QSettings> settings;
    // Declared after settings, so it is destroyed before the store it was built on.
    std::unique_ptr<MDIPlotar> frame;
    QString mission;
};

TEST_F(OpenInFrame, AMissionNamedOnTheCommandLine)
{
    ASSERT_TRUE(load(mission));
    expectExampleShown();
}

TEST_F(OpenInFrame, AMissionDroppedOnTheEditingWindow)
{
    ASSERT_TRUE(load());
    ASSERT_TRUE(window());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(mission)});
    // As in a real drag, the target sees the enter event before the drop. The data object lives on
    // the stack and outlasts both events, which refer to it by pointer.
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &enter);
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &drop);
    // Lets anything the drop has queued run before the result is read.
    test::RunEventsFor(30);
    expectExampleShown();
    // Each page shows it.
    for (int page = 0; page < 4; ++page) {
        window()->tabs()->setCurrentIndex(page);
        EXPECT_EQ(t.app.vars.gCurTab, page);
    }
    // Walking through the pages must not have changed what they show.
    EXPECT_EQ(listRows("lstGUAdded"), QStringList{"01. Farm"});
}

// Typing goes to the page shown: after an open, File > New and a page change the keyboard
// focus is on a control of that page, and the frame's keys work without a click.
TEST_F(OpenInFrame, TheFocusStaysOnThePageShown)
{
    ASSERT_TRUE(load());
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    auto* title = window()->findChild<QLineEdit*>(QStringLiteral("txtTitle"));
    ASSERT_TRUE(title);
    // A widget of the page shown that takes the keyboard.
    auto onPage = [this](int page) {
        QWidget* w = QApplication::focusWidget();
        return w && w->isVisible() && (window()->page(page)->isAncestorOf(w) || !window()->tabs()->isAncestorOf(w))
               && window()->isAncestorOf(w);
    };

    for (const char* step : {"open", "new", "page"}) {
        SCOPED_TRACE(step);
        t.app.menus(QStringLiteral("mnuFormations")).userClick();
        if (QLatin1String(step) == QLatin1String("open")) {
            files->answers.push_back(test::ScriptedFiles::chosen(mission));
            t.app.menus(QStringLiteral("mnuOpen")).userClick();
            ASSERT_EQ(title->text(), QStringLiteral("Dawn Patrol"));
        } else if (QLatin1String(step) == QLatin1String("new")) {
            t.app.menus(QStringLiteral("mnuNew")).userClick();
        } else {
            t.app.menus(QStringLiteral("mnuSummary")).userClick();
            t.app.menus(QStringLiteral("mnuGroundUnits")).userClick();
        }
        QCoreApplication::processEvents();
        const int page = t.app.vars.gCurTab;
        EXPECT_TRUE(onPage(page)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                    : std::string("no focus"));
        const QString before = title->text();
        if (QWidget* w = QApplication::focusWidget())
            QTest::keyClicks(w, QStringLiteral("RS"));
        EXPECT_EQ(title->text(), before);

        const std::size_t asked = files->asked.size();
        if (QWidget* w = QApplication::focusWidget())
            QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(files->asked.size(), asked + 1);
    }
}

}  // namespace
}  // namespace plotar
