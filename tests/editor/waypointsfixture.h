#pragma once
// The Waypoints page on a small catalogue: twenty airfields along the Channel in name order, every
// briefing map as a white picture of the window's size, the page's and the airfield boxes'
// handlers wired, and the mission reset as the frame's load resets it.

#include "support/qstringprint.h"
#include "editor/runwaychoices.h"
#include "editor/waypointspage.h"
#include "maps/briefingmaps.h"
#include "maps/mapservices.h"
#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "state/lookups.h"
#include "state/mission.h"
#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace plotar::test {

inline constexpr int kFixtureAirfields = 20;

inline QString AirfieldRows()
{
    QString sql;
    for (int i = 0; i < kFixtureAirfields; ++i)
        sql += QStringLiteral("INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, Name) VALUES (%1, %2, %3, %4, "
                              "'Field %5');\n")
                   .arg(i + 1)
                   .arg(100 + i)
                   .arg(50.6 + 0.08 * i)
                   .arg(-1.2 + 0.17 * i)
                   .arg(i + 1, 2, 10, QLatin1Char('0'));
    return sql;
}

struct WaypointsApp : TestApp {
    // The map pictures are this big: the Waypoints map of the window.
    static constexpr int kMapPixelsWide = 334;
    static constexpr int kMapPixelsHigh = 324;

    WaypointsApp() : catalogue(AirfieldRows())
    {
        auto& f = app.frm;
        for (const BriefingMap& m : BriefingMaps())
            WriteFile(maps.filePath(QLatin1String(m.pictureFile)), BmpBytes(kMapPixelsWide, kMapPixelsHigh, true));
        app.vars.gMapFolder = maps.path() + QLatin1Char('/');
        app.vars.gDistFactor = 1.0;
        app.vars.gDistUnit = QStringLiteral("Mi.");
        app.ports.sound = sound;
        app.vars.gSoundOn = true;
        app.vars.gSndCheckbox = 1;
        app.vars.gSndClick = 2;
        app.vars.gSndFlak = 3;
        OpenFixtureCatalogue(app, catalogue.path);
        InstallMapServices(app);
        wiring = page.wire();
        wiring += runways.wire();
        for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbEndAtRwy, &f.cmbRunways, &f.cmbGrndAirfield})
            FillAirfieldList(app, *box);
        // As the frame's load: the window resets the mission while the gates are closed.
        f.SSTab1.setTab(3);
        app.gates.gEventsOn = false;
        app.gates.gMapReady = true;
        ResetMissionData(app);
        app.gates.gUIReady = true;
        app.gates.gEventsOn = true;
    }
    ~WaypointsApp() { CloseDatabase(app); }

    MissionControls& f() { return app.frm; }
    PathRecord& path(int p) { return app.mission.PathRec[std::size_t(p)]; }
    WaypointRecord& slot(int p, int s) { return app.mission.WaypointRec[std::size_t(p)][std::size_t(s)]; }
    QStringList rows() const
    {
        QStringList out;
        for (const ListRow& r : app.frm.lstPoints.rows())
            out << r.text;
        return out;
    }
    // The position texts of the airfield at a position of the lists.
    std::pair<QString, QString> runway(int position)
    {
        QString lat, lon;
        std::int16_t type = 0, elevation = 0, id = 0;
        double heading = 0;
        GetAirfieldRunway(app, lat, lon, std::int16_t(position), type, elevation, heading, id);
        return {lat, lon};
    }
    std::pair<QString, QString> texts(int p, int s) { return {slot(p, s).WPLat, slot(p, s).WPLon}; }
    // The texts a map position shows, as the page keeps them.
    std::pair<QString, QString> textsAt(double x, double y) const
    {
        const LatLonDeg d = LatLonOfMapPosition(app.maps.wayPoints, x, y);
        return {MapLatText(d.lat, QStringLiteral("##00.00")), MapLonText(d.lon, QStringLiteral("##00.00"))};
    }
    void press(double x, double y, int button = 1) { app.frm.mapWayPoints.userMouseDown({button, 0, x, y}); }
    void move(double x, double y, int button = 1) { app.frm.mapWayPoints.userMouseMove({button, 0, x, y}); }
    void release(double x, double y, int button = 1) { app.frm.mapWayPoints.userMouseUp({button, 0, x, y}); }
    void click(double x, double y)
    {
        press(x, y);
        release(x, y);
    }
    // A path of the current path's points by clicks on the map, across it from the left.
    void drawPoints(int count, double y = 2000)
    {
        for (int i = 0; i < count; ++i)
            click(600 + 250.0 * i, y + (i % 2) * 300);
    }
    // A press on a row of the point list, as the list reports it: the row is chosen first.
    void pressRow(int row, int shift = 0)
    {
        app.frm.lstPoints.userSelect(row);
        app.frm.lstPoints.userMouseDown({1, shift, 0, 0});
    }

    QTemporaryDir maps;
    FixtureCatalogue catalogue;
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    WaypointsPage page{app};
    RunwayChoices runways{app};
    Connections wiring;
};

}  // namespace plotar::test
