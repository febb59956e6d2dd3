#include "editor/missionlist.h"

#include "missionfile/openmission.h"
#include "state/catalogue.h"
#include "state/folderfiles.h"
#include "state/gamepath.h"
#include "state/numbers.h"
#include "state/services.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace plotar {

namespace {

// Must keep the order of MissionListColumn, since MissionListField and MissionListSource both
// index it by column. The array's size is fixed by the enum, so an entry left out still compiles
// and leaves a null pointer at the end.
const char* const kFields[kMissionListColumnCount] = {
    "MissionID", "Title", "Type", "Summary", "Objective", "Date", "Time",
    "Reqrd", "Clouds", "Wind", "Visibility", "Map", "Allegiance", "Filename",
};

const QString kDeleteTitle = QStringLiteral("Delete Mission File");
const QString kLoadTitle = QStringLiteral("Load Mission File");

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A stored number as a whole number, when it is one.
std::optional<int> Whole(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    // Accepts 3.0 as 3 but refuses 2.5, infinities and NaN. The 1e9 bound keeps the cast below
    // within the range of int.
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e9)
        return std::nullopt;
    return int(d);
}

// Both ways of deleting end here. A catalogue error is caught and told, with failureText as its
// first words, so the caller needs to pass on no more than the result; the menus are touched only
// after a successful delete.
bool RemoveSummaryRow(App& app, const QVariant& missionId, const QString& failureText)
{
    try {
        ExecuteStatement(app.db, QStringLiteral("DELETE FROM tblMissions WHERE MissionID=?"), {missionId});
    } catch (const CatalogueError& e) {
        app.ports.messages->tell(failureText + QStringLiteral("\nError Message [") + QString::fromStdString(e.what()) +
                                     QLatin1Char(']'),
                                 kDeleteTitle, MsgIcon::Critical);
        return false;
    }
    // View > Missions Summary follows whether any summary is left.
    CheckMissionTable(app);
    ApplyMenuRules(app);
    return true;
}

}  // namespace

QString MissionListField(int column)
{
    // The count itself is already out of range: the last valid column is one below it.
    return column >= 0 && column < kMissionListColumnCount ? QLatin1String(kFields[column]) : QString();
}

int MissionListChoice(int stored)
{
    return stored >= 0 && stored < kAllegianceChoices ? stored : 0;
}

QString MissionListSource(int choice)
{
    QString sql = QStringLiteral("select ");
    // The comma goes before each field but the first. The brackets keep names such as Date and
    // Time from being read as SQL words.
    for (int c = 0; c < kMissionListColumnCount; ++c)
        sql += (c ? QStringLiteral(",[") : QStringLiteral("[")) + QLatin1String(kFields[c]) + QLatin1Char(']');
    sql += QStringLiteral(" from [tblMissions]");
    // The choice selects one of these fixed conditions and is never written into the text itself.
    // A stored 7 becomes 0 first and so lists every mission, as "All" does.
    switch (MissionListChoice(choice)) {
    case 1: sql += QStringLiteral(" where allegiance=1"); break;
    case 2: sql += QStringLiteral(" where allegiance=2"); break;
    case 3: sql += QStringLiteral("  where allegiance=3"); break;
    default: break;
    }
    return sql + QStringLiteral(" order by [Title]");
}

QString AllegianceName(const QVariant& allegiance)
{
    // Null, text that is no number and fractions all become 0 here, which falls to the empty
    // default.
    switch (Whole(allegiance).value_or(0)) {
    case 1: return QStringLiteral("RAF");
    case 2: return QStringLiteral("Luftwaffe");
    case 3: return QStringLiteral("USAAF");
    default: return QString();
    }
}

QString WeatherText(const ItemList& box, const QVariant& position)
{
    const std::optional<int> at = Whole(position);
    // Positions count from 0, so in a box of five items 4 is the last that gives a text and 5
    // gives none.
    if (!at || *at < 0 || *at >= box.count())
        return QString();
    return box.itemText(*at);
}

QString FieldText(const QVariant& value)
{
    // Tested before the type, because a null value of type double would otherwise convert to 0 and
    // show as a number.
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return ShortestText(value.toDouble());
    return value.toString();
}

MissionFileCheck CheckMissionFile(const App& app, const QString& path)
{
    // Starts as NoFile with an empty path, which is what the early returns give back. From the
    // resolved name on, path is filled for whichever state follows.
    MissionFileCheck check;
    if (path.trimmed().isEmpty())
        return check;
    const QFileInfo named(path);
    if (!named.exists())
        return check;
    // What the name leads to, with every link and ".." resolved; the name itself may mislead.
    const QFileInfo file(named.canonicalFilePath());
    check.path = file.filePath();
    // canonicalFilePath is empty when the file does not exist, so one that vanished after the test
    // above still counts as NoFile.
    if (check.path.isEmpty())
        return check;
    // The ending is tested on the resolved name: a link a.mis that leads to notes.txt is not a
    // mission file here.
    if (!file.isFile() || !file.fileName().endsWith(QStringLiteral(".mis"), Qt::CaseInsensitive)) {
        check.state = MissionFileState::NotMissionFile;
        return check;
    }
    // Resolved in the same way as the file, so that a link in the game folder's own path does not
    // make the two differ.
    const QString folder =
        QFileInfo(FindPathNoCase(app.vars.gCFSFolder, QStringLiteral("missions"))).canonicalFilePath();
    // QFileInfo compares paths as the file system does, without regard to case where it ignores it.
    if (folder.isEmpty() || QFileInfo(file.absolutePath()) != QFileInfo(folder)) {
        // Only the file's immediate parent is compared, so missions/old/a.mis ends here as well.
        // So does every file when the missions folder can't be found.
        check.state = MissionFileState::OutsideFolder;
        return check;
    }
    check.state = MissionFileState::Deletable;
    return check;
}

