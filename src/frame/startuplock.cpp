#include "frame/startuplock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace plotar {

StartupLock::StartupLock(QString path) : path_(std::move(path)) {}

#if defined(Q_OS_UNIX)

StartupLock::~StartupLock()
{
    // Closing gives the lock back. The file stays: removing it could let a copy that opened it
    // before and one that makes it anew both hold a lock.
    if (fd_ >= 0)
        ::close(fd_);
}

bool StartupLock::tryLock(int timeoutMs)
{
    if (locked_)
        return true;
    if (fd_ < 0)
        fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return locked_ = true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

#else

StartupLock::~StartupLock() = default;

bool StartupLock::tryLock(int timeoutMs)
{
    if (locked_)
        return true;
    if (!file_) {
        file_ = std::make_unique<QLockFile>(path_);
        file_->setStaleLockTime(10000);
    }
    return locked_ = file_->tryLock(timeoutMs);
}

#endif

}  // namespace plotar
