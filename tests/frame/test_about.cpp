// The about window over a frame that the user had moved and resized: the frame hides while it
// shows and stands exactly as before once it has closed, however it was closed.

#include "frame/about.h"

#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace plotar {
namespace {

TEST(GrowFrame, NineteenStepsOutOfTheCentre)
{
    const QRect saved(1500, 1200, 9400, 7300);
    // The start is a tiny rectangle at the centre of the saved frame: 1500 + 9400 / 2 = 6200 and
    // 1200 + 7300 / 2 = 4850.
    QRect g = GrowFrameStart(saved);
    EXPECT_EQ(g, QRect(6200, 4850, 12, 13));
    g = GrowFrameStep(g, 1);
    EXPECT_EQ(g, QRect(5950, 4662, 12, 366));
    for (int step = 2; step <= kGrowSteps; ++step)
        g = GrowFrameStep(g, step);
    // Left is 6200 - 4750 = 1450, top is 4850 - 3572 = 1278 and the height is 6954. Step 1 left
    // the width at 12, so 9012 is 12 plus 18 times 500, twice the 250 that the left edge moves at
    // a step.
    EXPECT_EQ(g, QRect(6200 - 19 * 250, 4850 - 19 * 188, 9012, 19 * 366));
    // A frame that cannot be that low keeps the height it has.
    EXPECT_EQ(GrowFrameStep(QRect(0, 0, 5000, 7188), 5).height(), 7188);
    // 7188 is the lowest height that is kept; one less and step 5 sets its own height, 5 * 366 =
    // 1830.
    EXPECT_EQ(GrowFrameStep(QRect(0, 0, 5000, 7187), 5).height(), 5 * 366);
}

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The frame hides and the about window closes during a test; Qt would otherwise take the
        // last closed window as the signal to quit the application.
        qApp->setQuitOnLastWindowClosed(false);
        QDir(root.path()).mkpath(QStringLiteral("game/Sound"));
        QDir(root.path()).mkpath(QStringLiteral("maps"));
        for (const char* wav : {"AMB9.wav", "exp.wav"})
            test::WriteFile(root.filePath(QStringLiteral("game/Sound/") + QLatin1String(wav)), "RIFF");
        // The size matters: the first window test expects the about picture to be 300 by 200.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("maps/London1.bmp")), "BMP"));
        // Both folder variables carry a closing slash here, and the tests that point them
        // elsewhere keep to that form.
        t.app.vars.gCFSFolder = root.filePath(QStringLiteral("game")) + QLatin1Char('/');
        t.app.vars.gMapFolder = root.filePath(QStringLiteral("maps")) + QLatin1Char('/');
        t.app.vars.gSoundOn = true;
        t.app.ports.sound = sound;

        // A frame whose contents keep it from growing smaller, moved and resized by the user.
        auto* central = new QWidget(&frame);
        auto* layout = new QVBoxLayout(central);
        auto* content = new QWidget(central);
        content->setMinimumSize(300, 200);
        layout->addWidget(content);
        frame.setCentralWidget(central);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.move(70, 45);
        frame.resize(530, 390);
        // The layout passes the content's 300 by 200 minimum on to the frame. The value is kept
        // because the about window must give this minimum back along with position and size.
        least = frame.minimumSize();
        ASSERT_GT(least.width(), 0);
    }

    // Opens the about window; `act` runs while it shows and closes it.
    void openAbout(const std::function<void(frmAbout&)>& act, std::vector<QRect>* steps = nullptr)
    {
        // The window is made anew at each call, so what carries over from one opening to the next
        // lives in the frame and in t.app.
        frmAbout about(t.app, &frame);
        if (steps)
            about.onGrowStep = [steps](const QRect& r) { steps->push_back(r); };
        about.Form_Load();
        // A zero timer fires only once exec() below runs its event loop, so the checks and `act`
        // see the window already modal. With the window as context, a timer still pending when it
        // is destroyed is dropped.
        QTimer::singleShot(0, &about, [&] {
            frameHiddenWhileShown = !frame.isVisible();
            shownModal = QApplication::activeModalWidget() == &about;
            act(about);
        });
        // Should `act` fail to close the window, the test still ends.
        QTimer::singleShot(10000, &about, [&] { about.reject(); });
        about.exec();
        // The close itself brought the frame back, not the caller.
        frameBackAtClose = frame.isVisible();
        // Called only after frameBackAtClose is taken, so it cannot cover up a close that left the
        // frame hidden. expectFrameAsBefore then also shows that this second restore changes
        // nothing.
        about.restoreFrame();
    }
    // Checks the state left by the latest openAbout call, against the position and size that SetUp
    // gave the frame.
    void expectFrameAsBefore() const
    {
        EXPECT_TRUE(frameBackAtClose);
        EXPECT_TRUE(frame.isVisible());
        EXPECT_EQ(frame.pos(), QPoint(70, 45));
        EXPECT_EQ(frame.size(), QSize(530, 390));
        EXPECT_EQ(frame.minimumSize(), least);
    }

    QTemporaryDir root;
    test::TestApp t;
    // Shared with t.app.ports.sound, so the tests read here what the window asked of the sound
    // port.
    std::shared_ptr<test::RecordingSound> sound = std::make_shared<test::RecordingSound>();
    QMainWindow frame;
    QSize least;
    bool frameHiddenWhileShown = false;
    bool frameBackAtClose = false;
    bool shownModal = false;
};

