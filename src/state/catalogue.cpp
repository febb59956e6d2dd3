#include "state/catalogue.h"

#include "state/app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

#include <atomic>
#include <cstdint>

namespace plotar {

namespace {

// Qt registers connections by name for the whole process, so each Catalogue takes a number of its
// own: the first is plotar-catalogue-1, the next plotar-catalogue-2.
std::atomic<unsigned> gConnectionCounter{0};

QString ErrorText(const QSqlError& error)
{
    QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

// Converts through 64 bits so that a value too large for an item datum becomes 0 instead of
// wrapping: 2147483647 is kept, 2147483648 gives 0. Text that is no number gives 0 as well.
std::int32_t Datum(const QVariant& v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX)
        return 0;
    return std::int32_t(n);
}

QString MissingTableText(const QString& path)
{
    return QStringLiteral("Unable to open [tblMissions] table in database. Current database is:") + QLatin1Char('\n')
           + path + QLatin1Char('\n')
           + QStringLiteral("Please confirm that no other version of [CFS Missions.mdb] exists on your system");
}

const QString kMissingTableTitle = QStringLiteral("Missing Table in Database");
const QString kDamagedTitle = QStringLiteral("Catalogue Database Damaged");

// SQLite's result code for a lock that another connection holds past the busy timeout; extended
// codes carry it in their low byte.
bool IsLockError(const QSqlError& error)
{
    constexpr int kSqliteBusy = 5;
    bool ok = false;
    // The driver hands the code over as text. An extended code such as 261 (0x105) is reduced to 5
    // by the mask; text that is no number leaves ok false and counts as no lock.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && code == kSqliteBusy;
}

[[noreturn]] void ThrowError(const QSqlError& error)
{
    throw CatalogueError(ErrorText(error).toStdString(), IsLockError(error), error.nativeErrorCode().toInt());
}

// Throws the statement's error; the statement is finished first.
[[noreturn]] void ThrowError(QSqlQuery& q)
{
    // The error is copied first because finish() clears the query's last error.
    const QSqlError error = q.lastError();
    q.finish();
    ThrowError(error);
}

// Binds the values in order and runs the statement; a failure leaves it finished and is thrown.
void ExecBound(QSqlQuery& q, const QVariantList& values)
{
    // Binding is by position, so values[0] goes to the first placeholder and the list must follow
    // the order of the statement's text.
    for (int i = 0; i < int(values.size()); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        ThrowError(q);
}

// Whether the user can write the file and the folder it lies in, where SQLite keeps the journal of
// a write.
bool UserCanWrite(const QString& path)
{
    const QFileInfo file(path);
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

}  // namespace

Catalogue::Catalogue() : name_(QStringLiteral("plotar-catalogue-%1").arg(++gConnectionCounter)) {}

Catalogue::~Catalogue()
{
    close();
}

bool Catalogue::openExisting(const QString& path, QString& error, const QString& damage)
{
    close();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!db_.isValid()) {
        error = QStringLiteral("The SQLite database driver is not available.");
        close();
        return false;
    }
    // mode=rw and mode=ro open an existing file only: a missing one is an error, never a new empty
    // database. Nothing here writes to the file: it keeps its own journal mode, so a copy taken
    // while Plotar runs holds every committed change.
    const bool readOnly = !damage.isEmpty() || !UserCanWrite(path);
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw"));
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kCatalogueBusyTimeoutMs));
    db_.setDatabaseName(uri);
    if (!db_.open()) {
        error = ErrorText(db_.lastError());
        close();
        return false;
    }
    path_ = path;
    readOnly_ = readOnly;
    damage_ = damage;
    return true;
}

void Catalogue::checkWritable() const
{
    if (readOnly_)
        throw CatalogueError(damaged() ? kDamagedCatalogue : kReadOnlyCatalogue);
}

void Catalogue::close()
{
    statements_.clear();
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
    path_.clear();
    readOnly_ = false;
    damage_.clear();
    distrust();
    readTransaction_ = false;
}

