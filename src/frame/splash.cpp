#include "frame/splash.h"

#include "editor/folderfile.h"
#include "frame/instancechannel.h"
#include "frame/startuplock.h"
#include "state/filedialogs.h"
#include "state/numbers.h"
#include "state/settings.h"
#include "widgets/picturereader.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace plotar {

namespace {

// Why a picture file that is there cannot be shown: it cannot be opened, or not decoded.
QString unreadablePictureReason(const QString& path)
{
    // Called once QPixmap has failed to load the file, so opening and decoding are repeated just
    // to learn the reason.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QImageReader reader(&file);
    if (reader.read().isNull())
        return QStringLiteral("not a picture that can be shown: ") + reader.errorString();
    return QStringLiteral("the picture cannot be shown");
}

}  // namespace

frmSplash::frmSplash(App& app, QSettings& settings, SplashOptions options, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), app_(app), settings_(settings),
      options_(std::move(options))
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(4);
    picSplash = new QLabel(this);
    picSplash->setObjectName(QStringLiteral("picSplash"));
    picSplash->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns the button's release into a click.
    picSplash->installEventFilter(this);
    layout->addWidget(picSplash);

    auto* line = new QHBoxLayout;
    line->setContentsMargins(10, 0, 10, 0);
    Label1 = new QLabel(QStringLiteral("Plotar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.6);
    Label1->setFont(title);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    line->addWidget(Label1);
    line->addStretch(1);
    line->addWidget(lblVersion, 0, Qt::AlignBottom);
    layout->addLayout(line);

    // A delay of 0 opens the frame as soon as the event loop handles timers.
    Timer1.setInterval(options_.delayMs);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

QString frmSplash::VersionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

bool frmSplash::Form_Load()
{
    const CopyCheck copy = checkRunningCopy();
    if (copy == CopyCheck::End)
        return false;  // nothing loaded and nothing stored
    secondCopy_ = copy == CopyCheck::SecondCopy;

    LoadSettings(app_, settings_);

    if (secondCopy_) {
        // Each further copy opens further right and down, and says so to the next one at once.
        // A stored position near the largest number stops there rather than wrapping round.
        app_.vars.gMDILeft = SaturatingAdd(app_.vars.gMDILeft, kSecondCopyOffset);
        app_.vars.gMDITop = SaturatingAdd(app_.vars.gMDITop, kSecondCopyOffset);
        SaveSettings(app_, settings_);
        SetDecimalSeparator(app_);
    }

    // The picture is looked for in gMapFolder, so this has to follow the loading of the settings.
    if (!loadSplashPicture()) {
        RestoreDecimalSeparator(app_);
        return false;
    }

    // The tick needs the event loop, so the rest of this method finishes before the frame can
    // open.
    Timer1.start();
    app_.gates.gUIReady = false;

    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        // Centring uses the size adjustSize has just set: on a screen 1920 wide starting at 0, a
        // window 600 wide goes to 960 - 300 = 660.
        move(s.left() + s.width() / 2 - width() / 2, s.top() + s.height() / 2 - height() / 2);
    }
    lblVersion->setText(VersionText());
    return true;
}

CopyCheck frmSplash::checkRunningCopy()
{
    if (options_.instanceBase.isEmpty())
        return CopyCheck::FirstCopy;
    QStringList running;
    {
        // Two copies started together must not both take themselves for the first.
        StartupLock lock(QDir::temp().filePath(options_.instanceBase + QStringLiteral(".lock")));
        lock.tryLock(3000);
        // The others are listed before this copy listens, so it does not find itself. The lock
        // covers both steps and is given back at the end of the block, before the check below can
        // wait for an answer from the user.
        running = instance::RunningCopies(options_.instanceBase, 500);
        if (server)
            server->listenOnFreeSlot(options_.instanceBase);
    }
    // A copy that gives no answer about the file counts as not showing it.
    return CheckRunningCopy(
        app_, running, options_.commandLine,
        [](const QString& copy, const QString& path) { return instance::ShowsFile(copy, path).value_or(false); },
        [](const QString& copy) { instance::RequestRaise(copy); });
}

bool frmSplash::loadSplashPicture()
{
    auto& v = app_.vars;
    QPixmap picture;
    for (;;) {
        const QString path = FileInFolder(v.gMapFolder, QStringLiteral("Splash.bmp"));
        if (const QImage image = ReadPicture(path); !image.isNull()) {
            picture = QPixmap::fromImage(image);
            break;
        }
        // A folder picked that lacks the picture too is asked for again, until the user gives up.
        // A picture that is there but cannot be shown is named as such, not as missing.
        const bool there = QFileInfo(path).isFile();
        const QString prompt =
            there ? QStringLiteral("Unable to read <") + QDir::toNativeSeparators(path) + QStringLiteral(">\n[")
                        + unreadablePictureReason(path)
                        + QStringLiteral("]\nDo you want to try and locate another picture folder yourself?")
                  : QStringLiteral("Unable to locate <Plotar\\Plotar Maps\\Splash.bmp> files\nDo you want to try and "
                                   "locate it yourself?");
        const QString title =
            there ? QStringLiteral("Unable to read <Splash.bmp>") : QStringLiteral("Unable to locate <*.bmp>");
        const QString folder = LocateFolder(app_, prompt, title, QStringLiteral("(*.bmp)|*.bmp"));
        if (folder.isEmpty())
            return false;
        v.gMapFolder = folder;
    }
    picSplash->setPixmap(picture);
    picSplash->setFixedSize(picture.size());
    return true;
}

void frmSplash::picSplash_Click()
{
    openFrameOnce();
}

void frmSplash::Timer1_Timer()
{
    openFrameOnce();
}

void frmSplash::openFrameOnce()
{
    // Stopped first, so a frame whose load waits at a question is not opened a second time.
    Timer1.stop();
    if (frameOpened_)
        return;
    // Set before the hook runs, because loading the frame may handle events while a question is
    // open; a click or close arriving then must find the flag set.
    frameOpened_ = true;
    if (openFrame)
        openFrame();
    // The flag is set by now, so closeEvent just accepts this close.
    close();
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    // A running timer means Form_Load succeeded and the frame is still due. Without that test,
    // closing a window whose load failed would open the frame.
    if (!frameOpened_ && Timer1.isActive())
        openFrameOnce();
    event->accept();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picSplash && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // The label gets the release even when the pointer has left it, so a press dragged off the
        // picture does not count as a click.
        if (me->button() == Qt::LeftButton && picSplash->rect().contains(me->position().toPoint())) {
            picSplash_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace plotar
