// The lock that copies started together take in turn for the running-copy check.
#include "frame/startuplock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace plotar {
namespace {

TEST(StartupLock, OneCopyAtATimeAndFreeAgainOnceGivenBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plotar-test.lock"));
    auto first = std::make_unique<StartupLock>(path);
    ASSERT_TRUE(first->tryLock(0));
    EXPECT_TRUE(first->tryLock(0));  // taking it again while holding it is no wait

    StartupLock second(path);
    EXPECT_FALSE(second.tryLock(50));
    EXPECT_FALSE(second.locked());
    first.reset();
    EXPECT_TRUE(second.tryLock(0));
    EXPECT_TRUE(second.locked());

    // A lock in a folder that is not there is not taken, and nothing waits for it.
    StartupLock nowhere(dir.filePath(QStringLiteral("gone/plotar-test.lock")));
    EXPECT_FALSE(nowhere.tryLock(0));
}

}  // namespace
}  // namespace plotar
