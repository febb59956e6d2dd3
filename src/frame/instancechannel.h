#pragma once
// How a copy of Plotar finds the copies already running: each listens on a local socket under a
// per-user name and answers which mission it shows and, when asked, raises its frame.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace plotar {

// The per-user base name of the running copies' sockets; the settings folder in use is part of
// it, so copies that share settings find each other.
QString InstanceBaseName(const QString& settingsFolder);

// The socket names a copy may listen on: the base name and a few numbered ones for further
// copies.
QStringList InstanceSlotNames(const QString& baseName);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens on the first free slot of the base name; false when none could be taken.
    bool listenOnFreeSlot(const QString& baseName);
    bool listen(const QString& name);
    QString serverName() const;

    // The full path of the mission this copy shows, empty for a new mission.
    std::function<QString()> openMission;
    // Brings this copy's frame to the front.
    std::function<void()> raise;

private:
    void onConnection();
    void onRequest(QLocalSocket* socket);

    QLocalServer* server_;
};

// Questions to a running copy; each waits at most timeoutMs and lets events run meanwhile, so a
// copy in the same process can answer.
namespace instance {

inline constexpr int kDefaultTimeoutMs = 1500;

// Whether a copy answers under the name.
bool IsRunning(const QString& name, int timeoutMs = kDefaultTimeoutMs);
// The names of the slots of the base name on which a copy answers.
QStringList RunningCopies(const QString& baseName, int timeoutMs = kDefaultTimeoutMs);
// Whether the copy shows the file at path (compared as full, canonical paths); nothing when it
// could not be asked.
std::optional<bool> ShowsFile(const QString& name, const QString& path, int timeoutMs = kDefaultTimeoutMs);
// Asks the copy to raise its frame; false when it could not be asked.
bool RequestRaise(const QString& name, int timeoutMs = kDefaultTimeoutMs);

// Whether two paths name the same file: canonical paths when both exist, else cleaned absolute
// paths.
bool SameFile(const QString& a, const QString& b);

}  // namespace instance

}  // namespace plotar
