#pragma once
// The one connection to the catalogue database, the recordset that a lookup reads, and the shared
// operations over them. Values always go into statements as bound parameters, and each statement
// text is prepared once per connection and kept.

#include "state/layoutrows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plotar {

class App;
class ItemList;

// A statement that failed, or a lookup that found no row. The calling procedure reports it with
// its own trail; what() is the description shown in brackets.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    CatalogueError(const std::string& what, bool locked, int number = 0)
        : std::runtime_error(what), locked_(locked), number_(number)
    {
    }
    // Whether a lock that another program holds on the file stopped the statement.
    bool locked() const { return locked_; }
    // The database engine's error number; 0 for a refusal of our own.
    int number() const { return number_; }

private:
    bool locked_ = false;
    int number_ = 0;
};

// The description a lookup gives when its statement holds no row.
inline constexpr const char* kNoCurrentRecord = "No current record.";

// The description every write gives while the catalogue is open for reading only.
inline constexpr const char* kReadOnlyCatalogue =
    "The catalogue database is open for reading only (its file or folder cannot be written), so the "
    "change cannot be saved.";

// The description every write gives while a damaged catalogue is open for reading only.
inline constexpr const char* kDamagedCatalogue =
    "The catalogue database is damaged and open for reading only, so the change cannot be saved.";

// How long a statement waits for a lock that another program holds before it fails, so that a
// locked catalogue is reported in about two seconds rather than freezing the window.
inline constexpr int kCatalogueBusyTimeoutMs = 2000;

// gDB and gRS: one open catalogue file per application, and the recordset of the lookup under
// way. Each Catalogue has a connection name of its own, so several applications (tests) can be
// open side by side. Everything in one program that reads or writes the catalogue, the catalogue
// windows' models included, goes through gDB() rather than a connection of its own.
class Catalogue {
public:
    Catalogue();
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    bool isOpen() const { return db_.isOpen(); }
    // The file that is open, empty when none is.
    const QString& path() const { return path_; }
    const QString& connectionName() const { return name_; }
    // The open connection, for the models of the catalogue windows; drop them before closing.
    QSqlDatabase gDB() const { return db_; }
    // Whether a lookup's recordset is open; between two events it never is.
    bool recordsetOpen() const { return openRecordsets_ > 0; }
    // How many statement texts are prepared and kept on this connection.
    std::size_t keptStatements() const { return statements_.size(); }

    // Whether the file is open for reading only: the user cannot write it, or cannot write its
    // folder, where a write would keep its journal. Every write then fails with kReadOnlyCatalogue.
    bool readOnly() const { return readOnly_; }
    // The one check before any write: throws CatalogueError with kDamagedCatalogue or
    // kReadOnlyCatalogue when the catalogue is open for reading only.
    void checkWritable() const;
    // What the integrity check found wrong in the file, one finding a line; empty when it found
    // nothing. A damaged catalogue is open for reading only.
    const QString& damage() const { return damage_; }
    bool damaged() const { return !damage_.isEmpty(); }

    // Opens an existing SQLite file, for reading and writing when the user can write the file and
    // its folder and for reading only otherwise; never creates one, and leaves the file as it is
    // (its journal mode included). On failure the driver's description is in error and nothing is
    // open. `damage` opens it for reading only whatever the user may write, and is kept as damage().
    bool openExisting(const QString& path, QString& error, const QString& damage = QString());
    // The ground layouts that loads have looked up, emptied first when any connection has changed
    // the file since they were read. Asked for inside the load's read transaction, so that what it
    // then reads stays as the check saw it.
    LayoutCatalogueCache& layoutCache();

    // Readings (see CatalogueReading): between beginReading and endReading the catalogue is read
    // in one transaction, locked and checked once rather than per statement. In it a lookup that
    // runs a statement again with the same values is answered with the rows it gave before, also
    // in an earlier reading, as long as no connection has changed the file since: beginReading
    // checks that once. A write through this connection forgets every kept row and ends recall
    // until the reading ends. Readings nest; only the outermost one holds the transaction.
    void beginReading();
    void endReading();
    int readingDepth() const { return readingDepth_; }
    bool recalling() const { return recallOn_; }
    // Ends the reading's transaction before the reading ends, committing what was written in it:
    // before a write transaction, which takes it up again after, or before a question to the
    // user, which must not keep other programs from writing. The rest of the reading reads
    // statement by statement.
    void releaseReading();

    // Closes the recordset, the kept statements and the connection; failures are ignored. Called
    // between events only, never while a Snapshot is alive.
    void close();

private:
    friend class Snapshot;
    friend class CatalogueTransaction;
    friend int ExecuteStatement(Catalogue& db, const QString& sql, const QVariantList& values);

    struct Statement {
        QSqlQuery query;
        bool busy = false;
    };
    Statement& prepared(const QString& sql);

