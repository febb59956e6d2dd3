#pragma once
// What stands in for the desktop platform: each port has a Qt form in the window layer and a
// scripted or recording form in the tests. The core sees only these interfaces.

#include "controls/controls.h"

#include <QDateTime>
#include <QString>

namespace plotar {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

// Where an input box opens: its top left at the frame's top left, moved right and down by a
// number of twips and by shares of the frame's width and height.
struct InputBoxPlace {
    double twipsRight = 0, twipsDown = 0;
    double widthShare = 0, heightShare = 0;
    bool operator==(const InputBoxPlace&) const = default;
};

class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) = 0;
    void tell(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Information)
    {
        ask(text, title, MsgButtons::Ok, icon);
    }
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) = 0;
    // The same box placed relative to the frame; a port without a frame shows it where input does.
    virtual std::optional<QString> inputAt(const QString& prompt, const QString& title, const QString& initial,
                                           const InputBoxPlace&)
    {
        return input(prompt, title, initial);
    }
};

// The status line at the foot of the frame.
class StatusPort {
public:
    virtual ~StatusPort() = default;
    virtual void showStatus(const QString& text, OleColour colour) = 0;
};

// The one-line message window shown before a long operation.
class MessageScreenPort {
public:
    virtual ~MessageScreenPort() = default;
    virtual void show(const QString& text) = 0;
    virtual void hide() = 0;
    // Lets pending window events run once, so the window paints.
    virtual void processEvents() = 0;
};

// Today's date and time, and the user's short date form.
class ClockPort {
public:
    virtual ~ClockPort() = default;
    virtual QDateTime now() const = 0;
    // A QDate format string in the user's short date order.
    virtual QString shortDateFormat() const = 0;
};

// Facts about the installation outside Plotar's own settings.
class HostInfo {
public:
    virtual ~HostInfo() = default;
    // The host game's install folder, or empty when it is not known.
    virtual QString gameInstallFolder() const = 0;
    virtual QString registeredUserName() const = 0;
};

// Flags of a file dialog request, as the mission code sets them.
inline constexpr std::uint32_t kDlgOverwritePrompt = 0x2;   // ask before an existing file is replaced
inline constexpr std::uint32_t kDlgShareAware = 0x4000;
inline constexpr std::uint32_t kDlgExplorer = 0x80000;

struct FileDialogRequest {
    QString title;
    QString filter;        // "Missions (*.mis)|*.mis" pairs, as the mission code writes them
    QString initialDir;
    QString fileName;
    QString defaultExt;
    std::uint32_t flags = 0;
};

struct FileDialogResult {
    bool accepted = false;   // false with no error: the user cancelled
    QString path;
    int errorNumber = 0;     // a failure other than Cancel
    QString errorSource;
    QString errorDescription;
};

class FilePort {
public:
    virtual ~FilePort() = default;
    virtual FileDialogResult openFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest& request) = 0;
    // A folder, or empty when none was chosen.
    virtual QString chooseFolder(const QString& title, const QString& startDir) = 0;
};

// Wave sounds by handle; volume from -5000 (silent) to 0 (full).
class SoundPort {
public:
    virtual ~SoundPort() = default;
    // A handle above 0, or 0 when the file could not be loaded.
    virtual int load(const QString& path) = 0;
    virtual void play(int handle) = 0;
    virtual void setVolume(int handle, int volume) = 0;
    virtual int volume(int handle) const = 0;
};

}  // namespace plotar
