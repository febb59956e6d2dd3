/*
 * Shows a modal About window in place of the main frame and brings the frame back with a growing
 * animation when it closes. Form_Load must run before exec: it records the frame's position, size
 * and state, then hides it. Closing the dialog or destroying it leads to restoreFrame, where
 * frameHidden_ makes sure the return happens once. The growth is calculated in twips by two free
 * functions and converted to pixels just before it is applied.
 */
#include "frame/about.h"

#include "frame/splash.h"
#include "maps/briefingmaps.h"
#include "state/picturefile.h"
#include "state/sound.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {


int ToTwips(int pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

// The window's own pictures: a version plate and the OK button.
QPixmap VersionPlate(const QSize& size, const QFont& base)
{
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(24, 44, 92));
    sky.setColorAt(1, QColor(70, 110, 170));
    p.fillRect(pix.rect(), sky);
    p.setPen(QPen(QColor(230, 200, 90), 2));
    // Inset so that the whole width of the 2 pixel pen stays on the plate.
    p.drawRect(pix.rect().adjusted(1, 1, -2, -2));
    QFont title = base;
    title.setBold(true);
    title.setPointSizeF(base.pointSizeF() * 2.4);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 10, size.width(), size.height() / 2), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Plotar"));
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 1.05);
    p.setFont(small);
    p.setPen(QColor(230, 200, 90));
    p.drawText(QRect(0, size.height() / 2 + 8, size.width(), size.height() / 2 - 16),
               Qt::AlignHCenter | Qt::AlignTop, frmSplash::VersionText());
    return pix;
}

QPixmap OkButton(const QSize& size, const QFont& base)
{
    QPixmap pix(size);
    // A new pixmap has undefined contents, and the rounded shape does not cover its corners.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(pix.rect()).adjusted(1, 1, -1, -1), 6, 6);
    QLinearGradient face(0, 0, 0, size.height());
    face.setColorAt(0, QColor(250, 232, 150));
    face.setColorAt(1, QColor(200, 160, 50));
    p.fillPath(shape, face);
    p.setPen(QPen(QColor(90, 60, 10), 1.5));
    p.drawPath(shape);
    QFont f = base;
    f.setBold(true);
    f.setPointSizeF(base.pointSizeF() * 1.3);
    p.setFont(f);
    p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("OK"));
    return pix;
}

}  // namespace

// A tiny rectangle at the middle of the saved frame: left 1000 and width 8000 start at 5000.
QRect GrowFrameStart(const QRect& saved)
{
    return QRect(saved.left() + saved.width() / 2, saved.top() + saved.height() / 2, 12, 13);
}

// Widths run 12, 512, 1012 and so on, and moving left by 250, half of each increase, keeps the
// frame centred. Height is 366 per step until the current one reaches 7188: 6954 at step 19 still
// leads to 7320 at step 20, which is then kept.
QRect GrowFrameStep(const QRect& current, int step)
{
    const int width = 12 + 500 * (step - 1);
    const int height = current.height() < 7188 ? 366 * step : current.height();
    return QRect(current.left() - 250, current.top() - 188, width, height);
}

frmAbout::frmAbout(App& app, QWidget* frame)
    : QDialog(frame, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app), frame_(frame)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Plotar"));
    setModal(true);
    setFixedSize(480, 220);

    picAbout = new QLabel(this);
    picAbout->setObjectName(QStringLiteral("picAbout"));
    picAbout->setGeometry(10, 10, 300, 200);
    picAbout->setFrameShape(QFrame::Panel);
    picAbout->setFrameShadow(QFrame::Sunken);
    picAbout->setAlignment(Qt::AlignCenter);

    picVersion = new QLabel(this);
    picVersion->setObjectName(QStringLiteral("picVersion"));
    picVersion->setGeometry(320, 10, 150, 120);
    picVersion->setPixmap(VersionPlate(picVersion->size(), font()));

    picOK = new QLabel(this);
    picOK->setObjectName(QStringLiteral("picOK"));
    picOK->setGeometry(355, 172, 80, 32);
    picOK->setPixmap(OkButton(picOK->size(), font()));
    picOK->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so the dialog watches its mouse events in eventFilter.
    picOK->installEventFilter(this);
}

frmAbout::~frmAbout()
{
    // Also when the window goes without having closed: the frame must not stay hidden.
    restoreFrame();
}

