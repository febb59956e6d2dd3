#pragma once
// The Ground Units page and the layout editor on a small catalogue: the real schema with a few
// airfields, layouts of every kind and their units, the editing window's load run over it, the
// map services installed and map pictures of 334 x 324 pixels in a picture folder.

#include "editor/editorevents.h"
#include "editor/groundunits.h"
#include "editor/layouteditor.h"
#include "maps/mapfixture.h"
#include "maps/mapservices.h"
#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "state/services.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

namespace plotar::test {

// Airfield 0 "Alpha Field" has a runway heading of 45, airfield 1 "Bravo Field" 360. Layouts:
// 7 Farm (landscape, two Barns and a Tower, a stale UnitTotal), 8 Radar (landscape, default),
// 9 Field (airfield), 5 Sector (airfield, default), 10 Empty (landscape, no units), 11 Three
// (airfield with three runways).
inline const QString kGroundRows = QStringLiteral(R"(
INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, TypeID, Elevation, ROT, Name, Units) VALUES
    (1, 101, 51.25, 0.5, 1, 100, 45, 'Alpha Field', 2), (2, 102, 51.0, -0.25, 2, 50, 360, 'Bravo Field', 2);
INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES
    (7, 'Farm', 99, 0, 1), (8, 'Radar', 4012, 1, 1), (9, 'Field', 8004, 0, 2), (5, 'Sector', 4000, 1, 2),
    (10, 'Empty', 0, 0, 1), (11, 'Three', 4004, 0, 3);
INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, DamageID, UnitKey) VALUES
    (7, 4060, 1, 90, 1.0, 0.0, 2, 71), (7, 4060, 0, 0, 0.0, 0.5, 0, 72), (7, 4064, 1, 45, -0.2, -0.3, 1, 73),
    (8, 4012, 1, 0, 0.1, 0.1, 0, 81), (9, 4002, 1, 0, 0.2, 0.0, 0, 91), (9, 4002, 1, 0, 0.2, 0.1, 0, 92),
    (5, 4000, 1, 0, 0.5, 0.0, 0, 51), (11, 4004, 0, 0, 0.0, 0.3, 0, 111);
INSERT INTO Stationary (UnitType, FullName, StationaryName, Allegiance) VALUES
    (4000, 'Hangar', 'hangar', 1), (4002, 'Blister Hangar', 'blister', 1), (4004, 'Nissen Hut', 'nissen', 1),
    (4012, 'Mast', 'mast', 1), (4060, 'Barn', 'barn', 0), (4064, 'Tower', 'tower', 0);
)");

inline constexpr int kMapPixels[2] = {334, 324};

// Steps an up-down to a value one click at a time, as the user does.
inline void StepTo(UpDown& control, int value)
{
    while (control.value() < value)
        control.userStep(+1);
    while (control.value() > value)
        control.userStep(-1);
}

// The unit circles of the layout view (radius 36, or 64 for the chosen unit), in drawing order.
inline std::vector<DrawOp> UnitCircles(const PictureBox& map)
{
    std::vector<DrawOp> out;
    for (const DrawOp& op : map.drawing())
        if (op.kind == DrawOp::Kind::Circle && (op.radius == 36 || op.radius == 64))
            out.push_back(op);
    return out;
}

struct GroundApp : TestApp {
    explicit GroundApp(const QString& extra = QString()) : catalogue(kGroundRows + extra)
    {
        OpenFixtureCatalogue(app, catalogue.path);
        for (const BriefingMap& m : BriefingMaps())
            WriteBmpHeader(dir.filePath(QLatin1String(m.pictureFile)), kMapPixels[0], kMapPixels[1]);
        app.vars.gMapFolder = dir.path() + QLatin1Char('/');
        app.ports.sound = sound;
        app.vars.gSoundOn = true;
        app.vars.gSndCheckbox = 1;
        app.vars.gSndClick = 2;
        app.vars.gSndFlak = 3;
        app.vars.gMetric = true;
        app.vars.gDistFactor = 1.6093636;
        InstallMapServices(app);
        wiring += page.wire();
        wiring += editor.wire();
        wiring += events.wire();
        events.Form_Load();
        app.gates.gEventsOn = true;
        app.gates.gUIReady = true;
        app.gates.gMapReady = true;
        app.frm.SSTab1.setTab(2);
        ShowTab(app, 2);
    }

    int row(const ItemList& list, const QString& text) const
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.itemText(i) == text)
                return i;
        ADD_FAILURE() << "no row " << text.toStdString();
        return -1;
    }
    // Places landscape layout `name` with a click on the map.
    void placeLandscape(const QString& name, double x = 1500, double y = 1500)
    {
        app.frm.lstGrnUnits.userSelect(row(app.frm.lstGrnUnits, name));
        app.frm.mapGroundUnits.userMouseDown({1, 0, x, y});
    }
    // Binds airfield layout `name` to airfield position `airfield`.
    void placeAirfield(int airfield, const QString& name)
    {
        app.frm.cmbGrndAirfield.userSelect(airfield);
        app.frm.cmbAirfieldLayout.userSelect(row(app.frm.cmbAirfieldLayout, name));
    }
    // Opens placed slot `slot` in the layout editor, as a double click does.
    void open(int slot)
    {
        app.frm.lstGUAdded.userSelect(slot);
        app.frm.lstGUAdded.userDoubleClick();
    }
    GroundUnitRecord& slot(int i) { return app.mission.GroundUnitRec[std::size_t(i)]; }
    qlonglong number(const QString& sql, const QVariantList& values = {})
    {
        Snapshot rs(app.db, sql, values);
        rs.first();
        return rs.value(0).toLongLong();
    }
    bool editing() const { return app.frm.mapGroundUnits.tag() == QLatin1String("True"); }
    // Texts written on the layout view.
    QStringList texts() const
    {
        QStringList out;
        for (const DrawOp& op : app.frm.mapGroundUnits.drawing())
            if (op.kind == DrawOp::Kind::Text)
                out << op.text;
        return out;
    }

    FixtureCatalogue catalogue;
    QTemporaryDir dir;
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    GroundUnitsPage page{app};
    LayoutEditor editor{app, page};
    FrmMissionEvents events{app};
    Connections wiring;
};

}  // namespace plotar::test
