#include "state/gamepath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace plotar {

QString FindPathNoCase(const QString& folder, const QString& relative)
{
    QString path = folder;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    bool exists = true;
    const QStringList parts =
        QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QDir dir(path.isEmpty() ? QStringLiteral(".") : path);
        QString name = part;
        if (exists && !QFileInfo::exists(dir.filePath(part))) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot,
                                                      QDir::Name);
            exists = false;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    name = entry;
                    exists = true;
                    break;
                }
            }
        }
        path = path.isEmpty() ? name : QDir(path).filePath(name);
    }
    return path;
}

int FileNameStart(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so the later of the two kinds counts:
    // "a\b/c" gives 4.
    return int(std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
}

}  // namespace plotar
