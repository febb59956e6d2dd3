#pragma once
// Splitting a SQL script into its statements, for building catalogue files from the schema and
// row scripts; the database driver runs one statement at a time.

#include <QStringList>

namespace plotar {

// The statements of a script in order, without their closing ";" and without comments that stand
// between statements. Quoted texts and names keep their ";", and a trigger runs to its END.
QStringList SplitSqlScript(const QString& script);

}  // namespace plotar
