#include "state/folderfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plotar {

#if defined(Q_OS_UNIX)

namespace {

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Opens an absolute folder path from the root down, refusing a link at any step.
int OpenFolderNoLinks(const QString& folder, int* error)
{
    const QString clean = QDir::cleanPath(folder);
    if (!QDir::isAbsolutePath(clean)) {
        *error = ENOENT;
        return -1;
    }
    Descriptor at(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (at.get() < 0) {
        *error = errno;
        return -1;
    }
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const int next = ::openat(at.get(), QFile::encodeName(part).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            *error = errno;
            return -1;
        }
        at.reset(next);
    }
    return at.release();
}

}  // namespace

FolderRemoval RemoveFileInFolder(const QString& folder, const QString& name, QString* error)
{
    const QByteArray entry = QFile::encodeName(name);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return FolderRemoval::NotRegularFile;
    int openError = 0;
    Descriptor dir(OpenFolderNoLinks(folder, &openError));
    if (dir.get() < 0) {
        if (error)
            *error = ErrnoText(openError);
        return openError == ENOENT || openError == ELOOP || openError == ENOTDIR ? FolderRemoval::NoFolder
                                                                                  : FolderRemoval::Failed;
    }
    struct stat st {};
    if (::fstatat(dir.get(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return FolderRemoval::NotRegularFile;
    if (::unlinkat(dir.get(), entry.constData(), 0) != 0) {
        if (error)
            *error = ErrnoText(errno);
        return FolderRemoval::Failed;
    }
    return FolderRemoval::Removed;
}

QString SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoText(errno);
    Descriptor dir(fd);
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return ErrnoText(errno);
    return QString();
}

#else

FolderRemoval RemoveFileInFolder(const QString& folder, const QString& name, QString* error)
{
    const QFileInfo dir(folder);
    if (!dir.isDir() || dir.isSymLink())
        return FolderRemoval::NoFolder;
    const QFileInfo file(QDir(folder).filePath(name));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || !file.isFile() || file.isSymLink())
        return FolderRemoval::NotRegularFile;
    QFile f(file.filePath());
    if (!f.remove()) {
        if (error)
            *error = f.errorString();
        return FolderRemoval::Failed;
    }
    return FolderRemoval::Removed;
}

// Windows has no call that flushes a folder's entries.
QString SyncFolder(const QString&)
{
    return QString();
}

#endif

}  // namespace plotar