// The map holds pointers, so the returned reference stays valid while further statements are
// added, until close(). Snapshots and gRS_ rely on that. The key is the exact text: two statements
// that differ by one space are kept separately.
Catalogue::Statement& Catalogue::prepared(const QString& sql)
{
    if (!db_.isOpen())
        throw CatalogueError("The catalogue database is not open.");
    auto found = statements_.find(sql);
    if (found != statements_.end())
        return *found->second;
    // The statement enters the map only after it has been prepared, so a failure such as a passing
    // lock keeps nothing and the next call tries again.
    auto statement = std::make_unique<Statement>(Statement{QSqlQuery(db_), false});
    // Rows are only ever read onwards, so the driver need not cache those already passed. This
    // must be set before the query runs.
    statement->query.setForwardOnly(true);
    // Preparing reads the schema, so a lock shows here first.
    if (!statement->query.prepare(sql))
        ThrowError(statement->query.lastError());
    return *statements_.emplace(sql, std::move(statement)).first->second;
}

std::optional<Catalogue::Stamp> Catalogue::readStamp()
{
    // Two plain statements: the pragma's table-valued form sets up a virtual table at every run.
    try {
        Snapshot version(*this, QStringLiteral("PRAGMA data_version"));
        if (!version.next())
            return std::nullopt;
        const qint64 dataVersion = version.value(0).toLongLong();
        Snapshot changes(*this, QStringLiteral("SELECT total_changes()"));
        if (changes.next())
            return Stamp{dataVersion, changes.value(0).toLongLong()};
    } catch (const CatalogueError&) {
    }
    return std::nullopt;
}

bool Catalogue::checkStamp()
{
    const std::optional<Stamp> stamp = readStamp();
    if (!stamp || stamp != stamp_)
        forget();
    stamp_ = stamp;
    return stamp.has_value();
}

void Catalogue::distrust()
{
    forget();
    stamp_.reset();
    recallOn_ = false;
}

void Catalogue::forget()
{
    layoutCache_ = {};
    recalled_.clear();
    recalledCells_ = 0;
    ++recallGeneration_;
}

void Catalogue::keep(const QString& key, std::shared_ptr<const Recalled> rows, unsigned generation)
{
    // Rows read before a write, or in a scope that a write has ended, may no longer hold.
    if (!recallOn_ || generation != recallGeneration_)
        return;
    // Lookups are small; a big list read through one is let go rather than held for good.
    constexpr std::size_t kMaxRecalledCells = 1u << 16;
    if (rows->cells.size() > kMaxRecalledCells)
        return;
    if (recalledCells_ + rows->cells.size() > kMaxRecalledCells) {
        recalled_.clear();
        recalledCells_ = 0;
    }
    auto& slot = recalled_[key];
    if (slot)
        recalledCells_ -= slot->cells.size();
    recalledCells_ += rows->cells.size();
    slot = std::move(rows);
}

