#pragma once
// Small catalogue files for tests: the real schema with only the rows a test needs.

#include "state/app.h"
#include "state/catalogue.h"
#include "state/sqlscript.h"
#include "support/sqlfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace plotar::test {

inline constexpr char kNoTestData[] = "PLOTAR_TEST_DATA is not set: it names the source tree's tests/data folder. "
                                      "ctest sets it; a test program run by itself needs it set, e.g. "
                                      "PLOTAR_TEST_DATA=<source>/tests/data";

// A file of the source tree; the tests find it through PLOTAR_TEST_DATA (<source>/tests/data).
inline QString SourceFile(const QString& relative)
{
    const QString data = qEnvironmentVariable("PLOTAR_TEST_DATA");
    if (data.isEmpty()) {
        ADD_FAILURE() << kNoTestData;
        return {};
    }
    return QDir::cleanPath(data + QStringLiteral("/../../") + relative);
}

// The text of a file; an empty path (a source file not found, already reported) reads as empty.
inline QString ReadText(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// Runs a script on a SQLite file, creating it; for making fixtures only.
inline void RunScript(const QString& file, const QString& script)
{
    WriteSqlFile(file, SplitSqlScript(script));
}

// Empties the index of the layout units by type while the schema still describes it whole, as a
// damaged page would: look-ups through it find nothing, and the integrity check reports every
// unit row missing from it. No connection may be open on the file.
inline void EmptyUnitTypeIndex(const QString& file)
{
    WriteSqlFile(file, {QStringLiteral("DROP INDEX GrndTypesByType"),
                        QStringLiteral("CREATE INDEX GrndTypesByType ON GrndTypes (UnitType, ID, UnitKey) "
                                       "WHERE UnitType IS NULL"),
                        QStringLiteral("PRAGMA writable_schema=ON"),
                        QStringLiteral("UPDATE sqlite_master SET sql='CREATE INDEX GrndTypesByType ON GrndTypes "
                                       "(UnitType, ID, UnitKey)' WHERE name='GrndTypesByType'")});
}

// A catalogue in a temporary folder: the schema, then the given rows.
struct FixtureCatalogue {
    explicit FixtureCatalogue(const QString& rows = QString())
    {
        path = dir.filePath(QStringLiteral("CFS Missions.mdb"));
        RunScript(path, ReadText(SourceFile(QStringLiteral("data/catalogue/schema.sql"))) + QLatin1Char('\n') + rows);
    }
    QTemporaryDir dir;
    QString path;
};

// Opens a fixture catalogue for code that cannot go on without it. A fixture's constructor has no
// other way to end the test than an exception, which the test reports with its text; without
// it the code under test runs on an empty catalogue and crashes.
inline void OpenFixtureCatalogue(App& app, const QString& path)
{
    if (qEnvironmentVariable("PLOTAR_TEST_DATA").isEmpty())
        throw std::runtime_error(kNoTestData);
    if (OpenDatabase(app, path) != CatalogueOpen::Opened)
        throw std::runtime_error("the fixture catalogue " + path.toStdString() + " did not open");
}

}  // namespace plotar::test
