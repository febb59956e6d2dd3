#pragma once
// Small missions built through the tables and the editing window's controls, on a fixture
// catalogue, for the writer, the mission check and the text copy.

#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "state/lookups.h"
#include "state/mission.h"
#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plotar::test {

// Five airfields (RwyID 991 to 994 and 1001, the last "Airfield A" at position 4), the eight
// maps, three aircraft (12, 999, 1001), pattern 7000 with three positions and 7002 with none, two
// stationary types and the layout 7 "Farm" of two units; layout 8 has no units.
inline QString WriterRows()
{
    return ReadText(SourceFile(QStringLiteral("tests/data/missions/writer.sql")));
}

// An application on its own copy of a catalogue, with a folder for the files it saves.
struct WriterApp : TestApp {
    explicit WriterApp(const QString& extraRows = QString()) : catalogue(WriterRows() + extraRows)
    {
        EXPECT_EQ(OpenDatabase(app, catalogue.path), CatalogueOpen::Opened);
        FillAirfieldList(app, app.frm.cmbRunways);
        app.vars.gMetric = true;
        app.vars.gCFSFolder = folder.path() + QLatin1Char('/');
        SetMission(QStringLiteral("Raid.mis"));
    }
    // A save makes the game folder current; the next test starts where this one did.
    ~WriterApp() { QDir::setCurrent(startFolder); }

    void SetMission(const QString& fileName)
    {
        app.vars.gMissionFileName = fileName;
        app.vars.gMissionPath = folder.filePath(fileName);
    }

    // A group at the end of the group list.
    int AddGroup(const QString& name, int pattern, int takeoffLandFlag, int takeoffRwy, int landingRwy,
                 const QString& paths)
    {
        const int g = app.frm.lstGroupName.count();
        app.frm.lstGroupName.addItem(name);
        GroupRecord& r = app.mission.GroupRec[std::size_t(g)];
        r.GrpPattern = std::uint8_t(pattern);
        r.GrpDirective = 1;
        r.GrpTOLandFlag = std::uint8_t(takeoffLandFlag);
        r.GrpTakeoffRwy = std::uint8_t(takeoffRwy);
        r.GrpLandingRwy = std::uint8_t(landingRwy);
        r.GrpPathStr = paths;
        return g;
    }

    void AddPilot(int group, const QString& name, int acType, int skill, int level, int damage, int points = 0,
                  bool player = false)
    {
        auto& pilots = app.mission.PilotRec[std::size_t(group)];
        int p = 0;
        while (!pilots[std::size_t(p)].PilotName.isEmpty())
            ++p;
        PilotRecord& r = pilots[std::size_t(p)];
        r.PilotName = name;
        r.PilotACType = std::int16_t(acType);
        r.PilotSkill = std::uint8_t(skill);
        r.PilotLevel = std::uint8_t(level);
        r.PilotDamage = std::uint8_t(damage);
        r.PilotPoints = std::uint8_t(points);
        r.PilotIsPlayer = player ? 1 : 0;
        if (player) {
            app.vars.gPlayerSet = true;
            app.vars.gPlayerGroup = std::int16_t(group);
            app.vars.gPlayerPilot = std::int16_t(p);
        }
    }

    struct Point {
        QString lat, lon;
        int alt = 0, speed = 0;
        int warp = 1, map = 1, cap = 0;
        QString name, tip;
    };
    static Point At(const QString& lat, const QString& lon, int alt, int speed)
    {
        Point p;
        p.lat = lat;
        p.lon = lon;
        p.alt = alt;
        p.speed = speed;
        return p;
    }
    // The path's waypoints in slots 1 to n; the end point after them stays empty.
    void SetPath(int path, const std::vector<Point>& points)
    {
        auto& pathSlots = app.mission.WaypointRec[std::size_t(path)];
        for (std::size_t i = 0; i < points.size(); ++i) {
            WaypointRecord& w = pathSlots[i + 1];
            const Point& p = points[i];
            w.WPLat = p.lat;
            w.WPLon = p.lon;
            w.WPAlt = p.alt;
            w.WPSpeed = std::int16_t(p.speed);
            w.WPWarp = std::uint8_t(p.warp);
            w.WPShowOnMap = std::uint8_t(p.map);
            w.WPIsCAP = std::uint8_t(p.cap);
            w.WPName = p.name;
            w.WPTip = p.tip;
        }
        app.mission.PathRec[std::size_t(path)].PathWPCount = std::uint8_t(points.size() + 1);
        app.vars.gLastPath = std::max<std::int16_t>(app.vars.gLastPath, std::int16_t(path));
    }

