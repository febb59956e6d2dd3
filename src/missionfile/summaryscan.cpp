#include "missionfile/summaryscan.h"

#include "missionfile/missionsummary.h"
#include "state/catalogue.h"
#include "state/gamepath.h"
#include "state/lookups.h"
#include "state/services.h"
#include "state/status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>

#include <exception>

namespace plotar {

namespace {

const QString kInsertSQL = QStringLiteral(
    "INSERT INTO tblMissions (Title, Summary, Objective, Type, Date, Time, Reqrd, Clouds, Visibility, Wind, Map, "
    "Allegiance, Filename) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// One mark per file read; the line grows as the scan goes.
const QChar kProgressMark(0x2588);

// How many names of files left out the closing message lists before it only counts.
constexpr int kListedSkips = 10;

bool AskFirst(App& app)
{
    const MissionTableCheck table = CheckMissionTable(app);
    if (table == MissionTableCheck::Failed)
        return false;  // reported by the check
    const bool reload = table == MissionTableCheck::HasRows;
    const QString text = reload
        ? QStringLiteral("Mission Summary Data has already been loaded.\nDo you want to reload it?")
        : QStringLiteral("This option will read all files in the Mission folder to extract each Mission's Summary "
                         "Data .\nThis process can take several minutes depending on how many files are present.\n"
                         "Once you have loaded the mission summaries you do not have to repeat this process\n"
                         "unless you add new missions. Do you want to load the summary data?");
    const QString title = reload ? QStringLiteral("Reload Mission Summaries?") : QStringLiteral("Load Mission Summaries?");
    return app.ports.messages->ask(text, title, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

QVariant Text(const QString& s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

QVariant Number(const std::optional<double>& n)
{
    return n ? QVariant(*n) : QVariant();
}

// Maps looked up once per name for the whole scan; names compare without regard to case, as the
// catalogue's do.
class MapNumbers {
public:
    explicit MapNumbers(App& app) : app_(app) {}
    int operator()(const QString& name)
    {
        const QString key = name.toCaseFolded();
        const auto found = known_.constFind(key);
        if (found != known_.constEnd())
            return *found;
        int recnum = 0;
        try {
            recnum = GetMapRecnum(app_, name);
        } catch (const CatalogueError& e) {
            if (QLatin1String(e.what()) != QLatin1String(kNoCurrentRecord))
                throw;
            throw CatalogueError(("The map \"" + name + "\" is not one of the catalogue's maps.").toStdString());
        }
        known_.insert(key, recnum);
        return recnum;
    }

private:
    App& app_;
    QHash<QString, int> known_;
};

// The whole content of a regular file into `bytes`; false when it cannot be read. Anything else
// with the name of a mission (a pipe, a link to nowhere) is never opened.
bool ReadWholeFile(const QFileInfo& info, QByteArray& bytes)
{
    if (!info.isFile())
        return false;
    QFile file(info.filePath());
    // Unbuffered, into the one buffer the scan keeps: the file's engine reads until the buffer is
    // full or the file ends, so a buffer left part empty holds the whole file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    constexpr qsizetype kChunk = 64 * 1024;
    qsizetype used = 0;
    for (;;) {
        if (bytes.size() < used + kChunk)
            bytes.resize(used + kChunk);
        const qint64 n = file.read(bytes.data() + used, kChunk);
        if (n < 0)
            return false;
        used += qsizetype(n);
        if (n < kChunk)
            break;
    }
    bytes.truncate(used);
    return true;
}

void ReportLeftOut(App& app, const QStringList& names)
{
    if (names.isEmpty())
        return;
    QString text = names.size() == 1 ? QStringLiteral("1 mission file could not be read and was left out:")
                                     : QStringLiteral("%1 mission files could not be read and were left out:")
                                           .arg(names.size());
    for (int i = 0; i < names.size() && i < kListedSkips; ++i)
        text += QLatin1Char('\n') + names[i];
    if (names.size() > kListedSkips)
        text += QStringLiteral("\nand %1 more.").arg(names.size() - kListedSkips);
    app.ports.messages->tell(text, QStringLiteral("Mission Summaries"), MsgIcon::Exclamation);
}

// The message window, the status line and the summaries flag, in every case.
struct ScanEnd {
    App& app;
    ~ScanEnd()
    {
        CountMissionTable(app);  // sets gSummariesLoaded
        HideMessageScreen(app);
        ShowStatus(app, QString(), kButtonText);
    }
};

}  // namespace

bool LoadMissionSummaries(App& app)
{
    if (!AskFirst(app))
        return false;

    const QString folder = FindPathNoCase(app.vars.gCFSFolder, QStringLiteral("missions"));
    if (!QFileInfo(folder).isDir()) {
        // The table stays as it is: an absent folder is no reason to forget what was gathered.
        app.ports.messages->tell(QStringLiteral("The game's missions folder was not found:\n")
                                     + QDir::toNativeSeparators(folder),
                                 QStringLiteral("Mission Summary Load Error"), MsgIcon::Exclamation);
        return false;
    }

    ShowMessageScreen(app, QStringLiteral("Loading Mission Details"));
    QString current;
    QString failure;
    QStringList leftOut;
    {
        ScanEnd end{app};
        QSqlDatabase db = app.db.gDB();
        bool inTransaction = false;
        try {
            if (!app.db.isOpen())
                throw CatalogueError("The catalogue database is not open.");
            inTransaction = db.transaction();
            ExecuteStatement(app.db, QStringLiteral("DELETE FROM tblMissions"));
            const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.mis")},
                                                                    QDir::Files | QDir::System,
                                                                    QDir::Name | QDir::IgnoreCase);
            MapNumbers maps(app);
            QString progress;
            QByteArray bytes;
            for (const QFileInfo& info : files) {
                current = info.fileName();
                if (progress.size() < kMostProgressMarks)
                    progress += kProgressMark;
                ShowStatus(app, progress, kRed);
                if (!ReadWholeFile(info, bytes)) {
                    leftOut << current;
                    continue;
                }
                const MissionSummary s = ReadMissionSummary(bytes);
                const QVariant map = s.map.isNull() ? QVariant() : QVariant(maps(s.map));
                ExecuteStatement(app.db, kInsertSQL,
                                 {Text(s.title), Text(s.summary), Text(s.objective), Text(s.type), Text(s.date),
                                  Text(s.time), Number(s.required), Number(s.clouds), Number(s.visibility),
                                  Number(s.wind), map, Number(s.allegiance),
                                  QDir::toNativeSeparators(info.absoluteFilePath())});
            }
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
        }
        // Rows saved before a failure stay in the table.
        if (inTransaction && !db.commit()) {
            if (failure.isEmpty())
                failure = db.lastError().text();
            db.rollback();
        }
    }

    if (!failure.isEmpty())
        app.ports.messages->tell(QStringLiteral("An error occurred trying to load Mission Summaries from files.\n[")
                                     + failure + QStringLiteral("]\nLast File loaded [") + current
                                     + QLatin1Char(']'),
                                 QStringLiteral("Mission Summary Load Error"), MsgIcon::Exclamation);
    ReportLeftOut(app, leftOut);
    if (!failure.isEmpty())
        return false;
    CallService(app.services.ShowMissionsWindow);
    return true;
}

void ScanMissionSummaries(App& app)
{
    LoadMissionSummaries(app);
    ApplyMenuRules(app);
}

}  // namespace plotar
