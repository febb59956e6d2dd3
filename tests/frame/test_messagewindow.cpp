// The one-line message window through its port, as the long operations show it: over the frame,
// on top, one at a time, with a busy pointer until the operation hides it.

#include "frame/messagewindow.h"

#include "state/status.h"
#include "support/recorders.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace plotar {
namespace {

// Members are destroyed in reverse order, but t.app holds a second share of the port, so the port
// and its lambda outlive frame. TearDown hides the message first, while the frame it was centred
// on still exists.
class MessageWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qApp->setQuitOnLastWindowClosed(false);
        frame.setGeometry(90, 60, 640, 480);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        t.app.ports.messageScreen = port;
    }
    // Runs after an early ASSERT exit too, so the busy pointer, which is application-wide, does
    // not leak into the next test.
    void TearDown() override { HideMessageScreen(t.app); }
    static int messageWindows()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<frmMsgScreen*>(w) && w->isVisible();
        return n;
    }
    // A window closed for deletion lives on until its DeferredDelete event is delivered. The tests
    // run no event loop at that point, so they deliver it by hand before they expect
    // port->window() to be null.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::TestApp t;
    QWidget frame;
    std::shared_ptr<QtMessageScreenPort> port = std::make_shared<QtMessageScreenPort>([this] { return &frame; });
};

TEST_F(MessageWindowTest, ShowsCentredOverTheFrameOnTopWithoutCaptionAndBusyPointer)
{
    ShowMessageScreen(t.app, QStringLiteral("Loading Mission Details"));
    frmMsgScreen* w = port->window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->message()->text(), QStringLiteral("Loading Mission Details"));
    EXPECT_EQ(w->message()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    const QPoint offset = w->frameGeometry().center() - frame.frameGeometry().center();
    // Integer centres can be a pixel off either way: one in x and one in y gives 1 + 1 = 2, which
    // still passes.
    EXPECT_LE(offset.manhattanLength(), 2);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // A second operation's text goes into the one window.
    ShowMessageScreen(t.app, QStringLiteral("Saving Mission File"));
    EXPECT_EQ(port->window(), w);
    EXPECT_EQ(w->message()->text(), QStringLiteral("Saving Mission File"));
    EXPECT_EQ(messageWindows(), 1);

    HideMessageScreen(t.app);
    deleteClosed();
    EXPECT_EQ(port->window(), nullptr);
    EXPECT_EQ(messageWindows(), 0);
    // Override cursors stack. Two shows and one hide must end with an empty stack, so the second
    // show may not leave an extra cursor behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MessageWindowTest, ClosedByTheUserTheOperationStillEndsCleanly)
{
    ShowMessageScreen(t.app, QStringLiteral("Compacting Database"));
    port->window()->close();
    deleteClosed();
    EXPECT_EQ(port->window(), nullptr);
    // The user's close has already taken the window away, so this hide meets none; after it the
    // busy pointer must be gone all the same.
    HideMessageScreen(t.app);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The next operation gets a window again, centred over the frame as it stands now.
    frame.move(200, 150);
    ShowMessageScreen(t.app, QStringLiteral("Loading Mission File"));
    ASSERT_NE(port->window(), nullptr);
    EXPECT_LE((port->window()->frameGeometry().center() - frame.frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(MessageWindowTest, WithoutAFrameItCentresOnTheScreen)
{
    auto bare = std::make_shared<QtMessageScreenPort>();
    // TearDown then hides through this port, as t.app now points to it and no longer to the
    // fixture's.
    t.app.ports.messageScreen = bare;
    ShowMessageScreen(t.app, QStringLiteral("Loading Mission Details"));
    ASSERT_NE(bare->window(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((bare->window()->frameGeometry().center() - screen.center()).manhattanLength(), 2);
    HideMessageScreen(t.app);
}

}  // namespace
}  // namespace plotar
