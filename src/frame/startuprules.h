#pragma once
// The decisions of start-up that need no window: whether this copy goes on beside a running one,
// the page and list size the frame starts with, and where the frame may open.

#include "state/app.h"
#include "state/numbers.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <cmath>

namespace plotar {

// A second copy opens this far right and down of the position stored by the copy before it.
inline constexpr int kSecondCopyOffset = 240;

enum class CopyCheck {
    FirstCopy,   // no other copy runs
    SecondCopy,  // another copy runs; this one goes on beside it
    End,         // the user chose the running copy instead; this copy ends at once
};

// The caption of the frame of a copy that shows the file the command line names: "Plotar", or
// "Plotar: " and the name part of that file (nothing after it when there is no such file).
QString SoughtCaption(const QString& commandLine);
// The question a second copy asks when a running copy shows its file already.
QString DuplicateQuestion(const QString& soughtCaption);
inline constexpr char kDuplicateTitle[] = "Plotar Duplication";

// The running-copy check. `runningCopies` are the copies that answer; `showsFile` tells whether
// one of them shows a file (it is asked only for a file that exists), `raise` brings that copy's
// frame up. The question is asked only when a running copy shows the command line's file.
CopyCheck CheckRunningCopy(App& app, const QStringList& runningCopies, const QString& commandLine,
                           const std::function<bool(const QString& copy, const QString& path)>& showsFile,
                           const std::function<void(const QString& copy)>& raise);

// The page the frame starts on: a stored page outside 0 to 3 gives the Formations page.
int StartPage(int lastTab);

// The list-size option as the frame's load takes it: a factor the size items cannot reach (not
// 0 and outside 1.0 to 2.5) is the normal size, so that the items say what the list does.
double StartListScale(double scale);
// The AC List Size items set from the option.
void SetACListMenus(App& app);

// Where a frame of the given outer rectangle may open: where it is when part of its title bar
// lies on one of the screens, otherwise moved onto the first screen.
QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& screens);

}  // namespace plotar
