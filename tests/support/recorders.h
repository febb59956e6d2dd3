#pragma once
// Recording and scripted forms of the ports, for tests.

#include "state/app.h"

#include <deque>
#include <map>
#include <vector>

namespace plotar::test {

struct StatusLine {
    QString text;
    OleColour colour = 0;
};

class RecordingStatus : public StatusPort {
public:
    void showStatus(const QString& text, OleColour colour) override { lines.push_back({text, colour}); }
    // With nothing shown yet this is an empty text in colour 0, so a test may ask before any
    // status.
    StatusLine last() const { return lines.empty() ? StatusLine{} : lines.back(); }
    std::vector<StatusLine> lines;
};

struct AskedMessage {
    QString text, title;
    MsgButtons buttons;
    MsgIcon icon;
};

// Answers questions from a script, in order; once the script is used up every answer is the
// fallback.
class ScriptedMessages : public MessagePort {
public:
    MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
    {
        asked.push_back({text, title, buttons, icon});
        if (answers.empty())
            return fallback;
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString&) override
    {
        asked.push_back({prompt, title, MsgButtons::OkCancel, MsgIcon::None});
        if (inputs.empty())
            return std::nullopt;
        const QString a = inputs.takeFirst();
        if (a.isNull())
            return std::nullopt;  // a null text in the script stands for Cancel
        return a;
    }
    std::optional<QString> inputAt(const QString& prompt, const QString& title, const QString& initial,
                                   const InputBoxPlace& at) override
    {
        inputPlaces.push_back(at);
        return input(prompt, title, initial);
    }
    std::deque<MsgAnswer> answers;
    QStringList inputs;
    std::vector<InputBoxPlace> inputPlaces;  // one per placed input box, in order
    MsgAnswer fallback = MsgAnswer::Ok;
    std::vector<AskedMessage> asked;
};

class RecordingMessageScreen : public MessageScreenPort {
public:
    // One list for the three calls keeps their order: show("Wait") and then hide() give
    // "show:Wait", "hide".
    void show(const QString& text) override { events.push_back(QStringLiteral("show:") + text); }
    void hide() override { events.push_back(QStringLiteral("hide")); }
    void processEvents() override { events.push_back(QStringLiteral("process")); }
    QStringList events;
};

class FixedClock : public ClockPort {
public:
    FixedClock(QDateTime t, QString format) : time(std::move(t)), format(std::move(format)) {}
    QDateTime now() const override { return time; }
    QString shortDateFormat() const override { return format; }
    // Public and not const, so a test can move the time on between two actions.
    QDateTime time;
    QString format;
};

class FixedHost : public HostInfo {
public:
    QString gameInstallFolder() const override { return folder; }
    QString registeredUserName() const override { return user; }
    QString folder, user;
};

// Records every call to the sound port; a path listed in `unreadable` loads as handle 0.
class RecordingSound : public SoundPort {
public:
    int load(const QString& path) override
    {
        calls.push_back(QStringLiteral("load:") + path);
        if (unreadable.contains(path))
            return 0;
        // Handles count successful loads from 1: the second gives 2 and its path is loaded[1]. A
        // refused path uses up no handle.
        loaded.push_back(path);
        return int(loaded.size());
    }
    void play(int handle) override { calls.push_back(QStringLiteral("play:%1").arg(handle)); }
    void setVolume(int handle, int volume) override
    {
        calls.push_back(QStringLiteral("volume:%1=%2").arg(handle).arg(volume));
        volumes[handle] = volume;
    }
    // Asking leaves no entry in `calls`; a handle whose volume was not set reads 0.
    int volume(int handle) const override
    {
        const auto it = volumes.find(handle);
        return it != volumes.end() ? it->second : 0;
    }
    QStringList calls;
    QStringList loaded;       // by handle - 1
    QStringList unreadable;
    std::map<int, int> volumes;
};

// Answers file dialogs from a script, in order; once the script is used up every dialog is
// cancelled. Records each request.
class ScriptedFiles : public FilePort {
public:
    FileDialogResult openFile(const FileDialogRequest& request) override { return next(request, false); }
    FileDialogResult saveFile(const FileDialogRequest& request) override { return next(request, true); }
    QString chooseFolder(const QString& title, const QString& startDir) override
    {
        folderRequests.push_back({title, startDir});
        // A null text means that no folder was chosen.
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
    static FileDialogResult chosen(const QString& path) { return {true, path, 0, {}, {}}; }
    static FileDialogResult cancelled() { return {false, {}, 32755, {}, {}}; }
    static FileDialogResult failed(int number, const QString& source, const QString& description)
    {
        return {false, {}, number, source, description};
    }

    // Open and save requests lie in one list in call order; `save` tells them apart.
    struct Asked {
        FileDialogRequest request;
        bool save = false;
    };
    std::deque<FileDialogResult> answers;
    std::vector<Asked> asked;
    std::vector<std::pair<QString, QString>> folderRequests;
    QStringList folders;

private:
    // Both dialogs draw on the same queue, so answers must be queued in the order the dialogs
    // appear.
    FileDialogResult next(const FileDialogRequest& request, bool save)
    {
        asked.push_back({request, save});
        if (answers.empty())
            return cancelled();
        FileDialogResult r = answers.front();
        answers.pop_front();
        return r;
    }
};

// A fresh application with recording ports, as every test starts from.
struct TestApp {
    TestApp();
    App app;
    // The pointers keep the concrete types, through which a test reaches the scripts and lists
    // that the port interfaces lack.
    std::shared_ptr<RecordingStatus> status = std::make_shared<RecordingStatus>();
    std::shared_ptr<ScriptedMessages> messages = std::make_shared<ScriptedMessages>();
    std::shared_ptr<RecordingMessageScreen> messageScreen = std::make_shared<RecordingMessageScreen>();
    // Has no initializer here because the constructor gives it its time and format.
    std::shared_ptr<FixedClock> clock;
    std::shared_ptr<FixedHost> host = std::make_shared<FixedHost>();
};

}  // namespace plotar::test
