#pragma once
// A small catalogue written by hand for the editing window's load: airfields whose names sort
// otherwise than their Recnum, aircraft of two families, one layout of each kind.

#include "state/catalogue.h"
#include "support/fixturefiles.h"
#include "support/sqlfixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace plotar::test {

inline void WriteMiniCatalogue(const QString& path)
{
    WriteSqlFile(path, {
        "CREATE TABLE Airfields (Recnum INTEGER, RwyID INTEGER PRIMARY KEY, Name TEXT)",
        "INSERT INTO Airfields VALUES (1, 11, 'Tangmere'), (2, 12, 'Biggin Hill'), (3, 13, 'Amiens')",
        "CREATE TABLE Aircraft (AcID INTEGER PRIMARY KEY, ShortName TEXT, Family INTEGER, Allegiance INTEGER DEFAULT 1, "
        "Gun INTEGER DEFAULT 0, Cannon INTEGER DEFAULT 0, Rockets INTEGER DEFAULT 0, Bombs INTEGER DEFAULT 0)",
        "INSERT INTO Aircraft (AcID, ShortName, Family) VALUES (5, 'Spitfire9', 1), (6, 'B26b', 2), (7, 'Bf109f', 1)",
        "CREATE TABLE GrndNames (ID INTEGER PRIMARY KEY, LayoutName TEXT, GUType INTEGER)",
        "INSERT INTO GrndNames VALUES (1, 'Flak Site', 1), (2, 'Dispersal', 2)",
        "CREATE TABLE tblMissions (FileName TEXT)",
    });
}

// A white 24-bit bitmap of the given size in pixels.
inline void WriteBitmap(const QString& path, int width, int height)
{
    WriteFile(path, BmpBytes(width, height, true));
}

}  // namespace plotar::test
