/*
 * Finds the game's install folder and the user's name from the environment, the registry or the
 * account database. Outside Windows the folder search reads a Wine prefix's system.reg as text,
 * undoes its escapes, and turns the Windows path it finds into a local one. A failed step in that
 * chain yields an empty string, which the callers pass on as "not known". Nothing is cached, so
 * each call reads its sources again.
 */
#include "state/hostinfo.h"

#include "state/gamepath.h"
#include "state/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <optional>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace plotar {

namespace {

// Undoes the escapes of a Wine registry string starting after its opening quote; `pos` ends just
// after the closing quote. False when the string is not closed on this line.
bool ReadQuoted(QStringView line, qsizetype& pos, QString& out)
{
    // A backslash takes the next character with it, so an escaped quote does not end the string
    // and a doubled backslash gives one. A lone backslash at the end of the line is kept as it is.
    out.clear();
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c == u'"')
            return true;
        if (c != u'\\' || pos >= line.size()) {
            out.append(c);
            continue;
        }
        const QChar e = line[pos++];
        switch (e.unicode()) {
        case u'n': out.append(u'\n'); break;
        case u'r': out.append(u'\r'); break;
        case u't': out.append(u'\t'); break;
        case u'0': out.append(QChar(0)); break;
        case u'x': {
            // At most four hexadecimal digits belong to the escape, so "\x00411" gives "A"
            // followed by "1". Without any digit the conversion fails and nothing is appended.
            qsizetype end = pos;
            while (end < line.size() && end - pos < 4 && QStringView(u"0123456789abcdefABCDEF").contains(line[end]))
                ++end;
            bool ok = false;
            const uint code = line.mid(pos, end - pos).toUInt(&ok, 16);
            if (ok)
                out.append(QChar(char16_t(code)));
            pos = end;
            break;
        }
        default: out.append(e); break;
        }
    }
    return false;
}

// The key name of a section line "[Software\\Vendor\\Key] 1690000000", or nothing.
std::optional<QString> SectionName(QStringView line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    QString name;
    // The first unescaped "]" ends the name, so the number after it is ignored, and doubled
    // backslashes come out single, as in the key the caller passes.
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u']')
            return name;
        if (c == u'\\' && i + 1 < line.size())
            name.append(line[++i]);
        else
            name.append(c);
    }
    return std::nullopt;
}

}  // namespace

QString ReadWineRegistryValue(const QString& regFile, const QString& key, const QString& valueName)
{
    QFile file(regFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inKey = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            const auto name = SectionName(line);
            // Each section line decides anew whether the values below it count; a malformed one
            // switches matching off.
            inKey = name && name->compare(key, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inKey || !(line.startsWith(u'"') || line.startsWith(u'@')))
            continue;
        // A line starting with "@" holds the key's default value. Its name stays empty and
        // position 1 is already the "=", where ReadQuoted leaves pos for a named value.
        qsizetype pos = 1;
        QString name;
        if (line.startsWith(u'"') && !ReadQuoted(line, pos, name))
            continue;
        if (name.compare(valueName, Qt::CaseInsensitive) != 0 || pos >= line.size() || line[pos] != u'=')
            continue;
        QStringView rest = QStringView(line).mid(pos + 1);
        // The prefix marks an expandable string. It is skipped, but variables such as
        // %ProgramFiles% inside the text stay unexpanded.
        if (rest.startsWith(u"str(2):"))
            rest = rest.mid(7);
        // The name has matched, so another type, such as dword, ends the search with an empty
        // result.
        if (!rest.startsWith(u'"'))
            return {};
        qsizetype at = 1;
        QString value;
        return ReadQuoted(rest, at, value) ? value : QString();
    }
    return {};
}

QString WinePathToLocal(const QString& prefix, const QString& windowsPath)
{
    if (windowsPath.size() < 2 || windowsPath[1] != u':' || !windowsPath[0].isLetter())
        return {};
    const QString drive = windowsPath.left(2).toLower();
    // Wine keeps an entry per drive here, usually a symbolic link, which isDir follows. If the one
    // for C: is missing, drive_c serves instead.
    QString root = QDir(prefix).filePath(QStringLiteral("dosdevices/") + drive);
    if (!QFileInfo(root).isDir()) {
        if (drive != QLatin1String("c:"))
            return {};
        root = QDir(prefix).filePath(QStringLiteral("drive_c"));
        if (!QFileInfo(root).isDir())
            return {};
    }
    // For "C:\Games\CFS" the rest is "\Games\CFS"; FindPathNoCase skips the empty part before the
    // first separator.
    return FindPathNoCase(root, windowsPath.mid(2));
}

QString WineGameFolder(const QString& prefix)
{
    const QString systemReg = QDir(prefix).filePath(QStringLiteral("system.reg"));
    const QString key = QString(kGameRegistryKey);
    QString path = ReadWineRegistryValue(systemReg, key, kGameRegistryValue);
    if (path.isEmpty()) {
        // A 64-bit prefix keeps a 32-bit program's machine keys below Wow6432Node.
        QString wow = key;
        // The position is just the length of "SOFTWARE\", so kGameRegistryKey has to begin with
        // that part for the insertion to fall between two key names.
        wow.insert(int(QStringLiteral("SOFTWARE\\").size()), QStringLiteral("Wow6432Node\\"));
        path = ReadWineRegistryValue(systemReg, wow, kGameRegistryValue);
    }
    if (path.isEmpty())
        return {};
    const QString local = WinePathToLocal(prefix, path);
    // FindPathNoCase also returns paths that do not exist, so the folder has to be tested here.
    return QFileInfo(local).isDir() ? local : QString();
}

QString SystemHost::gameInstallFolder() const
{
    // The variable wins without a check that the folder exists. It is made absolute so that a
    // later change of the current folder cannot alter its meaning.
    const QString fromEnvironment = qEnvironmentVariable(kGameDirVariable);
    if (!fromEnvironment.isEmpty())
        return QFileInfo(fromEnvironment).absoluteFilePath();
#ifdef Q_OS_WIN
    // The 32-bit view is named explicitly, because a 64-bit process would otherwise read a
    // different branch of the machine keys.
    const QSettings registry(QStringLiteral("HKEY_LOCAL_MACHINE\\") + kGameRegistryKey, QSettings::Registry32Format);
    return registry.value(kGameRegistryValue).toString();
#else
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::home().filePath(QStringLiteral(".wine"));
    return WineGameFolder(prefix);
#endif
}

QString SystemHost::registeredUserName() const
{
#ifdef Q_OS_WIN
    const QSettings registry(QStringLiteral("HKEY_CURRENT_USER\\") + kUserRegistryKey, QSettings::NativeFormat);
    return registry.value(kUserRegistryValue).toString();
#elif defined(Q_OS_UNIX)
    // sysconf gives -1 when the system states no size, and the fixed size is used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means that no such account exists. The strings of the
    // entry lie in buffer, so the name is copied out before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return {};
    // The full name is the first comma-separated field of the account's comment.
    return QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
#else
    return {};
#endif
}

}  // namespace plotar
