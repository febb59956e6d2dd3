/*
 * Carries short text requests between running copies over local sockets, one line for the question
 * and one for the answer. A copy takes a name with InstanceServer::listenOnFreeSlot and answers in
 * onRequest; the functions in namespace instance ask through a local event loop with a time limit.
 * Both sides derive the same ordered list of names from the user and the settings folder, so they
 * need no other shared state.
 */
#include "frame/instancechannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace plotar {

namespace {

// The plain base name counts as the first slot, so numbering runs from .2 to .8.
constexpr int kSlots = 8;

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QStringLiteral("user");
    // Only characters that any socket name accepts.
    QString safe;
    // Each other character becomes an underscore: "a b-1" gives "a_b_1".
    for (QChar c : user)
        safe += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return safe;
}

// Sends one request line and waits for one answer line; empty when the copy did not answer.
QByteArray ask(const QString& name, const QByteArray& request, int timeoutMs)
{
    QLocalSocket socket;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    bool failed = false;
    // The loop is the context of each connection. It is destroyed before the socket, so a signal
    // from the socket's destructor cannot reach these local variables.
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        failed = true;
        loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&](QLocalSocket::LocalSocketError) {
        failed = true;
        loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine())
            loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        socket.write(request);
        socket.write("\n");
        socket.flush();
    });
    // Started before connecting, so the limit covers the connection as well as the answer.
    timeout.start(timeoutMs);
    socket.connectToServer(name);
    // Connecting can fail at once, before the loop runs, and a quit sent then has no effect;
    // without this test the call would sit out the whole time limit. Clicks and keys are held back
    // until the loop ends.
    if (!failed && !socket.canReadLine())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A complete answer counts even if the connection failed or time ran out right after it.
    if (failed && !socket.canReadLine())
        return {};
    return socket.readLine().trimmed();
}

}  // namespace

QString InstanceBaseName(const QString& settingsFolder)
{
    // Without a settings folder of its own a copy uses the user's store, the same for every copy.
    const QByteArray key = settingsFolder.isEmpty() ? QByteArray("user store")
                                                    : QDir::cleanPath(QDir(settingsFolder).absolutePath()).toUtf8();
    // Ten hex digits keep the socket name short. The path is cleaned first, so /a/b/../c and /a/c
    // lead to the same name.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(10));
    return QStringLiteral("plotar-") + userName() + QLatin1Char('-') + hash;
}

QStringList InstanceSlotNames(const QString& baseName)
{
    QStringList names{baseName};
    for (int i = 2; i <= kSlots; ++i)
        names << baseName + QLatin1Char('.') + QString::number(i);
    return names;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    // Only this user's own copies may ask.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::onConnection);
}

InstanceServer::~InstanceServer()
{
    server_->close();
}

// Asks before listening, because some platforms let two servers share one name and a successful
// listen would then not prove the slot free. A slot that cannot be taken is passed over for the
// next.
bool InstanceServer::listenOnFreeSlot(const QString& baseName)
{
    for (const QString& name : InstanceSlotNames(baseName)) {
        if (instance::IsRunning(name, 300))
            continue;
        if (listen(name))
            return true;
    }
    return false;
}

bool InstanceServer::listen(const QString& name)
{
    if (server_->listen(name))
        return true;
    // A socket left behind by a copy that ended without closing it.
    if (server_->serverError() == QAbstractSocket::AddressInUseError && !instance::IsRunning(name, 300)) {
        // Removing the name would cut off a copy still using it, so this happens after a question
        // has gone unanswered for 300 ms.
        QLocalServer::removeServer(name);
        return server_->listen(name);
    }
    return false;
}

QString InstanceServer::serverName() const
{
    return server_->serverName();
}

void InstanceServer::onConnection()
{
    // One signal may stand for several waiting connections, so all are fetched here.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onRequest(socket); });
        // A request that arrived before readyRead was connected would raise no further signal and
        // would stay unanswered.
        if (socket->canReadLine())
            onRequest(socket);
    }
}

void InstanceServer::onRequest(QLocalSocket* socket)
{
    // Handles several requests in one go; an unfinished line stays buffered until more data
    // arrives.
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine().trimmed();
        if (line == "PING") {
            socket->write("PONG\n");
        } else if (line.startsWith("QUERY ")) {
            // Skips the six characters of "QUERY ". A new mission, or an openMission that is not
            // set, leaves shown empty and is answered with NO.
            const QString path = QString::fromUtf8(line.mid(6));
            const QString shown = openMission ? openMission() : QString();
            const bool same = !shown.isEmpty() && instance::SameFile(path, shown);
            socket->write(same ? "YES\n" : "NO\n");
        } else if (line == "RAISE") {
            // Answered and flushed before the frame is raised, so the asker does not wait for the
            // window work.
            socket->write("OK\n");
            socket->flush();
            if (raise)
                raise();
        } else {
            // An unknown request still gets a line, which spares the asker the time limit;
            // ShowsFile turns it into nullopt.
            socket->write("?\n");
        }
        socket->flush();
    }
}

namespace instance {

bool IsRunning(const QString& name, int timeoutMs)
{
    return ask(name, "PING", timeoutMs) == "PONG";
}

// The slots are asked one after another, so the wait can add up to eight time limits: 8 * 1500 ms
// = 12 s with the default.
QStringList RunningCopies(const QString& baseName, int timeoutMs)
{
    QStringList running;
    for (const QString& name : InstanceSlotNames(baseName))
        if (IsRunning(name, timeoutMs))
            running << name;
    return running;
}

std::optional<bool> ShowsFile(const QString& name, const QString& path, int timeoutMs)
{
    // The path is made absolute here, since the other copy may have a different current folder.
    const QByteArray answer = ask(name, "QUERY " + QFileInfo(path).absoluteFilePath().toUtf8(), timeoutMs);
    if (answer == "YES")
        return true;
    if (answer == "NO")
        return false;
    return std::nullopt;
}

bool RequestRaise(const QString& name, int timeoutMs)
{
    // True means that the request was received; the frame may not be in front yet.
    return ask(name, "RAISE", timeoutMs) == "OK";
}

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // Canonical paths follow links but are empty for missing files, so without this test two
    // different missing files would compare as equal.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

}  // namespace instance

}  // namespace plotar
