#pragma once
// The about window: modal, without a close box; the frame hides while it shows and grows back out
// of its own centre when it closes.

#include "state/app.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

class QLabel;

namespace plotar {

// The frame's growth back to its size, in twips: it starts 12 wide and 13 high with its top-left
// corner at its old centre; each of the 19 steps widens it to 12 + 500 per step before, moves it
// 250 left and 188 up, and gives it a height of 366 per step while its height is below 7188.
inline constexpr int kGrowSteps = 19;
QRect GrowFrameStart(const QRect& saved);
// Step 1 to kGrowSteps from the geometry the frame took at the step before.
QRect GrowFrameStep(const QRect& current, int step);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(App& app, QWidget* frame);
    ~frmAbout() override;

    // Hides the frame, shows the picture and plays the opening sound; a step that fails is passed
    // over.
    void Form_Load();
    void picOK_Click();
    // Plays the closing sound and brings the frame back where and as large as it was; runs once,
    // however the window was closed.
    void restoreFrame();

    QLabel* picture() const { return picAbout; }
    QLabel* versionPicture() const { return picVersion; }
    QLabel* okPicture() const { return picOK; }

    // Called with each geometry the frame is given while it grows, in pixels.
    std::function<void(const QRect&)> onGrowStep;

protected:
    // Every way of closing the window (its picture, Esc, the window manager) ends here.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void grow();
    void playGameSound(std::int32_t& handle, const char* file);

    App& app_;
    QPointer<QWidget> frame_;
    QLabel* picAbout = nullptr;
    QLabel* picVersion = nullptr;
    QLabel* picOK = nullptr;
    // Where the frame stood before it hid.
    QPoint savedPos_;
    QSize savedSize_;
    Qt::WindowStates savedState_;
    bool frameHidden_ = false;
};

// Help > About: shows the about window modally, owned by the frame, and returns once it has
// closed with the frame shown again.
void ShowAboutWindow(App& app, QWidget* frame);

}  // namespace plotar
