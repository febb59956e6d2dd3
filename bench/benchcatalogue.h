#pragma once
// A catalogue file for the benchmarks: the schema of the source tree and the eight briefing maps,
// then the rows a benchmark adds, all in one transaction.

#include "state/app.h"
#include "state/sqlscript.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include <functional>

namespace plotar::bench {

// Binds the values in order and runs the prepared statement.
inline bool Exec(QSqlQuery& q, const QVariantList& values)
{
    for (int v = 0; v < int(values.size()); ++v)
        q.bindValue(v, values[v]);
    return q.exec();
}

inline bool WriteCatalogue(const QString& path, const std::function<bool(QSqlDatabase&)>& addRows = {})
{
    QFile schema(QStringLiteral(PLOTAR_SOURCE_DIR "/data/catalogue/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        for (const QString& s : SplitSqlScript(QString::fromUtf8(schema.readAll())))
            ok = ok && QSqlQuery(db).exec(s);
        ok = ok && QSqlQuery(db).exec(QStringLiteral(
                       "INSERT INTO Maps (Recnum, Name, Top, \"Left\", Bottom, \"Right\") VALUES "
                       "(1,'Map1Bob',52.4667,1.6333,49.9333,-2.4833),(2,'Map2Bob',51.3667,2.5167,48.5333,-2.0667),"
                       "(3,'Map3Bob',51.7667,0.6,50.5,-1.45),(4,'Map4Bob',51.85,3.2,49.1667,-1.1833),"
                       "(5,'Map1BfE',55.55,3.9333,44.2167,-13.5833),(6,'Map2BfE',53.0167,4.0,47.3,-4.2),"
                       "(7,'Map3BfE',50.4667,4.1333,45.3833,-2.05),(8,'Map4BfE',54.5667,-3.6,47.4,-14.2833)"));
        ok = ok && (!addRows || addRows(db));
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

// Writes the catalogue into the folder as "CFS Missions.mdb" and opens it for the application; on a
// failure the benchmark is skipped with the reason, and false comes back.
inline bool OpenCatalogue(benchmark::State& state, const QTemporaryDir& dir, App& app,
                          const std::function<bool(QSqlDatabase&)>& addRows)
{
    const QString path = dir.filePath(QStringLiteral("CFS Missions.mdb"));
    if (!WriteCatalogue(path, addRows)) {
        state.SkipWithError("cannot build the catalogue");
        return false;
    }
    QString error;
    if (!app.db.openExisting(path, error)) {
        state.SkipWithError(error.toStdString().c_str());
        return false;
    }
    return true;
}

}  // namespace plotar::bench
