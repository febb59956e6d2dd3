#pragma once
// A Formations page over a small catalogue made for it: aircraft of every family and allegiance
// (one not offered for pilot names), and the formation patterns with unit totals of 3, 4, 6 and
// 25, one of the window's patterns missing. The page is shown and the program is past its load.

#include "editor/formations.h"
#include "state/catalogue.h"
#include "state/catalogue_fixture.h"
#include "state/lookups.h"
#include "state/mission.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

namespace plotar::test {

inline const QString kFormationRows = QStringLiteral(R"sql(
INSERT INTO Aircraft (AcID, ShortName, Family, Allegiance, Gun, Cannon, Rockets, Bombs, Add2Combo) VALUES
    (1, 'Spitfire1', 1, 1, 2400, 0, 0, 0, 1),
    (8, 'Blenheim4', 2, 1, 2100, 0, 0, 1000, 1),
    (101, 'Bf109e', 1, 2, 2000, 120, 0, 0, 1),
    (106, 'Ju87b', 2, 2, 1000, 0, 0, 1543, 1),
    (201, 'P47d', 1, 3, 3400, 0, 10, 2000, 1),
    (300, 'Truck', 3, 1, 0, 0, 0, 0, 1),
    (301, 'Staffcar', 3, 2, 0, 0, 0, 0, 0);
-- Finger Four, English Vic, English Formation 2 and B-17 Compact; German Bomber V (7005) is
-- missing on purpose.
INSERT INTO frmNames (frmID, TotalUnits) VALUES (7000, 4), (7002, 3), (7003, 6), (7004, 25);
)sql");

// Pattern positions in cmbFormPattern.
inline constexpr int kFingerFour = 0;    // 4 units
inline constexpr int kEnglishVic = 1;    // 3 units
inline constexpr int kFormation2 = 2;    // 6 units
inline constexpr int kCompact = 3;       // 25 units
inline constexpr int kBomberV = 4;       // not in the catalogue

inline QStringList Texts(const ItemList& list)
{
    QStringList out;
    for (const ListRow& r : list.rows())
        out << r.text;
    return out;
}

struct FormationsFixture : ::testing::Test {
    void SetUp() override
    {
        auto& app = t.app;
        ASSERT_EQ(OpenDatabase(app, cat.path), CatalogueOpen::Opened);
        app.ports.sound = sound;
        app.vars.gSoundOn = true;
        app.vars.gSndCheckbox = 1;
        app.vars.gSndClick = 2;
        app.vars.gACListSQL = kAllAircraftSQL;
        FillListFromSQL(app, app.frm.cmbMovingType, kAllAircraftSQL + kAircraftOrderSQL);
        wiring = page.wire();
        app.frm.SSTab1.setTab(1);
        NewMission(app);
        app.gates.gUIReady = true;
        app.gates.gEventsOn = true;
        sound->calls.clear();
        t.status->lines.clear();
    }

    App& app() { return t.app; }
    MissionControls& f() { return t.app.frm; }
    GroupRecord& group(int g) { return t.app.mission.GroupRec[std::size_t(g)]; }
    PilotRecord& pilot(int g, int p) { return t.app.mission.PilotRec[std::size_t(g)][std::size_t(p)]; }

    // A group as a file would bring it: its row, its table fields and its pilots' names.
    void addGroup(const QString& name, int pattern, const QStringList& pilots, const QString& paths = QString())
    {
        const int g = f().lstGroupName.count();
        f().lstGroupName.addItem(name);
        group(g).GrpPattern = std::uint8_t(pattern);
        group(g).GrpPathStr = paths;
        for (int p = 0; p < pilots.size(); ++p)
            pilot(g, p).PilotName = pilots[p];
    }
    void chooseGroup(int g) { f().lstGroupName.userSelect(g); }
    // The aircraft box's row of an aircraft.
    int aircraftRow(std::int16_t acId) { return FindAircraftIndex(t.app, acId); }
    int plays(int handle) const { return int(sound->calls.count(QStringLiteral("play:%1").arg(handle))); }

    TestApp t;
    FixtureCatalogue cat{kFormationRows};
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::vector<int> shownPaths;
    FormationsPage page{t.app, [this](int path) {
                            shownPaths.push_back(path);
                            t.app.vars.gCurPath = std::uint8_t(path);
                        }};
    Connections wiring;
};

}  // namespace plotar::test
