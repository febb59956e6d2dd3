#include "state/app.h"

#include "state/picturefile.h"

#include <QLocale>

namespace plotar {

namespace {

// Quiet stand-ins: they decline every question and show nothing.
class QuietMessages : public MessagePort {
public:
    // An Ok box has a single answer, and YesNo gets No because it offers no Cancel. Other button
    // sets fall through to Cancel.
    MsgAnswer ask(const QString&, const QString&, MsgButtons buttons, MsgIcon) override
    {
        switch (buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::YesNo: return MsgAnswer::No;
        default: return MsgAnswer::Cancel;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

class QuietStatus : public StatusPort {
public:
    void showStatus(const QString&, OleColour) override {}
};

class QuietMessageScreen : public MessageScreenPort {
public:
    void show(const QString&) override {}
    void hide() override {}
    void processEvents() override {}
};

class SystemClock : public ClockPort {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QString shortDateFormat() const override { return QLocale::system().dateFormat(QLocale::ShortFormat); }
};

class UnknownHost : public HostInfo {
public:
    QString gameInstallFolder() const override { return {}; }
    QString registeredUserName() const override { return {}; }
};

class NoFileDialogs : public FilePort {
public:
    FileDialogResult openFile(const FileDialogRequest&) override { return {}; }
    FileDialogResult saveFile(const FileDialogRequest&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

class NoSound : public SoundPort {
public:
    // 0 is the handle that SharedState keeps for a wave that could not be loaded.
    int load(const QString&) override { return 0; }
    void play(int) override {}
    void setVolume(int, int) override {}
    // The silent end of the gSoundVolume range, whatever setVolume was given.
    int volume(int) const override { return -5000; }
};

}  // namespace

Ports::Ports()
    : messages(std::make_shared<QuietMessages>()), status(std::make_shared<QuietStatus>()),
      messageScreen(std::make_shared<QuietMessageScreen>()), clock(std::make_shared<SystemClock>()),
      host(std::make_shared<UnknownHost>()), files(std::make_shared<NoFileDialogs>()),
      sound(std::make_shared<NoSound>())
{
}

App::App()
{
    // The loop goes over pointers so that the probe is set on the boxes in frm themselves, not on
    // copies.
    for (PictureBox* p : {&frm.mapWayPoints, &frm.mapGroundUnits, &frm.picAC, &frm.picSummaryTab})
        p->setPictureProbe(&ReadPictureSize);
}

}  // namespace plotar
