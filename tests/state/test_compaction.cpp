#include "state/compaction.h"

#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "state/lookups.h"
#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::ReadFile;

namespace {

class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows written and deleted leave free pages for the compaction to drop.
        QString rows;
        // Both markers take i + 10, so these are families 11 to 410. The DELETE below removes them
        // all and spares any row numbered 10 or less.
        for (int i = 1; i <= 400; ++i)
            rows += QStringLiteral("INSERT INTO tblFamily VALUES ('Family %1 with a longer name to fill pages', %1);\n").arg(i + 10);
        rows += QStringLiteral("DELETE FROM tblFamily WHERE Family > 10;\n");
        cat = std::make_unique<test::FixtureCatalogue>(rows);
        t.app.vars.gDBPath = cat->path;
        ASSERT_EQ(OpenDatabase(t.app, cat->path), CatalogueOpen::Opened);
    }
    test::TestApp t;
    // Held by pointer because its rows are only put together in SetUp.
    std::unique_ptr<test::FixtureCatalogue> cat;
};

}  // namespace

TEST_F(CompactionTest, ReplacesTheCatalogueWithASmallerCopyAndOpensItAgain)
{
    const qint64 before = QFileInfo(cat->path).size();
    EXPECT_TRUE(CompactDatabase(t.app));
    EXPECT_LT(QFileInfo(cat->path).size(), before);
    EXPECT_FALSE(QFileInfo::exists(CompactionTempPath(cat->path)));
    EXPECT_TRUE(t.app.db.isOpen());
    EXPECT_EQ(t.app.db.path(), cat->path);
    EXPECT_TRUE(t.messages->asked.empty());
    EXPECT_EQ(t.messageScreen->events, (QStringList{QStringLiteral("show:Compacting Database"), QStringLiteral("process"),
                                                 QStringLiteral("hide")}));
}

TEST_F(CompactionTest, AFailureKeepsTheOldFileAndTheCatalogueOpen)
{
    // One obstacle: arrange sets it up before the compaction and undo takes it away again.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // The case functions capture temp and folder by reference, so both must outlive the table.
    const QString temp = CompactionTempPath(cat->path);
    const QString folder = QFileInfo(cat->path).absolutePath();
    const Case cases[] = {
        {"a temporary file left from an earlier attempt", [&] { QFile f(temp); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("old"); },
         [&] { QFile::remove(temp); }},
        {"a read-only catalogue file",
         [&] { QFile::setPermissions(cat->path, QFileDevice::ReadOwner | QFileDevice::ReadUser); },
         [&] { QFile::setPermissions(cat->path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }},
        {"a read-only folder",
         [&] { QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
         [&] { QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Taken after arrange, so a leftover temporary file is part of the expected listing: a
        // failed compaction must not delete it either.
        const QByteArray before = ReadFile(cat->path);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        // True only when no obstacle is in effect. The leftover-file case never skips, because its
        // file exists whoever runs the test.
        if (!QFileInfo::exists(temp) && QFileInfo(cat->path).isWritable() && QFileInfo(folder).isWritable()) {
            c.undo();  // running as root: permissions stop no one
            continue;
        }
        // The recorder keeps messages from earlier cases, which would spoil the count of one
        // below.
        t.messages->asked.clear();
        EXPECT_FALSE(CompactDatabase(t.app));
        EXPECT_EQ(ReadFile(cat->path), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
        EXPECT_TRUE(t.app.db.isOpen());
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Database Compact Error"));
        EXPECT_TRUE(t.messages->asked[0].text.startsWith(QStringLiteral("Error compacting Database.\nError: [")));
        EXPECT_TRUE(t.messages->asked[0].text.endsWith(QStringLiteral("]\nIf all else fails, try restarting Plotar")));
        // The next case must meet only its own obstacle.
        c.undo();
    }
}

TEST(Compaction, ADamagedCatalogueIsRefusedAndLeftAsItIs)
{
    test::FixtureCatalogue cat(QStringLiteral("INSERT INTO GrndTypes (ID, UnitType) VALUES (7, 4001);"));
    test::EmptyUnitTypeIndex(cat.path);
    const QByteArray before = ReadFile(cat.path);
    test::TestApp t;
    t.app.vars.gDBPath = cat.path;
    ASSERT_EQ(OpenDatabase(t.app, cat.path), CatalogueOpen::Opened);
    ASSERT_TRUE(t.app.db.damaged());
    t.messages->asked.clear();

    EXPECT_FALSE(CompactDatabase(t.app));
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, DamagedCatalogueText(t.app.db));
    EXPECT_TRUE(t.messageScreen->events.isEmpty());
    EXPECT_TRUE(t.app.db.isOpen());
    EXPECT_FALSE(QFileInfo::exists(CompactionTempPath(cat.path)));
    CloseDatabase(t.app);
    EXPECT_EQ(ReadFile(cat.path), before);
}
