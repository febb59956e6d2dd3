#include "missionfile/missionwriter.h"

#include "missionfile/busypointer.h"
#include "missionfile/fileerror.h"
#include "missionfile/openmission.h"
#include "missionfile/sectionwriters.h"
#include "missionfile/textcopy.h"

#include "state/filedialogs.h"
#include "state/folderfiles.h"
#include "state/status.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>

#include <cerrno>

namespace plotar {

namespace {

// Depends on the step and detail still being as they were when the exception was thrown, so it has
// to run before either is changed.
QString TrailText(const App& app, const std::exception& failure)
{
    const FailureReport r = DescribeFailure(failure);
    return QStringLiteral("While [*** ") + app.vars.gLoadStep + app.vars.gLoadDetail + QStringLiteral(" ***].") +
           QLatin1Char('\n') + QStringLiteral("The following error occurred") + QLatin1Char('\n') + r.description +
           QStringLiteral(" Error [") + QString::number(r.number) + QLatin1Char(']');
}

void ReportSaveFailure(App& app, BusyPointer& busy, const std::exception& failure)
{
    // The message screen and the busy pointer go first, so that neither is still up while the box
    // waits for an answer.
    HideMessageScreen(app);
    busy.release();
    // The step is replaced by the whole report, built from its old value before the assignment.
    app.vars.gLoadStep = TrailText(app, failure);
    app.ports.messages->ask(app.vars.gLoadStep, app.vars.gMissionFileName + QStringLiteral(" *** Save Mission File Error ***"),
                            MsgButtons::Ok, MsgIcon::Critical);
}

// The mission file is complete by then, so this is a warning about the copy only.
void ReportTextCopyFailure(App& app, BusyPointer& busy, const std::exception& failure)
{
    HideMessageScreen(app);
    busy.release();
    app.ports.messages->ask(QStringLiteral("The mission file was saved, but its text copy was not.") +
                                QLatin1Char('\n') + TrailText(app, failure),
                            app.vars.gMissionFileName + QStringLiteral(" *** Save Text Copy Error ***"),
                            MsgButtons::Ok, MsgIcon::Exclamation);
}

// One read transaction over the building of the file: every statement reads the same catalogue,
// also while a second copy of the program writes to it, and the file is locked once rather than
// for every statement.
class CatalogueReading {
public:
    // If the database is closed or the transaction can't start, the flag stays false and the
    // destructor has nothing to end.
    explicit CatalogueReading(App& app) : db_(app.db.gDB()) { open_ = db_.isOpen() && db_.transaction(); }
    ~CatalogueReading()
    {
        // A rollback is enough to end it, as the transaction is there for reading.
        if (open_)
            db_.rollback();
    }
    CatalogueReading(const CatalogueReading&) = delete;
    CatalogueReading& operator=(const CatalogueReading&) = delete;

private:
    QSqlDatabase db_;
    bool open_ = false;
};

using SectionWriter = void (*)(App&, MissionSave&);
struct Step {
    const char* text;
    SectionWriter writer;
};
// The order here is the order of the sections in the file. The strings come last because they use
// the ground unit names gathered in the save by then.
constexpr Step kSteps[] = {
    {"Saving Summary Data", &SaveSummarySection},
    {"Saving Unit Data", &SaveUnitSections},
    {"Saving Unit Type Data", &SaveUnitTypeSections},
    {"Saving Waypoint Data", &SaveWaypointPathSections},
    {"Saving Formation Data", &SaveFormationSections},
    {"Saving Runway Data", &SaveRunwaySections},
    {"Saving String Data", &SaveStringsSection},
};

// The failure names the file and the system's reason. Qt leaves the reason of a write that
// stopped part-way, as on a full disk, as "Unknown error"; the system's own error then names it.
[[noreturn]] void ThrowFileFailure(const QSaveFile& file, int systemError)
{
    const QString reason = systemError != 0 ? qt_error_string(systemError) : file.errorString();
    throw MissionFileError(QStringLiteral("Cannot write ") + QDir::toNativeSeparators(file.fileName()) +
                               QStringLiteral(": ") + reason,
                           kErrFileAccess);
}

void OpenOrThrow(QSaveFile& file)
{
    if (!file.open(QIODevice::WriteOnly))
        ThrowFileFailure(file, 0);
}

void CommitOrThrow(QSaveFile& file, const QByteArray& bytes)
{
    // A buffer that cannot be flushed is not noticed by the commit, which would then put a
    // shortened file in the old one's place; so the flush is checked first.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        ThrowFileFailure(file, errno);
    errno = 0;
    if (!file.commit())
        ThrowFileFailure(file, errno);
    // The new name lasts through a power cut only once the folder holding it is on disk too.
    const QString unsynced = SyncFolder(QFileInfo(file.fileName()).absolutePath());
    if (!unsynced.isEmpty())
        throw MissionFileError(QDir::toNativeSeparators(file.fileName()) +
                                   QStringLiteral(" was written, but its folder could not be flushed to disk: ") +
                                   unsynced,
                               kErrFileAccess);
}

}  // namespace

void BuildMissionFile(App& app, MissionSave& save)
{
    save.file.reserve(1 << 20);
    CatalogueReading reading(app);
    for (const Step& step : kSteps) {
        // Cleared for each step, so that a failure before the step sets its own detail is not
        // reported with that of the step before.
        app.vars.gLoadDetail.clear();
        app.vars.gLoadStep = QLatin1String(step.text);
        step.writer(app, save);
    }
}

QString MissionFilePath(const App& app)
{
    const QString& path = app.vars.gMissionPath;
    // Only a relative path is placed under the game folder; an absolute or empty one, or one with
    // no folder set, is returned as it is.
    if (!path.isEmpty() && QFileInfo(path).isRelative() && !app.vars.gCFSFolder.isEmpty())
        return QDir(app.vars.gCFSFolder).filePath(path);
    return path;
}

// The old content stays until the commit, so a reader finds either the old file or the whole new
// one.
void ReplaceFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    OpenOrThrow(file);
    CommitOrThrow(file, bytes);
}