    // The rows one statement gave with one set of values, as far as its lookups read them.
    struct Recalled {
        int columns = 0;
        std::vector<QVariant> cells;  // row by row
        bool complete = false;        // the rows ended: there are no more
        std::size_t rows() const { return columns > 0 ? cells.size() / std::size_t(columns) : 0; }
    };
    using Stamp = std::pair<qint64, qint64>;
    // data_version, which moves when another connection commits, and total_changes, which moves
    // with every row this one changes (the catalogue windows' included), committed or not.
    std::optional<Stamp> readStamp();
    // Checks the stamp against the one the kept rows and layouts were read under; forgets them
    // when it moved or cannot be read. Returns whether it could be read.
    bool checkStamp();
    void forget();
    // Forgets the kept rows and layouts and stops recalling until a reading checks the file again.
    void distrust();
    void keep(const QString& key, std::shared_ptr<const Recalled> rows, unsigned generation);
    // BEGIN and the other statements that control transactions; false when one fails, with the
    // driver's description in error.
    bool control(const char* sql, QString* error = nullptr);
    // Begins the reading's transaction and checks the stamp.
    void holdReading();
    // Begins it again after a write transaction, when a reading is under way.
    void resumeReading();

    QString name_;
    QString path_;
    QSqlDatabase db_;
    std::unordered_map<QString, std::unique_ptr<Statement>> statements_;
    int openRecordsets_ = 0;
    bool readOnly_ = false;
    QString damage_;
    LayoutCatalogueCache layoutCache_;
    std::unordered_map<QString, std::shared_ptr<const Recalled>> recalled_;
    std::size_t recalledCells_ = 0;
    unsigned recallGeneration_ = 0;  // moves whenever kept rows are forgotten
    std::optional<Stamp> stamp_;     // what the kept rows and layouts were read under
    int readingDepth_ = 0;
    bool readTransaction_ = false;  // the outermost reading holds one
    bool recallOn_ = false;
};

// A read-only result of one statement, read row by row and by column position; it is the
// recordset gRS from construction to destruction, which closes it.
class Snapshot {
public:
    Snapshot(Catalogue& db, const QString& sql, const QVariantList& values = {});
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Moves to the next row (the first at the first call); false past the last row. A read that
    // fails on the way (a damaged page, a lock) throws rather than ending the rows early.
    bool next();
    // Moves to the first row; a statement without rows fails with "No current record.".
    void first();
    QVariant value(int column) const;
    int columnCount() const;

private:
    void run();
    void goLive();
    [[noreturn]] void fail();

    Catalogue& db_;
    QString sql_;
    QVariantList values_;
    Catalogue::Statement* stmt_ = nullptr;       // null while the rows come from memory
    std::unique_ptr<Catalogue::Statement> own_;  // when the kept statement is already in use
    QString key_;                                // the statement and its values, while recalling
    std::shared_ptr<const Catalogue::Recalled> memory_;  // the rows given before
    std::shared_ptr<Catalogue::Recalled> recording_;     // the rows read now, to be kept
    unsigned generation_ = 0;
    std::size_t row_ = 0;  // the rows moved to so far
};

// Runs an insert, update or delete and returns the number of rows it changed. A catalogue open for
// reading only refuses it with kReadOnlyCatalogue before anything runs.
int ExecuteStatement(Catalogue& db, const QString& sql, const QVariantList& values = {});

// How opening the catalogue went. The file is never created.
enum class CatalogueOpen {
    Opened,
    Missing,         // no file at the path
    Folder,          // the path names a folder
    AccessFile,      // a Microsoft Access database
    NotSqlite,       // some other file
    Unreadable,      // a SQLite file that cannot be opened or read
    Locked,          // another program holds a lock on it past the busy timeout
    NoMissionTable,  // open, but without the mission-summary table
};
// A catalogue whose integrity check finds damage opens for reading only (gDB().damaged()) after
// the user has been told; it counts as Opened, so that missions can still be read with it.

// Opens the catalogue file at a path into gDB, closing any catalogue that was open. Each failure
// is told to the user through the message port; the caller decides what follows (at start-up,
// locating the file or ending the program). A catalogue without its mission-summary table stays
// open, so that a session that is already running can go on. A catalogue that the user cannot
// write opens for reading only (gDB().readOnly()); the caller shows ReadOnlyCatalogueWarning.
CatalogueOpen OpenDatabase(App& app, const QString& path);

// The status-line warning for a catalogue open for reading only.
QString ReadOnlyCatalogueWarning();
// What the user is told of a damaged catalogue: the file, the integrity check's findings, and that
// nothing more is written into it. Compact and the catalogue windows are refused with it.
QString DamagedCatalogueText(const Catalogue& db);
// The status-line warning for a damaged catalogue.
QString DamagedCatalogueWarning();
// When the catalogue is damaged: tells the user so and returns true, for a command that would
// write into it to refuse.
bool RefuseDamagedCatalogue(App& app);
// The status-line warning for catalogue tables that could not be read, naming each.
QString UnreadableTablesWarning(const QStringList& tables);

// Fills a list or combo box from a statement of two columns: text and item datum, in the
// statement's order. NULL reads as an empty text and a datum of 0. A statement that fails, also
// part of the way through its rows, leaves the control empty and throws.
void FillListFromSQL(App& app, ItemList& control, const QString& sql, const QVariantList& values = {});

enum class MissionTableCheck { HasRows, Empty, Failed };

// Whether the mission-summary table holds rows; sets gSummariesLoaded. A table that cannot be
// read is reported to the user; ending the program then is the start-up's decision.
MissionTableCheck CheckMissionTable(App& app);
// The same check without the message, for a caller that reports a failure its own way.
MissionTableCheck CountMissionTable(App& app);

// Closes gRS and then gDB, ignoring every failure.
void CloseDatabase(App& app);

}  // namespace plotar