    // A layout placed in the next slot; airfieldPosition -1 for a landscape layout.
    int PlaceLayout(int layoutId, const QString& name, int airfieldPosition, const QString& lat, const QString& lon,
                    float rotation = 0, int scored = 1)
    {
        const int k = app.frm.lstGUAdded.count();
        app.frm.lstGUAdded.addItem(GroundSlotRowText(k, name), GroundSlotDatum(layoutId, airfieldPosition));
        GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(k)];
        r.GULat = lat;
        r.GULon = lon;
        r.GURotation = rotation;
        r.GUScored = std::uint8_t(scored);
        app.vars.gGUSlotCount = std::uint8_t(k + 1);
        return k;
    }

    // The example mission: one group of two pilots flying from Airfield A, a path of two
    // waypoints and the Farm layout.
    void BuildExample()
    {
        auto& f = app.frm;
        f.txtTitle.setText(QStringLiteral("Dawn Patrol"));
        f.txtSummary.setText(QStringLiteral("Escort the bombers home."));
        f.txtObjective.setText(QStringLiteral("Protect the airfield."));
        f.txtType.setText(QStringLiteral("Plotar"));
        f.txtTip.setText(QStringLiteral("Stay Alive"));
        f.txtDate.setText(QStringLiteral("06/28/1940"));
        f.txtTime.setText(QStringLiteral("09:05"));
        f.txtPctReqd.setText(QStringLiteral("75"));
        f.cmbClouds.setListIndex(1);
        f.cmbVisibility.setListIndex(0);
        f.cmbWinds.setListIndex(2);
        f.cmbSelectMap.setListIndex(2);

        const int g = AddGroup(QStringLiteral("Red Section"), 0, 3, 4, 4, QStringLiteral("5000"));
        AddPilot(g, QStringLiteral("Red 1"), 12, 2, 1, 0, 0, true);
        AddPilot(g, QStringLiteral("*Red 2*"), 12, 4, 2, 0, 1);
        SetPath(0, {{QStringLiteral("N51 30.25"), QStringLiteral("W00 07.65"), 4000, 400, 1, 1, 1,
                     QStringLiteral("Climb out"), QStringLiteral("Form up over the field")},
                    {QStringLiteral("N51 35.00"), QStringLiteral("W00 20.00"), 5000, 350, 1, 1, 0,
                     QStringLiteral("Patrol line"), QString()}});
        PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 30.2500"), QStringLiteral("W00 07.6500"));
    }

    QByteArray Saved() const { return ReadFile(app.vars.gMissionPath); }

    QString startFolder = QDir::currentPath();
    FixtureCatalogue catalogue;
    QTemporaryDir folder;
};

// The example mission, checked by hand against the file format.
inline const char* const kExampleFile = R"([mission]
version=0.1
title=%title_string%
situation=
summary=%summary_string%
objective=%objective_string%
type=%type_string%
tip=%tip_string%
allegiance=1
player_aircraft=12
allowed_aircraft=12
airfield=%airfield_string%
date=%date_string%
time=09:05
map=Map3Bob
map_1=51.7667
map_left=0.6
map_bottom=50.5
map_right=-1.45
cloud=1
visibility=0
wind=2
pre_video=
post_video=
required_success=75

[unit.0]
id=1000
type_id=12
name=%name_string.0%
position_lat=
position_lon=
position_alt=
is_player_aircraft=1
speed=0
skill=2
level=1
points=0
damage=0

[unit.1]
id=1001
type_id=12
name=%name_string.1%
position_lat=
position_lon=
position_alt=
position_pbh=
speed=0
skill=4
level=2
points=1
damage=0

[unit.2]
id=2000
; Ground Layout=7,0,360
type_id=4001
name=%name_string.2%
position_lat=N51 30.2500
position_lon=W0 07.6500
position_alt=0.000
position_pbh=0.0,0.0,0.0
skill=0
level=0
points=1
damage=0

[unit.3]
id=2001
; Ground Layout=7,0,360
type_id=4002
name=%name_string.3%
position_lat=N51 30.3500
position_lon=W0 07.9713
position_alt=0.000
position_pbh=0.0,0.0,90.0
skill=0
level=0
points=0
damage=0

[unit_type.0]
type_id=12
unit_family=1
name=Spit_Mk1
allegiance=1
gun_ammo=2400
cannon_ammo=60
rocket_load=8
bomb_load=250
addons=0000000000000000000000000000000

[unit_type.1]
type_id=4001
unit_family=4
name=barn_small
allegiance=1
gun_ammo=0

[unit_type.2]
type_id=4002
unit_family=4
name=flak88
allegiance=2
gun_ammo=0

[waypoint_path.0]
id=5000
waypoint.0=1,1,N51 30.25,W00 07.65,4000,,,,400,,1
waypointname.0=%waypointname.0_string.0%
waypointtip.0=%waypointtip.0_string.0%
waypoint.1=1,1,N51 35.00,W00 20.00,5000,,,,350,,0
waypointname.1=%waypointname.1_string.0%
waypointtip.1=%waypointtip.1_string.0%

[formation.0]
;Name=Red Section
;Formation Pattern=0
id=6000
type=air
waypoint_path_id=5000
suspended=0
directive=1
takeoff_runway_id=1001
landing_runway_id=1001
takeoff_land_flag=3
players_formation=1
unit_id_position.0=1000,1,0.0,0.0,0.0
unit_id_position.1=1001,2,40.0,-40.0,0.0

[formation.1]
id=6999
type=ground
waypoint_path_id=-1
unit_id_position.0=2000

[runway.0]
id=1001
heading=245
units_across=3
base_lat=N51 12.00
base_lon=E00 03.00
base_alt=180
takeoff_start_pos=-600,0
takeoff_stop_pos=1600,200
landing_start_pos=5000,350
landing_touchdown_pos=600,0
landing_stop_pos=-250,0

[strings]
"title_string"=Dawn Patrol
"summary_string"=Escort the bombers home.
"objective_string"=Protect the airfield.
"type_string"=Plotar
"tip_string"=God save the King!
"airfield_string"=Airfield A
"date_string"=06/28/1940
"name_string.0"=Red 1
"name_string.1"=*Red 2*
"name_string.2"=*Barn*
"name_string.3"=Flak 88
"waypointname.0_string.0"=Climb out
"waypointtip.0_string.0"=Form up over the field
"waypointname.1_string.0"=Patrol line
"waypointtip.1_string.0"=
)";

// Text with LF line ends as the CR LF bytes of a file.
inline QByteArray CrLf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// The files in a folder, sorted.
inline QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace plotar::test
