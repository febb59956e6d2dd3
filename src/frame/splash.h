#pragma once
// The start-up window, the program's first: it decides whether this copy runs beside another,
// loads the settings, shows the splash picture and after a second, or at a click on the picture,
// opens the frame.

#include "frame/startuprules.h"
#include "state/app.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QSettings;

namespace plotar {

class InstanceServer;

struct SplashOptions {
    // The whole command-line text.
    QString commandLine;
    // The running copies' socket base name; empty skips the running-copy check.
    QString instanceBase;
    // How long the picture shows before the frame opens.
    int delayMs = 1000;
};

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash(App& app, QSettings& settings, SplashOptions options, QWidget* parent = nullptr);

    // The window's load; false when the program is to end now (the user chose the running copy,
    // or no splash picture was found), before the window is shown.
    bool Form_Load();
    void picSplash_Click();
    void Timer1_Timer();

    // Loads and shows the frame; run once, by the timer's tick or the click, whichever comes
    // first.
    std::function<void()> openFrame;
    // This copy's own socket, which takes a free slot once the running copies were asked.
    InstanceServer* server = nullptr;

    bool secondCopy() const { return secondCopy_; }
    bool frameOpened() const { return frameOpened_; }
    QTimer& timer() { return Timer1; }
    QLabel* picture() const { return picSplash; }
    QLabel* versionLabel() const { return lblVersion; }

    static QString VersionText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // However the window is closed, the frame opens, as after a click.
    void closeEvent(QCloseEvent* event) override;

private:
    CopyCheck checkRunningCopy();
    bool loadSplashPicture();
    void openFrameOnce();

    App& app_;
    QSettings& settings_;
    SplashOptions options_;
    QLabel* picSplash = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblVersion = nullptr;
    QTimer Timer1;
    bool secondCopy_ = false;
    bool frameOpened_ = false;
};

}  // namespace plotar
