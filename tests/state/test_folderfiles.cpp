// Removing a file relative to its folder, and flushing a folder, on folders made by hand.

#include "state/folderfiles.h"

#include "support/fixturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plotar;

#if defined(Q_OS_UNIX)
TEST(FolderFiles, OnlyARegularFileReachedWithoutLinksIsRemoved)
{
    QTemporaryDir root;
    QDir dir(QFileInfo(root.path()).canonicalFilePath());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("missions/sub")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("elsewhere")));
    const QString missions = dir.filePath(QStringLiteral("missions"));
    const QString keep = dir.filePath(QStringLiteral("elsewhere/Keep.mis"));
    test::WriteFile(keep, "keep");
    ASSERT_TRUE(QFile::link(keep, QDir(missions).filePath(QStringLiteral("Link.mis"))));
    // A link on the folder's own path, at its end and further up.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), dir.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(root.path(), dir.filePath(QStringLiteral("elsewhere/up"))));

    const struct {
        const char* what;
        QString folder, name;
        FolderRemoval expected;
    } cases[] = {
        {"a link to a file outside", missions, QStringLiteral("Link.mis"), FolderRemoval::NotRegularFile},
        {"a folder", missions, QStringLiteral("sub"), FolderRemoval::NotRegularFile},
        {"nothing by that name", missions, QStringLiteral("Gone.mis"), FolderRemoval::NotRegularFile},
        {"a name that climbs out", missions, QStringLiteral("../elsewhere/Keep.mis"), FolderRemoval::NotRegularFile},
        {"a folder that is a link", dir.filePath(QStringLiteral("linked")), QStringLiteral("Keep.mis"),
         FolderRemoval::NoFolder},
        {"a link further up the path", dir.filePath(QStringLiteral("elsewhere/up/elsewhere")),
         QStringLiteral("Keep.mis"), FolderRemoval::NoFolder},
        {"a folder that is not there", dir.filePath(QStringLiteral("none")), QStringLiteral("Keep.mis"),
         FolderRemoval::NoFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RemoveFileInFolder(c.folder, c.name), c.expected);
        EXPECT_TRUE(QFile::exists(keep));
        EXPECT_TRUE(QFileInfo(QDir(missions).filePath(QStringLiteral("Link.mis"))).isSymLink());
    }

    test::WriteFile(QDir(missions).filePath(QStringLiteral("Raid.mis")), "raid");
    EXPECT_EQ(RemoveFileInFolder(missions, QStringLiteral("Raid.mis")), FolderRemoval::Removed);
    EXPECT_FALSE(QFile::exists(QDir(missions).filePath(QStringLiteral("Raid.mis"))));
}
#endif

TEST(FolderFiles, SyncFolderTellsWhyItCouldNot)
{
    QTemporaryDir root;
    EXPECT_EQ(SyncFolder(root.path()), QString());
#if defined(Q_OS_UNIX)
    EXPECT_FALSE(SyncFolder(QDir(root.path()).filePath(QStringLiteral("none"))).isEmpty());
#endif
}
