#pragma once
// An application on a small fixture catalogue of ground layouts, for the layout tests.

#include "state/catalogue_fixture.h"

#include "state/catalogue.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

namespace plotar::test {

// Layouts 7 "Farm" (landscape, two units, total 12), 8 "Depot" (landscape, one unit), 9 "Field"
// (airfield), 5 "Sector" (a default airfield layout with one unit), and three stationary types.
inline const QString kLayoutRows = QStringLiteral(R"(
INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES
    (7, 'Farm', 12, 0, 1), (8, 'depot', 4001, 0, 1), (9, 'Field', 0, 0, 2), (5, 'Sector', 4000, 1, 2);
INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset, UnitKey) VALUES
    (7, 5, 0.1, 0.2, 71), (7, 7, -0.3, 0.05, 72), (8, 4001, 0, 0, 81), (5, 4000, 0.5, 0.5, 51);
INSERT INTO Stationary (UnitType, FullName, StationaryName) VALUES
    (4002, 'hut', 'hut'), (4000, 'Hangar', 'hangar'), (4001, 'Tent', 'tent');
)");

struct CatalogueApp : TestApp {
    explicit CatalogueApp(const QString& extra = QString()) : catalogue(kLayoutRows + extra)
    {
        EXPECT_EQ(OpenDatabase(app, catalogue.path), CatalogueOpen::Opened);
    }
    qlonglong number(const QString& sql, const QVariantList& values = {})
    {
        Snapshot rs(app.db, sql, values);
        rs.first();
        return rs.value(0).toLongLong();
    }
    qlonglong unitTotal(int id) { return number(QStringLiteral("SELECT UnitTotal FROM GrndNames WHERE ID = ?"), {id}); }
    qlonglong units(int id) { return number(QStringLiteral("SELECT Count(*) FROM GrndTypes WHERE ID = ?"), {id}); }
    FixtureCatalogue catalogue;
};

// A trigger that makes the second statement of a catalogue write fail.
inline QString FailingTrigger(const QString& name, const QString& when)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;")
        .arg(name, when);
}

}  // namespace plotar::test
