#pragma once
// The Qt forms of the ports: message and input boxes, file dialogs and the sound player.

#include "state/ports.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

class QFileDialog;
class QInputDialog;
class QMessageBox;

namespace plotar {

// Message boxes always show their text as plain text: mission and catalogue texts are data.
class QtMessagePort : public MessagePort {
public:
    explicit QtMessagePort(QWidget* parent = nullptr) : parent_(parent) {}
    MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
    std::optional<QString> inputAt(const QString& prompt, const QString& title, const QString& initial,
                                   const InputBoxPlace& at) override;
    // The window input boxes are placed against.
    void setFrame(QWidget* frame) { frame_ = frame; }

    // The boxes as ask and input show them, for a caller or a test that shows them itself.
    std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& title, MsgButtons buttons,
                                                MsgIcon icon) const;
    std::unique_ptr<QInputDialog> makeInputDialog(const QString& prompt, const QString& title,
                                                  const QString& initial) const;
    // Moves the box to its place against the frame, kept on the frame's screen.
    void place(QWidget& box, const InputBoxPlace& at) const;
    static MsgAnswer answerFor(int standardButton);

private:
    QPointer<QWidget> parent_;
    QPointer<QWidget> frame_;
};

// File dialogs over QFileDialog; an empty answer is a cancel.
class QtFilePort : public FilePort {
public:
    explicit QtFilePort(QWidget* parent = nullptr) : parent_(parent) {}
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    QString chooseFolder(const QString& title, const QString& startDir) override;

    std::unique_ptr<QFileDialog> makeDialog(const FileDialogRequest& request, bool save) const;
    // "Missions (*.mis)|*.mis|All (*.*)|*.*" as Qt's name filters: "Missions (*.mis)", "All (*.*)".
    static QStringList nameFilters(const QString& filter);

private:
    FileDialogResult run(const FileDialogRequest& request, bool save);
    QPointer<QWidget> parent_;
};

// One QSoundEffect per handle, made at its first play; volumes -5000..0 map linearly to 0..1.
class QtSoundPort : public SoundPort {
public:
    QtSoundPort();
    ~QtSoundPort() override;
    int load(const QString& path) override;
    void play(int handle) override;
    void setVolume(int handle, int volume) override;
    int volume(int handle) const override;

    static double linearVolume(int volume);
    // Whether a file is a wave QSoundEffect can play: RIFF WAVE with PCM samples.
    static bool isPlayableWave(const QString& path);
    // The handle's player once it has been played, else null.
    const QObject* player(int handle) const;

private:
    struct Effect {
        QString path;
        std::unique_ptr<QObject> player;  // a QSoundEffect, made at the first play
        int volume = 0;
    };
    // A new player from the sound module, which is loaded at the first play; null without it.
    QObject* newPlayer();
    std::map<int, Effect> effects_;
    QObject* (*newEffect_)() = nullptr;
    bool moduleTried_ = false;
    int next_ = 1;
};

}  // namespace plotar
