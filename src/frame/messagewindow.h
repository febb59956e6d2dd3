#pragma once
// The one-line message window shown while a long operation runs, and the message-window port
// that shows it over the frame.

#include "state/ports.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace plotar {

// Without caption or close box, kept on top of every window.
class frmMsgScreen : public QWidget {
    Q_OBJECT
public:
    explicit frmMsgScreen(QWidget* parent = nullptr);
    // Centres the window over the frame (over the screen when there is no frame).
    void Form_Load(const QWidget* frame);
    QLabel* message() const { return lblMessage; }

private:
    QLabel* lblMessage = nullptr;
};

// One message window at a time; it stays until the operation that showed it hides it. The
// pointer is busy while it shows.
class QtMessageScreenPort : public MessageScreenPort {
public:
    // `frame` gives the frame to centre over, or nullptr before it exists.
    explicit QtMessageScreenPort(std::function<QWidget*()> frame = {});
    ~QtMessageScreenPort() override;
    void show(const QString& text) override;
    void hide() override;
    // Paints the window before the operation goes on; the user's clicks and keys wait until it
    // has ended, so nothing runs inside the operation.
    void processEvents() override;

    frmMsgScreen* window() const { return window_; }

private:
    void restoreCursor();

    std::function<QWidget*()> frame_;
    QPointer<frmMsgScreen> window_;
    bool busyCursor_ = false;
};

}  // namespace plotar
