#pragma once
// Small catalogues for the catalogue windows' rules: five moving units of three families and
// allegiances, and layouts with units whose UnitTotal is the sum of their codes.

#include "support/qstringprint.h"
#include "state/catalogue_fixture.h"

#include "state/catalogue.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

#include <ostream>

namespace plotar::test {

inline const QString kMovingUnitRows = QStringLiteral(R"(
INSERT INTO tblFamily (UnitRole, Family) VALUES ('Fighter', 1), ('Bomber', 2), ('Other', 3);
INSERT INTO tblAllegiance (AirforceName, Allegiance) VALUES ('RAF', 1), ('Luftwaffe', 2), ('USAAF', 3);
INSERT INTO Aircraft (AcID, ShortName, LongName, Family, Allegiance) VALUES
    (1, 'Spitfire1', 'Supermarine Spitfire', 1, 1), (2, 'Blenheim4', 'Bristol Blenheim', 2, 1),
    (12, 'Bf109e', 'Messerschmitt Bf 109', 1, 2), (13, 'He111h', 'Heinkel He 111', 2, 2),
    (20, 'P51d', 'North American Mustang', 1, 3);
)");

// Layouts 3 "Depot" (two units, 4001 + 4002), 4 "airstrip" (one unit) and 1 "Sector" (default,
// one unit); stationary objects whose names start with different letters.
inline const QString kLayoutCatalogueRows = QStringLiteral(R"(
INSERT INTO tblDamage (DamageID, Damage) VALUES (0, 'None'), (1, 'Smoke'), (2, 'Fire');
INSERT INTO Stationary (UnitType, FullName, StationaryName) VALUES
    (4001, 'Tent', 'tent'), (4002, 'Hangar', 'hangar'), (4003, 'Barn', 'barn'), (4004, 'Mill', 'mill');
INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES
    (3, 'Depot', 8003, 0, 1), (4, 'airstrip', 4002, 0, 2), (1, 'Sector', 4003, 1, 2);
INSERT INTO GrndTypes (ID, UnitType, Points, DamageID, UnitKey) VALUES
    (3, 4001, 1, 0, 31), (3, 4002, 0, 2, 32), (4, 4002, 1, 0, 41), (1, 4003, 1, 1, 11);
)");

struct CatalogueWindowApp : TestApp {
    explicit CatalogueWindowApp(const QString& extra = QString())
        : catalogue(kMovingUnitRows + kLayoutCatalogueRows + extra)
    {
        OpenFixtureCatalogue(app, catalogue.path);
    }
    qlonglong number(const QString& sql, const QVariantList& values = {})
    {
        Snapshot rs(app.db, sql, values);
        rs.first();
        return rs.value(0).toLongLong();
    }
    QStringList column(const QString& sql, const QVariantList& values = {})
    {
        QStringList out;
        Snapshot rs(app.db, sql, values);
        while (rs.next())
            out << rs.value(0).toString();
        return out;
    }
    // A group of the open mission whose pilots fly the given units.
    void addGroup(const QString& name, std::initializer_list<std::int16_t> aircraft)
    {
        const int g = app.frm.lstGroupName.count();
        app.frm.lstGroupName.addItem(name);
        int p = 0;
        for (std::int16_t ac : aircraft) {
            auto& pilot = app.mission.PilotRec[std::size_t(g)][std::size_t(p++)];
            pilot.PilotName = QStringLiteral("Pilot %1").arg(p);
            pilot.PilotACType = ac;
        }
    }
    FixtureCatalogue catalogue;
};

// A trigger that makes a catalogue write fail.
inline QString RaisingTrigger(const QString& name, const QString& when)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;").arg(name, when);
}

}  // namespace plotar::test