QString MissionDeleteQuestion(const QString& fileName, const QString& title)
{
    return QStringLiteral("You are about to delete the following:\n\nFile: ") + fileName + QStringLiteral("\nTitle: ") +
           title + QStringLiteral("\n\nAre you sure?");
}

bool DeleteListedMission(App& app, const QVariant& missionId, const QString& path, const QString& title)
{
    auto& messages = *app.ports.messages;
    const MissionFileCheck check = CheckMissionFile(app, path);
    switch (check.state) {
    case MissionFileState::NoFile: {
        // The table is only as fresh as the last scan: a summary whose file is gone may go alone.
        const QString text = (path.trimmed().isEmpty() ? QStringLiteral("This summary names no mission file.")
                                                       : QStringLiteral("The mission file is not there any more:\n") +
                                                             Shown(path)) +
                             QStringLiteral("\n\nRemove its summary from the list?");
        if (messages.ask(text, kDeleteTitle, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
            return false;
        return RemoveSummaryRow(app, missionId, QStringLiteral("The summary could not be removed."));
    }
    case MissionFileState::NotMissionFile:
        messages.tell(QStringLiteral("This summary does not name a mission file:\n") + Shown(path) +
                          QStringLiteral("\n\nNothing was deleted."),
                      kDeleteTitle, MsgIcon::Exclamation);
        return false;
    case MissionFileState::OutsideFolder:
        messages.tell(QStringLiteral("Only mission files in the game's missions folder are deleted from here. This "
                                     "summary names\n") +
                          Shown(check.path) + QStringLiteral("\n\nNothing was deleted."),
                      kDeleteTitle, MsgIcon::Exclamation);
        return false;
    case MissionFileState::Deletable: break;
    }

    const QString name = QFileInfo(check.path).fileName();
    if (messages.ask(MissionDeleteQuestion(name, title), kDeleteTitle, MsgButtons::YesNo, MsgIcon::Exclamation) !=
        MsgAnswer::Yes)
        return false;
    // The folder or the file may have been swapped for a link while the question was open.
    const MissionFileCheck again = CheckMissionFile(app, path);
    QString error;
    const FolderRemoval removal =
        again.state == MissionFileState::Deletable && again.path == check.path
            ? RemoveFileInFolder(QFileInfo(check.path).absolutePath(), name, &error)
            : FolderRemoval::NotRegularFile;
    if (removal == FolderRemoval::NotRegularFile || removal == FolderRemoval::NoFolder) {
        messages.tell(QStringLiteral("The mission file changed while the question was open:\n") + Shown(check.path) +
                          QStringLiteral("\n\nNothing was deleted."),
                      kDeleteTitle, MsgIcon::Exclamation);
        return false;
    }
    if (removal == FolderRemoval::Failed) {
        messages.tell(QStringLiteral("The mission file could not be deleted:\n") + Shown(check.path) +
                          QStringLiteral("\n[") + error + QLatin1Char(']'),
                      kDeleteTitle, MsgIcon::Critical);
        return false;
    }
    RemoveSummaryRow(app, missionId,
                     QStringLiteral("The file ") + name + QStringLiteral(" was deleted, but its summary could not be "
                                                                         "removed from the list."));
    // The file is gone either way: the list is read again.
    return true;
}

bool LoadListedMission(App& app, const QString& path)
{
    // Unlike CheckMissionFile, this leaves links unresolved and accepts a file in any folder; the
    // ending is tested on the name as the row gives it.
    const QFileInfo file(path);
    if (path.trimmed().isEmpty() || !file.exists()) {
        const QString what = path.trimmed().isEmpty()
                                 ? QStringLiteral("This summary names no mission file.")
                                 : QStringLiteral("The mission file is not there any more:\n") + Shown(path);
        app.ports.messages->tell(what + QStringLiteral("\n\nThe mission being edited stays as it is."), kLoadTitle,
                                 MsgIcon::Exclamation);
        return false;
    }
    // The test above also lets folders through, since they exist too; a folder named x.mis is
    // stopped here.
    if (!file.isFile() || !file.fileName().endsWith(QStringLiteral(".mis"), Qt::CaseInsensitive)) {
        app.ports.messages->tell(QStringLiteral("This summary does not name a mission file:\n") + Shown(path) +
                                     QStringLiteral("\n\nThe mission being edited stays as it is."),
                                 kLoadTitle, MsgIcon::Exclamation);
        return false;
    }
    // Made absolute so that the path no longer depends on the current directory.
    OpenMissionFromPath(app, file.absoluteFilePath());
    return true;
}

}  // namespace plotar
