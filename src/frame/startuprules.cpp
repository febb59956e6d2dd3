/*
 * Settles how a starting copy behaves: whether it goes on beside a running one, and which page,
 * list size and position it begins with. The running-copy check names the file with the caption
 * helpers and reaches the other copies only through the callbacks it is given. Stored values out
 * of range are quietly replaced by defaults. Only the question and the menu items go through the
 * app; the other functions work from their arguments and the file system.
 */
#include "frame/startuprules.h"

#include <QFileInfo>

#include <algorithm>

namespace plotar {

namespace {

// The name part of the file a command line names, empty when there is no such file.
QString commandLineFileName(const QString& commandLine)
{
    const QFileInfo info(commandLine);
    return !commandLine.isEmpty() && info.exists() && info.isFile() ? info.fileName() : QString();
}

}  // namespace

QString SoughtCaption(const QString& commandLine)
{
    if (commandLine.isEmpty())
        return QStringLiteral("Plotar");
    return QStringLiteral("Plotar: ") + commandLineFileName(commandLine);
}

QString DuplicateQuestion(const QString& soughtCaption)
{
    return QStringLiteral("Previous instance of ") + soughtCaption + QStringLiteral(" exists.") + QLatin1Char('\n')
           + QStringLiteral("Do you want to open another copy of this file?");
}

CopyCheck CheckRunningCopy(App& app, const QStringList& runningCopies, const QString& commandLine,
                           const std::function<bool(const QString&, const QString&)>& showsFile,
                           const std::function<void(const QString&)>& raise)
{
    if (runningCopies.isEmpty())
        return CopyCheck::FirstCopy;
    const QString fileName = commandLineFileName(commandLine);
    // A command line that names no existing file cannot be a duplicate, so the copy goes on
    // without a question and showsFile is not called.
    if (fileName.isEmpty())
        return CopyCheck::SecondCopy;
    // A running copy is found by the full path of the file it shows, so that a file of the same
    // name in another folder is not taken for it.
    const QString path = QFileInfo(commandLine).absoluteFilePath();
    for (const QString& copy : runningCopies) {
        if (!showsFile || !showsFile(copy, path))
            continue;
        // The first copy that shows the file settles the matter: both branches below return, so
        // the user is asked at most once however many copies match.
        const MsgAnswer answer = app.ports.messages->ask(DuplicateQuestion(SoughtCaption(commandLine)),
                                                         QString::fromLatin1(kDuplicateTitle), MsgButtons::YesNo,
                                                         MsgIcon::Question);
        if (answer == MsgAnswer::No) {
            if (raise)
                raise(copy);
            return CopyCheck::End;
        }
        return CopyCheck::SecondCopy;
    }
    return CopyCheck::SecondCopy;
}

int StartPage(int lastTab)
{
    return lastTab >= 0 && lastTab <= 3 ? lastTab : 1;
}

double StartListScale(double scale)
{
    // Zero stands for the normal size and passes unchanged. A stored 0.5 or 3.0 becomes 0, and so
    // does a NaN, because it fails every comparison.
    if (scale == 0 || (scale >= 1.0 && scale <= 2.5))
        return scale;
    return 0;
}

void SetACListMenus(App& app)
{
    const double scale = app.vars.gACListScale;
    MenuItem& normal = app.menus(QStringLiteral("mnuACListNorm"));
    MenuItem& increase = app.menus(QStringLiteral("mnuACListInc"));
    MenuItem& decrease = app.menus(QStringLiteral("mnuACListDec"));
    if (scale > 1.0 && scale < 2.5) {
        decrease.setEnabled(true);
        increase.setEnabled(true);
        normal.setChecked(false);
    } else if (scale == 2.5) {
        // The exact comparison works because 2.5 has an exact binary form and the Increase command
        // stores precisely that value at its limit.
        decrease.setEnabled(true);
        increase.setEnabled(false);
        normal.setChecked(false);
    } else {
        decrease.setEnabled(false);
        increase.setEnabled(true);
        normal.setChecked(true);
    }
}

QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    // Enough of the title bar to take hold of the window with the mouse.
    const QRect grip(frame.left(), frame.top(), frame.width(), 24);
    for (const QRect& s : screens) {
        const QRect seen = s.intersected(grip);
        // For a frame 800 wide at x = 1900 on a screen 1920 wide, only 20 of the 40 pixels needed
        // are seen, so it is moved. The minimum with the grip's width lets a very narrow frame
        // pass.
        if (seen.width() >= std::min(grip.width(), 40) && seen.height() >= std::min(grip.height(), 10))
            return frame.topLeft();
    }
    const QRect& s = screens.front();
    // QRect::right() is the last pixel inside, hence the + 1: the frame above moves to 1919 + 1 -
    // 800 = 1120. The std::max keeps the upper bound from falling below the lower one, which
    // std::clamp requires; a frame wider than the screen lands at its left edge.
    const int x = std::clamp(frame.left(), s.left(), std::max(s.left(), s.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), s.top(), std::max(s.top(), s.bottom() + 1 - frame.height()));
    return {x, y};
}

}  // namespace plotar