bool Catalogue::control(const char* sql, QString* error)
{
    try {
        QSqlQuery& q = prepared(QString::fromLatin1(sql)).query;
        const bool ok = q.exec();
        if (!ok && error)
            *error = q.lastError().text().trimmed();
        q.finish();
        return ok;
    } catch (const CatalogueError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

void Catalogue::holdReading()
{
    readTransaction_ = db_.isOpen() && control("BEGIN");
    // Without a transaction each statement locks on its own, and nothing can be recalled.
    recallOn_ = readTransaction_ && checkStamp();
}

void Catalogue::resumeReading()
{
    if (readingDepth_ > 0)
        holdReading();
}

void Catalogue::releaseReading()
{
    recallOn_ = false;
    if (!readTransaction_)
        return;
    readTransaction_ = false;
    if (!control("COMMIT"))
        control("ROLLBACK");
}

void Catalogue::beginReading()
{
    if (readingDepth_++ == 0)
        holdReading();
}

void Catalogue::endReading()
{
    if (readingDepth_ > 0 && --readingDepth_ == 0)
        releaseReading();
}

LayoutCatalogueCache& Catalogue::layoutCache()
{
    if (!recallOn_)
        checkStamp();
    return layoutCache_;
}

namespace {

// The statement and its values as one text; a value's type is part of it, since SQLite compares
// 5 and '5' apart.
QString RecallKey(const QString& sql, const QVariantList& values)
{
    QString key = sql;
    for (const QVariant& v : values) {
        key += QChar(0);
        key += QString::number(v.isNull() ? -1 : v.typeId());
        key += QChar(1);
        key += v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex()) : v.toString();
    }
    return key;
}

}  // namespace

Snapshot::Snapshot(Catalogue& db, const QString& sql, const QVariantList& values)
    : db_(db), sql_(sql), values_(values)
{
    if (db.recallOn_) {
        key_ = RecallKey(sql, values);
        generation_ = db.recallGeneration_;
        if (const auto found = db.recalled_.find(key_); found != db.recalled_.end())
            memory_ = found->second;
        else
            recording_ = std::make_shared<Catalogue::Recalled>();
    }
    if (!memory_)
        run();
    ++db.openRecordsets_;
}

void Snapshot::run()
{
    Catalogue::Statement* statement = &db_.prepared(sql_);
    if (statement->busy) {
        // The same statement is open further up (a lookup inside a lookup): give this one its own.
        own_ = std::make_unique<Catalogue::Statement>(Catalogue::Statement{QSqlQuery(db_.db_), false});
        own_->query.setForwardOnly(true);
        if (!own_->query.prepare(sql_))
            ThrowError(own_->query.lastError());
        statement = own_.get();
    }
    ExecBound(statement->query, values_);
    statement->busy = true;
    stmt_ = statement;
    if (recording_)
        recording_->columns = stmt_->query.record().count();
}

// The caller wants a row beyond those given before: run the statement and pass over those.
void Snapshot::goLive()
{
    auto recording = std::make_shared<Catalogue::Recalled>(*memory_);
    memory_.reset();
    run();
    for (std::size_t i = 0; i < row_; ++i)
        if (!stmt_->query.next())
            fail();
    recording_ = std::move(recording);
}

void Snapshot::fail()
{
    // Rows cut short are never kept as the statement's answer.
    recording_.reset();
    if (stmt_->query.lastError().isValid())
        ThrowError(stmt_->query);
    stmt_->query.finish();
    throw CatalogueError("The catalogue changed while it was read.");
}

Snapshot::~Snapshot()
{
    if (stmt_) {
        stmt_->query.finish();
        stmt_->busy = false;
    }
    --db_.openRecordsets_;
    if (recording_)
        db_.keep(key_, std::move(recording_), generation_);
}

bool Snapshot::next()
{
    if (memory_) {
        if (row_ < memory_->rows()) {
            ++row_;
            return true;
        }
        if (memory_->complete)
            return false;
        goLive();
    }
    if (!stmt_->query.next()) {
        if (stmt_->query.lastError().isValid())
            fail();
        if (recording_)
            recording_->complete = true;
        return false;
    }
    ++row_;
    if (recording_)
        for (int c = 0; c < recording_->columns; ++c)
            recording_->cells.push_back(stmt_->query.value(c));
    return true;
}

QVariant Snapshot::value(int column) const
{
    const Catalogue::Recalled* rows = memory_ ? memory_.get() : recording_.get();
    if (!rows)
        return stmt_->query.value(column);
    if (row_ == 0 || column < 0 || column >= rows->columns)
        return QVariant();
    return rows->cells[(row_ - 1) * std::size_t(rows->columns) + std::size_t(column)];
}

int Snapshot::columnCount() const
{
    if (memory_)
        return memory_->columns;
    return stmt_->query.record().count();
}

// This is a single step forward, not a rewind: it reaches the first row only on a Snapshot whose
// next() has not been called yet.
void Snapshot::first()
{
    if (!next())
        throw CatalogueError(kNoCurrentRecord);
}

int ExecuteStatement(Catalogue& db, const QString& sql, const QVariantList& values)
{
    db.checkWritable();
    // Whatever was kept may be what this changes; the rest of the reading reads afresh.
    db.distrust();
    Catalogue::Statement& s = db.prepared(sql);
    if (s.busy)
        throw CatalogueError("The statement is already open.");
    QSqlQuery& q = s.query;
    ExecBound(q, values);
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

CatalogueOpen OpenDatabase(App& app, const QString& path)
{
    app.db.close();
    auto fail = [&app](CatalogueOpen result, const QString& text, const QString& title) {
        app.db.close();
        app.ports.messages->tell(text, title, MsgIcon::Critical);
        return result;
    };
    const QString shown = QDir::toNativeSeparators(path);

    const QFileInfo info(path);
    if (info.isDir())
        return fail(CatalogueOpen::Folder,
                    QStringLiteral("The catalogue database's path names a folder, not a file:") + QLatin1Char('\n')
                        + shown,
                    QStringLiteral("Catalogue Not Found"));
    if (!info.exists() || !info.isFile())
        return fail(CatalogueOpen::Missing,
                    QStringLiteral("The catalogue database was not found:") + QLatin1Char('\n') + shown,
                    QStringLiteral("Catalogue Not Found"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(CatalogueOpen::Unreadable,
                    QStringLiteral("Unable to read the catalogue database") + QLatin1Char('\n') + shown
                        + QLatin1Char('\n') + QLatin1Char('[') + file.errorString() + QLatin1Char(']'),
                    QStringLiteral("Catalogue Database Error"));
    const QByteArray head = file.read(32);
    file.close();
    static const QByteArray kSqliteMagic("SQLite format 3\0", 16);
    if (!head.startsWith(kSqliteMagic)) {
        const QByteArray mark = head.mid(4, 15);
        if (mark == "Standard Jet DB" || mark == "Standard ACE DB")
            return fail(CatalogueOpen::AccessFile,
                        QStringLiteral("The file") + QLatin1Char('\n') + shown + QLatin1Char('\n')
                            + QStringLiteral("is a Microsoft Access database. Plotar keeps its catalogue in a "
                                             "SQLite database file of the same name and cannot read this one."),
                        QStringLiteral("Catalogue in Access Format"));
        return fail(CatalogueOpen::NotSqlite,
                    QStringLiteral("The file") + QLatin1Char('\n') + shown + QLatin1Char('\n')
                        + QStringLiteral("is not a catalogue database: it is not a SQLite database file."),
                    QStringLiteral("Not a Catalogue Database"));
    }

    // "Unable to open ..." or "Unable to read ...", with the engine's own words in brackets.
    const auto unreadable = [&](const QString& action, const QString& error) {
        return fail(CatalogueOpen::Unreadable,
                    QStringLiteral("Unable to ") + action + QStringLiteral(" the catalogue database") + QLatin1Char('\n')
                        + shown + QLatin1Char('\n') + QLatin1Char('[') + error + QLatin1Char(']'),
                    QStringLiteral("Catalogue Database Error"));
    };
    const auto locked = [&] {
        return fail(CatalogueOpen::Locked,
                    QStringLiteral("The catalogue database") + QLatin1Char('\n') + shown + QLatin1Char('\n')
                        + QStringLiteral("is locked by another program. Close that program or let it finish, "
                                         "then try again."),
                    QStringLiteral("Catalogue Database Locked"));
    };
    QString error;
    if (!app.db.openExisting(path, error))
        return unreadable(QStringLiteral("open"), error);

    // A damaged file opens and fails only at its first read, so read the schema now.
    bool hasMissionTable = false;
    try {
        Snapshot rs(app.db,
                    QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type IN ('table','view') AND "
                                   "name = ? COLLATE NOCASE"),
                    {QStringLiteral("tblMissions")});
        rs.first();
        hasMissionTable = rs.value(0).toInt() > 0;
    } catch (const CatalogueError& e) {
        if (e.locked())
            return locked();
        return unreadable(QStringLiteral("read"), QString::fromStdString(e.what()));
    }
    // A damaged index answers look-ups wrongly without failing them, and quick_check does not
    // compare an index with its table.
    QStringList findings;
    try {
        Snapshot rs(app.db, QStringLiteral("PRAGMA integrity_check(10)"));
        while (rs.next())
            findings << rs.value(0).toString();
    } catch (const CatalogueError& e) {
        if (e.locked())
            return locked();
        findings << QString::fromStdString(e.what());
    }
    if (findings != QStringList{QStringLiteral("ok")}) {
        if (findings.isEmpty())
            findings << QStringLiteral("no answer");
        if (!app.db.openExisting(path, error, findings.join(QLatin1Char('\n'))))
            return fail(CatalogueOpen::Unreadable,
                        QStringLiteral("Unable to open the catalogue database") + QLatin1Char('\n') + shown
                            + QLatin1Char('\n') + QLatin1Char('[') + error + QLatin1Char(']'),
                        QStringLiteral("Catalogue Database Error"));
        app.ports.messages->tell(DamagedCatalogueText(app.db), kDamagedTitle, MsgIcon::Critical);
    }
    if (!hasMissionTable) {
        app.ports.messages->tell(MissingTableText(shown), kMissingTableTitle, MsgIcon::Critical);
        return CatalogueOpen::NoMissionTable;
    }
    return CatalogueOpen::Opened;
}

QString ReadOnlyCatalogueWarning()
{
    return QStringLiteral("The catalogue database is open for reading only: its file or folder cannot be written, "
                          "so changes to the catalogue cannot be saved.");
}

QString DamagedCatalogueText(const Catalogue& db)
{
    return QStringLiteral("The catalogue database") + QLatin1Char('\n') + QDir::toNativeSeparators(db.path())
           + QLatin1Char('\n') + QStringLiteral("is damaged. Its integrity check reports:") + QLatin1Char('\n')
           + db.damage() + QStringLiteral("\n\nIt is open for reading only, so that nothing more is written into it. "
                                          "Put back a copy of the file made before the damage to change the "
                                          "catalogue again.");
}

QString DamagedCatalogueWarning()
{
    return QStringLiteral("The catalogue database is damaged and open for reading only: changes to the catalogue "
                          "cannot be saved.");
}

bool RefuseDamagedCatalogue(App& app)
{
    if (!app.db.damaged())
        return false;
    app.ports.messages->tell(DamagedCatalogueText(app.db), kDamagedTitle, MsgIcon::Exclamation);
    return true;
}

QString UnreadableTablesWarning(const QStringList& tables)
{
    // Two tables tblA and tblB come out as "[tblA], [tblB]" in the plural sentence; one alone
    // takes the singular.
    QStringList named;
    for (const QString& t : tables)
        named << QLatin1Char('[') + t + QLatin1Char(']');
    return tables.size() == 1
               ? QStringLiteral("Unable to read the catalogue table %1: its lists stay empty.").arg(named.front())
               : QStringLiteral("Unable to read the catalogue tables %1: their lists stay empty.")
                     .arg(named.join(QStringLiteral(", ")));
}

void FillListFromSQL(App& app, ItemList& control, const QString& sql, const QVariantList& values)
{
    // Cleared before the statement is prepared, so no entries of an earlier fill remain if that
    // already fails. The rethrow below passes on the same error with its lock flag.
    control.clear();
    try {
        Snapshot rs(app.db, sql, values);
        while (rs.next())
            control.addItem(rs.value(0).toString(), Datum(rs.value(1)));
    } catch (const CatalogueError&) {
        control.clear();  // never a list cut short that looks complete
        throw;
    }
}

MissionTableCheck CountMissionTable(App& app)
{
    qlonglong count = 0;
    try {
        Snapshot rs(app.db, QStringLiteral("SELECT Count(*) FROM tblMissions "));
        rs.first();
        count = rs.value(0).toLongLong();
    } catch (const CatalogueError&) {
        app.vars.gSummariesLoaded = false;
        return MissionTableCheck::Failed;
    }
    app.vars.gSummariesLoaded = count > 0;
    return count > 0 ? MissionTableCheck::HasRows : MissionTableCheck::Empty;
}

MissionTableCheck CheckMissionTable(App& app)
{
    const MissionTableCheck check = CountMissionTable(app);
    if (check == MissionTableCheck::Failed) {
        const QString path = app.vars.gDBPath.isEmpty() ? app.db.path() : app.vars.gDBPath;
        app.ports.messages->tell(MissingTableText(QDir::toNativeSeparators(path)), kMissingTableTitle,
                                 MsgIcon::Critical);
    }
    return check;
}

void CloseDatabase(App& app)
{
    app.db.close();
}

}  // namespace plotar
