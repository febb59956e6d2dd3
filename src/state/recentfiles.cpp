#include "state/settings.h"

#include "state/gamepath.h"

#include <QDir>
#include <QFileInfo>

namespace plotar {

namespace {

constexpr int kRecentEntries = 4;

bool HasFolder(const QString& entry)
{
    return entry.contains(QLatin1Char('/')) || entry.contains(QLatin1Char('\\'));
}

QStringList& FourEntries(QStringList& entries)
{
    while (entries.size() < kRecentEntries)
        entries.append(QString());
    while (entries.size() > kRecentEntries)
        entries.removeLast();
    return entries;
}

}  // namespace

QString GameMissionsFolder(const App& app)
{
    if (app.vars.gCFSFolder.isEmpty())
        return {};
    return FindPathNoCase(app.vars.gCFSFolder, QStringLiteral("missions"));
}

QString RecentFilePath(const App& app, const QString& entry)
{
    if (entry.isEmpty() || HasFolder(entry))
        return entry;
    const QString missions = GameMissionsFolder(app);
    if (missions.isEmpty())
        return entry;
    return FindPathNoCase(missions, entry);
}

QString RecentFileEntry(const App& app, const QString& missionPath)
{
    if (!HasFolder(missionPath))
        return missionPath;
    const QFileInfo file(missionPath);
    if (!file.exists())
        return missionPath;
    // The bare name is kept only when opening it again leads back to this very file; a file of
    // the same name in another folder (say ".../My Missions/") keeps its full path.
    const QString bare = file.fileName();
    const QFileInfo again(RecentFilePath(app, bare));
    // The same absolute path is the same file; only different ones need their links resolved.
    if (QDir::cleanPath(again.absoluteFilePath()) == QDir::cleanPath(file.absoluteFilePath())
        || (again.exists() && again == file))
        return bare;
    return missionPath;
}

void AddRecentFile(App& app, const QString& entry)
{
    const QString e = RecentFileEntry(app, entry);
    QStringList& files = FourEntries(app.vars.gRecentFiles);
    for (int i = 0; i < kRecentEntries; ++i) {
        if (files[i] == e) {
            for (int j = i; j < kRecentEntries - 1; ++j)
                files[j] = files[j + 1];
            files[kRecentEntries - 1].clear();
            break;
        }
    }
    // Copying from the end keeps an entry from being overwritten before it has moved. With A, B,
    // C, D listed, adding C first closes its gap to A, B, D and ends as C, A, B, D; adding E
    // instead drops D.
    for (int j = kRecentEntries - 1; j > 0; --j)
        files[j] = files[j - 1];
    files[0] = e;
    RefreshRecentMenu(app);
}

QString RecentFileMenuName(int index)
{
    return QStringLiteral("mnudummy(%1)").arg(index);
}

void RefreshRecentMenu(App& app)
{
    QStringList& files = FourEntries(app.vars.gRecentFiles);
    for (int i = 1; i <= kRecentEntries; ++i) {
        MenuItem& item = app.menus(RecentFileMenuName(i));
        const QString& entry = files[i - 1];
        item.setCaption(entry);
        item.setVisible(!entry.isEmpty());
    }
    // Item 0 holds no file, as the files take items 1 to 4. It is only ever shown here;
    // ApplyMenuRules hides it with the others during layout editing.
    if (!files[0].isEmpty())
        app.menus(RecentFileMenuName(0)).setVisible(true);
}

}  // namespace plotar
