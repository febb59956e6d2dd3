/*
 * Puts a small borderless message over the frame while a long operation runs, and holds the wait
 * cursor for as long. The operation calls show, then processEvents to get the message painted, and
 * finally hide. The first show creates and places the window; a further show while it exists only
 * changes the text. Closing also has the window deleted, which turns the port's QPointer null, and
 * a show after that builds a new one.
 */
#include "frame/messagewindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace plotar {

frmMsgScreen::frmMsgScreen(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMsgScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without a caption the window needs an edge of its own to stand out from what lies below.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    lblMessage = new QLabel(QStringLiteral("Compacting the database"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setFrameShape(QFrame::Panel);
    lblMessage->setFrameShadow(QFrame::Raised);
    lblMessage->setLineWidth(2);
    QFont font = lblMessage->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    lblMessage->setFont(font);
    layout->addWidget(lblMessage);
    setFixedSize(320, 72);
}

void frmMsgScreen::Form_Load(const QWidget* frame)
{
    QRect over;
    if (frame)
        over = frame->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    // Halves are taken separately: over a frame at left 100 and 1000 wide, the 320 wide window
    // goes to 100 + 500 - 160 = 440.
    if (over.isValid())
        move(over.left() + over.width() / 2 - width() / 2, over.top() + over.height() / 2 - height() / 2);
}

QtMessageScreenPort::QtMessageScreenPort(std::function<QWidget*()> frame) : frame_(std::move(frame)) {}

QtMessageScreenPort::~QtMessageScreenPort()
{
    // The window has no parent that would delete it.
    delete window_;
    restoreCursor();
}

void QtMessageScreenPort::show(const QString& text)
{
    if (!window_) {
        window_ = new frmMsgScreen;
        window_->Form_Load(frame_ ? frame_() : nullptr);
    }
    window_->message()->setText(text);
    window_->show();
    // Qt stacks override cursors, so one is pushed however often show is called; a single hide
    // then brings the old pointer back.
    if (!busyCursor_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursor_ = true;
    }
}

void QtMessageScreenPort::hide()
{
    if (window_)
        window_->close();
    restoreCursor();
}

void QtMessageScreenPort::processEvents()
{
    // repaint draws at once, where update would only queue the painting.
    if (window_)
        window_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtMessageScreenPort::restoreCursor()
{
    if (busyCursor_ && qGuiApp) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
}

}  // namespace plotar
