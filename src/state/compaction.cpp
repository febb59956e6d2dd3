#include "state/compaction.h"

#include "state/catalogue.h"
#include "state/status.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace plotar {

namespace {

// Writes the compacted copy with a connection of its own, which is gone before the copy is used.
QString VacuumInto(const QString& source, const QString& target)
{
    // A connection name already in use would make addDatabase replace that connection, so each
    // call makes a fresh one.
    const QString name = QStringLiteral("plotar-compact-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(source);
        // Read-only access keeps the source unchanged and stops SQLite from creating an empty
        // database when the file is missing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
                error = q.lastError().text();
            } else {
                q.addBindValue(target);
                if (!q.exec())
                    error = q.lastError().text();
            }
        }
        db.close();
    }
    // The block above has ended, so no database or query object still refers to the connection; Qt
    // warns and invalidates queries when one does.
    QSqlDatabase::removeDatabase(name);
    return error;
}

QString ReplaceFile(const QString& from, const QString& to)
{
    std::error_code ec;
    // Both names lie in the same folder, so the rename needs no copying across file systems. The
    // error_code overload reports a failure instead of throwing, which lets the caller reach its
    // cleanup.
    std::filesystem::rename(std::filesystem::path(from.toStdWString()), std::filesystem::path(to.toStdWString()), ec);
    return ec ? QString::fromLocal8Bit(ec.message().c_str()) : QString();
}

}  // namespace

QString CompactionTempPath(const QString& databasePath)
{
    // The dot survives because just three characters are cut: "plans.abc" gives "plans.tmp".
    return databasePath.left(databasePath.size() - 3) + QStringLiteral("tmp");
}

bool CompactDatabase(App& app)
{
    // A copy of a damaged file carries its damage over, and the file itself is to stay as it is.
    if (RefuseDamagedCatalogue(app))
        return false;
    const QString path = app.vars.gDBPath;
    ShowMessageScreen(app, QStringLiteral("Compacting Database"));
    CloseDatabase(app);

    const QString temp = CompactionTempPath(path);
    QString error;
    const QFileInfo file(path);
    if (!file.isFile())
        error = QStringLiteral("The catalogue file %1 does not exist.").arg(path);
    else if (!file.isWritable())
        error = QStringLiteral("The catalogue file %1 is read-only.").arg(path);
    else if (QFileInfo::exists(temp))
        error = QStringLiteral("The file %1 is in the way; move or delete it and try again.").arg(temp);
    if (error.isEmpty()) {
        // The temporary file was not there before, so whatever lies there on a failure is ours.
        error = VacuumInto(path, temp);
        if (error.isEmpty())
            error = ReplaceFile(temp, path);
        if (!error.isEmpty())
            QFile::remove(temp);
    }

    if (QFileInfo::exists(path))
        OpenDatabase(app, path);
    HideMessageScreen(app);
    if (error.isEmpty())
        return true;
    app.ports.messages->ask(QStringLiteral("Error compacting Database.\nError: [") + error +
                                QStringLiteral("]\nIf all else fails, try restarting Plotar"),
                            QStringLiteral("Database Compact Error"), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

}  // namespace plotar
