// A save reaches the disk only once the folder that holds the new file has been flushed too.

#include "missionfile/missionwriter.h"

#include "missionfile/writerfixture.h"
#include "support/readonlyfolder.h"

#include <QFileInfo>

using namespace plotar;
using namespace plotar::test;

// A folder its user may write but not read cannot be flushed: the save says so rather than
// reporting a save that a power cut could undo.
TEST(SaveMissionFileDeathTest, AFolderThatCannotBeFlushedIsReported)
{
    WriterApp t;
    t.BuildExample();
    const auto all = QFileDevice::Permissions(0x3333);  // write and enter, for everyone
    ASSERT_TRUE(QFile::setPermissions(t.folder.path(), all));
    ExpectWithoutWriteAccess([&] {
        QStringList wrong;
        if (SaveMissionFile(t.app) != SaveResult::Failed)
            wrong << QStringLiteral("the save was reported as done");
        if (t.messages->asked.size() != 1 ||
            !t.messages->asked[0].text.contains(QStringLiteral("its folder could not be flushed to disk")))
            wrong << QStringLiteral("no message about the folder");
        return wrong.join(QStringLiteral("; "));
    });
    QFile::setPermissions(t.folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