SaveResult SaveMissionFile(App& app)
{
    auto& v = app.vars;
    ShowMessageScreen(app, QStringLiteral("Saving Mission File"));
    ShowStatus(app, QStringLiteral("Saving ") + v.gMissionPath, kButtonText);
    // Declared outside the try blocks so that both handlers can release it before they show a box.
    BusyPointer busy(app);

    try {
        v.gLoadStep = QStringLiteral("Opening file for Save.");
        v.gLoadDetail.clear();
        // Nothing reaches the file's place until every section is built: a failure drops the
        // temporary file and leaves the old one as it was.
        QSaveFile file(MissionFilePath(app));
        // Opened before the sections are built, so a place that can't be written to is reported
        // without the work of building.
        OpenOrThrow(file);
        MissionSave save;
        BuildMissionFile(app, save);
        v.gLoadDetail.clear();
        v.gLoadStep = QStringLiteral("Writing file for Save.");
        CommitOrThrow(file, save.file.bytes());
    } catch (const std::exception& failure) {
        ReportSaveFailure(app, busy, failure);
        return SaveResult::Failed;
    }

    SaveResult result = SaveResult::Saved;
    // A block of its own: by now the mission file is committed, and a failure here must not be
    // reported as a failed save.
    try {
        v.gLoadDetail.clear();
        v.gLoadStep = QStringLiteral("Saving EXCEL Import File");
        SaveExcelImportFile(app);
    } catch (const std::exception& failure) {
        ReportTextCopyFailure(app, busy, failure);
        result = SaveResult::SavedWithoutTextCopy;
    }

    // Reached also when only the text copy failed, since the mission file exists; a failed save
    // has returned above and is not remembered.
    RememberMissionFile(app);
    MakeGameFolderCurrent(app);
    CallService(app.services.SetFrameCaption, QStringLiteral("Plotar: ") + v.gMissionFileName);
    busy.release();
    ShowStatus(app, QStringLiteral("Ready..."), kButtonText);
    HideMessageScreen(app);
    return result;
}

}  // namespace plotar