TEST_F(AboutTest, WindowShowsItsPicturesWithoutACloseBox)
{
    openAbout([](frmAbout& about) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About Plotar"));
        EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(about.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_EQ(about.picture()->pixmap().size(), QSize(300, 200));
        EXPECT_FALSE(about.versionPicture()->pixmap().isNull());
        EXPECT_FALSE(about.okPicture()->pixmap().isNull());
        QTest::mouseClick(about.okPicture(), Qt::LeftButton);
    });
    EXPECT_TRUE(frameHiddenWhileShown);
    EXPECT_TRUE(shownModal);
    expectFrameAsBefore();
}

// The three ways share one frame, so a restore that was a little off would also spoil the next
// round.
TEST_F(AboutTest, EveryWayOfClosingBringsTheFrameBackAsItWas)
{
    const std::pair<const char*, std::function<void(frmAbout&)>> ways[] = {
        {"its OK picture", [](frmAbout& a) { QTest::mouseClick(a.okPicture(), Qt::LeftButton); }},
        {"Esc", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
        {"the window manager", [](frmAbout& a) { a.close(); }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        std::vector<QRect> steps;
        openAbout(act, &steps);
        EXPECT_TRUE(frameHiddenWhileShown);
        expectFrameAsBefore();
        // The frame grew out of its old centre in the steps the window gives.
        ASSERT_EQ(steps.size(), std::size_t(1 + kGrowSteps));
        // The start rectangle is a single pixel at the old centre: 70 + 265 = 335 and 45 + 195 =
        // 240.
        EXPECT_EQ(steps.front(), QRect(70 + 530 / 2, 45 + 390 / 2, 1, 1));
        EXPECT_LT(steps.back().left(), steps.front().left());
    }
}

TEST_F(AboutTest, SoundsPlayAtTheCheckBoxVolumeAndAreLoadedOnce)
{
    // This load takes handle 1, which is why the ambient sound appears as 2 and the explosion as 3
    // in the calls below.
    t.app.vars.gSndCheckbox = sound->load(QStringLiteral("checkbox"));
    sound->setVolume(t.app.vars.gSndCheckbox, -700);
    // Drops the test's own load and volume calls, so that the list compared below starts with the
    // about window's.
    sound->calls.clear();
    const auto close = [](frmAbout& a) { a.picOK_Click(); };
    openAbout(close);
    const QString ambient = QDir(root.filePath(QStringLiteral("game/Sound"))).filePath(QStringLiteral("AMB9.wav"));
    const QString explosion = QDir(root.filePath(QStringLiteral("game/Sound"))).filePath(QStringLiteral("exp.wav"));
    EXPECT_EQ(sound->calls, QStringList({QStringLiteral("load:") + ambient, QStringLiteral("volume:2=-700"),
                                         QStringLiteral("play:2"), QStringLiteral("load:") + explosion,
                                         QStringLiteral("volume:3=-700"), QStringLiteral("play:3")}));
    // The second opening finds both handles kept in t.app.vars and loads nothing, yet it sets the
    // volume again before each play.
    sound->calls.clear();
    openAbout(close);
    EXPECT_EQ(sound->calls, QStringList({QStringLiteral("volume:2=-700"), QStringLiteral("play:2"),
                                         QStringLiteral("volume:3=-700"), QStringLiteral("play:3")}));
}

TEST_F(AboutTest, SoundOffOrMissingFilesStillOpenAndCloseWithTheFrameBack)
{
    t.app.vars.gSoundOn = false;
    openAbout([](frmAbout& a) { a.picOK_Click(); });
    EXPECT_FALSE(sound->calls.join(QLatin1Char(' ')).contains(QStringLiteral("play")));
    expectFrameAsBefore();

    t.app.vars.gSoundOn = true;
    // Zero handles make the window look for the files again. With the folder missing, the empty
    // call list shows that not even a load is tried.
    t.app.vars.gSndAmbient = t.app.vars.gSndExplosion = 0;
    t.app.vars.gCFSFolder = root.filePath(QStringLiteral("nowhere")) + QLatin1Char('/');
    t.app.vars.gMapFolder = root.filePath(QStringLiteral("nowhere")) + QLatin1Char('/');
    sound->calls.clear();
    openAbout([](frmAbout& a) {
        EXPECT_TRUE(a.picture()->pixmap().isNull());
        a.picOK_Click();
    });
    EXPECT_TRUE(sound->calls.isEmpty());
    expectFrameAsBefore();
}

TEST_F(AboutTest, ShowAboutWindowReturnsWithAMaximisedFrameStillMaximised)
{
    frame.showMaximized();
    // The change to the maximised state may arrive as an event, so it is let through before the
    // state is checked.
    QApplication::processEvents();
    ASSERT_TRUE(frame.isMaximized());
    // ShowAboutWindow makes its own window and gives the test no access to it, so it is found as
    // the active modal widget. The cast makes this do nothing when some other window, or none, is
    // modal.
    const auto closeAbout = [] {
        if (auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget()))
            about->picOK_Click();
    };
    QTimer::singleShot(0, qApp, closeAbout);
    QTimer::singleShot(10000, qApp, closeAbout);  // should the first miss it
    // Blocks until the window is closed, so the timers that close it have to be set first.
    ShowAboutWindow(t.app, &frame);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMaximized());
}

}  // namespace
}  // namespace plotar
