#pragma once
// The lock that copies of the program started together take in turn for the running-copy check,
// so that two of them never both take themselves for the first.

#include <QString>

#include <memory>

class QLockFile;

namespace plotar {

class StartupLock {
public:
    // The lock of a file path; nothing is taken yet.
    explicit StartupLock(QString path);
    // Gives the lock back.
    ~StartupLock();
    StartupLock(const StartupLock&) = delete;
    StartupLock& operator=(const StartupLock&) = delete;

    // Waits at most timeoutMs for the lock; false when another copy still holds it then.
    bool tryLock(int timeoutMs);
    bool locked() const { return locked_; }

private:
    QString path_;
    bool locked_ = false;
#if defined(Q_OS_UNIX)
    // An advisory lock on an open file: it ends with the process that holds it, so it is never
    // left stale, and nothing is written or flushed to the disk for it.
    int fd_ = -1;
#else
    std::unique_ptr<QLockFile> file_;
#endif
};

}  // namespace plotar
