#pragma once
// A folder that its user cannot write, as an installation folder is: the folder and its files lose
// their write permissions for as long as the guard lives (or only the files do), and a check runs
// as a user to whom that applies. Root may write anything, so when the tests run as root the check runs in a child
// process that has taken the unprivileged account "nobody".

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#if defined(__unix__)
#include <grp.h>
#include <unistd.h>
#endif

namespace plotar::test {

class ReadOnlyFolder {
public:
    enum Scope {
        FilesAndFolder,  // nothing can be written or made in the folder
        FilesOnly,       // the files cannot be written; anyone may make new ones beside them
    };
    explicit ReadOnlyFolder(QString path, Scope scope = FilesAndFolder) : path_(std::move(path))
    {
        for (const QString& name : entries())
            QFile::setPermissions(QDir(path_).filePath(name), kReadable);
        QFile::setPermissions(path_, scope == FilesOnly ? kReadable | kEnterable | kWritable : kReadable | kEnterable);
    }
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(path_, kReadable | kEnterable | QFileDevice::WriteOwner);
        for (const QString& name : entries())
            QFile::setPermissions(QDir(path_).filePath(name), kReadable | QFileDevice::WriteOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // The names in the folder, hidden ones included (a journal or log left beside a database).
    QStringList entries() const
    {
        return QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
    }

private:
    static constexpr QFileDevice::Permissions kReadable =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    static constexpr QFileDevice::Permissions kEnterable =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    static constexpr QFileDevice::Permissions kWritable =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QString path_;
};

// Runs `check` in a child process as a user who may not write what is read-only, and fails the
// test with what the check found wrong (it returns an empty text when nothing was).
inline void ExpectWithoutWriteAccess(const std::function<QString()>& check)
{
#if defined(__unix__)
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                std::fputs("could not take the account nobody", stderr);
                std::_Exit(2);
            }
            const QByteArray wrong = check().toUtf8();
            std::fputs(wrong.constData(), stderr);
            // No destructors: the parent's objects are the parent's to end.
            std::_Exit(wrong.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "needs a POSIX system to take away the right to write";
#endif
}

}  // namespace plotar::test
