#pragma once
// Writes a small SQLite file from a list of statements, for tests that need a catalogue made for
// their case.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

namespace plotar::test {

// Runs the statements on a SQLite file, creating it, in one transaction; each failure fails the
// test with the statement and the error.
inline void WriteSqlFile(const QString& path, const QStringList& statements)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << db.lastError().text().toStdString();
        } else {
            db.transaction();
            for (const QString& sql : statements) {
                // Some settings, such as the journal mode, cannot change inside a transaction.
                const bool pragma = sql.trimmed().startsWith(QStringLiteral("PRAGMA"), Qt::CaseInsensitive);
                if (pragma)
                    db.commit();
                QSqlQuery q(db);
                if (!q.exec(sql))
                    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
                if (pragma)
                    db.transaction();
            }
            db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Runs one statement on the file through a connection of its own, as another program would, and
// returns the driver's description of a failure; empty when it ran. The connection waits for no
// lock.
inline QString ExecElsewhere(const QString& path, const QString& sql)
{
    const QString name = QUuid::createUuid().toString();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                error = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

}  // namespace plotar::test