void frmAbout::Form_Load()
{
    if (frame_) {
        // Taken before hiding, as these values are what restoreFrame and grow return the frame to.
        savedPos_ = frame_->pos();
        savedSize_ = frame_->size();
        savedState_ = frame_->windowState();
        frame_->hide();
        frameHidden_ = true;
    }
    // A missing picture leaves the box empty, unreported.
    QPixmap picture(PictureFilePath(app_.vars.gMapFolder, QStringLiteral("London1.bmp")));
    if (!picture.isNull())
        picAbout->setPixmap(picture);
    playGameSound(app_.vars.gSndAmbient, "amb9.wav");
}

void frmAbout::picOK_Click()
{
    accept();
}

// Accepting and rejecting both pass through here, so the OK picture and the Escape key restore the
// frame alike. The dialog is closed first, which keeps it from covering the growing frame.
void frmAbout::done(int result)
{
    QDialog::done(result);
    restoreFrame();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picOK && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The label receives the release even if the pointer has left it, so the position is
        // tested: dragging off the picture before letting go cancels the click.
        if (e->button() == Qt::LeftButton && picOK->rect().contains(e->position().toPoint())) {
            picOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::restoreFrame()
{
    if (!frameHidden_)
        return;
    // Cleared before the work starts, so the destructor's call after a normal close does nothing.
    frameHidden_ = false;
    playGameSound(app_.vars.gSndExplosion, "exp.wav");
    if (!frame_)
        return;
    if (savedState_ & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // A maximised frame has no size of its own to grow to; it comes back as it was.
        frame_->setWindowState(savedState_);
        frame_->show();
        return;
    }
    grow();
}

void frmAbout::grow()
{
    QWidget* f = frame_;
    const QRect saved(ToTwips(savedPos_.x()), ToTwips(savedPos_.y()), ToTwips(savedSize_.width()),
                      ToTwips(savedSize_.height()));
    const auto apply = [this, f](const QRect& twips) {
        // The first rectangle is only 12 by 13 twips; a rounded size of zero is raised to one
        // pixel.
        const QRect px(TwipsToPixels(twips.left()), TwipsToPixels(twips.top()), std::max(1, TwipsToPixels(twips.width())),
                       std::max(1, TwipsToPixels(twips.height())));
        f->move(px.topLeft());
        f->resize(px.size());
        if (onGrowStep)
            onGrowStep(px);
    };
    // While it grows the frame may be smaller than its contents allow.
    const QSize least = f->minimumSize();
    f->setMinimumSize(0, 0);
    apply(GrowFrameStart(saved));
    f->show();
    for (int step = 1; step <= kGrowSteps; ++step) {
        // Read back from the window, so each step builds on the geometry it really has.
        const QRect current(ToTwips(f->pos().x()), ToTwips(f->pos().y()), ToTwips(f->width()), ToTwips(f->height()));
        apply(GrowFrameStep(current, step));
        // Paints at once; a deferred update would wait for the event loop, which does not run
        // inside this loop.
        f->repaint();
    }
    // Makes the layout recompute for its contents after the squeezed sizes, before the old minimum
    // is put back.
    if (QLayout* layout = f->layout()) {
        layout->invalidate();
        layout->activate();
    }
    if (f->minimumSize() != least)
        f->setMinimumSize(least);
    // The steps do not aim at the saved size, so the exact pixel geometry is set at the end.
    f->move(savedPos_);
    f->resize(savedSize_);
}

// The handle is a reference to the caller's variable, which is how a loaded sound outlasts this
// dialog. A failed load leaves it 0, so nothing plays and the next call tries again. The volume is
// taken from the checkbox sound.
void frmAbout::playGameSound(std::int32_t& handle, const char* file)
{
    // Each sound is loaded once and kept for the next opening.
    if (handle == 0)
        handle = LoadGameSound(app_, QLatin1String(file));
    if (handle == 0)
        return;
    app_.ports.sound->setVolume(handle, GetSoundVolume(app_, app_.vars.gSndCheckbox));
    PlaySoundFx(app_, handle);
}

void ShowAboutWindow(App& app, QWidget* frame)
{
    frmAbout about(app, frame);
    about.Form_Load();
    about.exec();
}

}  // namespace plotar
