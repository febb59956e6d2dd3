// Missions the writer writes, read back and written again: what the reader takes in is what the
// writer gave, byte for byte, and the catalogue is unchanged by the reading.

#include "missionfile/missionview.h"
#include "missionfile/missionwriter.h"
#include "missionfile/readerfixture.h"

using namespace plotar;
using namespace plotar::test;

namespace {

// The lines of the file's sections whose header starts with `prefix` (the header included).
QStringList SectionLines(const QByteArray& file, const QString& prefix)
{
    QStringList out;
    bool in = false;
    for (const QString& line : QString::fromLatin1(file).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('[')))
            in = line.startsWith(prefix);
        if (in && !line.isEmpty())
            out << line;
    }
    return out;
}

// Saves the mission read, as a file of another name beside it.
QByteArray SaveAs(ReaderApp& t, const QString& name)
{
    t.SetMission(name);
    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Saved) << t.Message().toStdString();
    return t.Saved();
}

TEST(ReadWrittenMission, TheExampleComesBackByteForByte)
{
    ReaderApp t;
    const QByteArray before = t.CatalogueBytes();
    ASSERT_TRUE(t.Open(QStringLiteral("example.mis")));
    EXPECT_EQ(SaveAs(t, QStringLiteral("Copy.mis")), ReaderApp::Fixture(QStringLiteral("example.mis")));
    EXPECT_EQ(t.CatalogueBytes(), before);
}

TEST(ReadWrittenMission, ANewLayoutKeepsEveryUnitWhereTheFileHadIt)
{
    ReaderApp t;
    ASSERT_TRUE(t.Open(QStringLiteral("new-layout.mis")));
    const QByteArray saved = SaveAs(t, QStringLiteral("Copy.mis"));
    const QStringList original = SectionLines(ReaderApp::Fixture(QStringLiteral("new-layout.mis")), "[unit.");
    const QStringList written = SectionLines(saved, "[unit.");
    // The ground units' positions, headings, points and damage as the file gave them; only the
    // comment names the layout's new catalogue id.
    const QStringList keys{"position_lat", "position_lon", "position_pbh", "points", "damage", "type_id"};
    auto pick = [&](const QStringList& lines) {
        QStringList out;
        for (const QString& l : lines)
            for (const QString& k : keys)
                if (l.startsWith(k + QLatin1Char('=')))
                    out << l;
        return out;
    };
    EXPECT_EQ(pick(written), pick(original));
    EXPECT_TRUE(written.contains(QStringLiteral("; Ground Layout=22,0,360")));

    // Read again, the layout is the one stored, by its id.
    const QByteArray stored = t.CatalogueBytes();
    ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath));
    EXPECT_EQ(t.app.frm.lstGUAdded.itemData(0), 22);
    EXPECT_EQ(SaveAs(t, QStringLiteral("Again.mis")), saved);
    EXPECT_EQ(t.CatalogueBytes(), stored);
}

TEST(ReadWrittenMission, TurnedLayoutsKeepTheirTurnAndPlace)
{
    ReaderApp t;
    t.BuildExample();
    t.app.mission.GroundUnitRec[0].GURotation = 135;
    // The Farm bound to Airfield A and turned by 30 on its runway.
    t.PlaceLayout(7, QStringLiteral("Airfield A Farm"), 4, QStringLiteral("N51 12.0000"), QStringLiteral("E00 03.0000"), 30);
    // And once more in the open, turned by 247.5.
    t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 40.0000"), QStringLiteral("W00 20.0000"), 247.5f);
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    const QByteArray first = t.Saved();
    const QByteArray before = t.CatalogueBytes();

    ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
    auto& f = t.app.frm;
    EXPECT_EQ(t.Rows(f.lstGUAdded), (QStringList{"01. Farm", "02. Airfield A Farm", "03. Farm"}));
    EXPECT_EQ(f.lstGUAdded.itemData(1), 50007);
    EXPECT_EQ(t.Slot(0).GURotation, 135);
    EXPECT_EQ(t.Slot(1).GURotation, 30);
    EXPECT_EQ(t.Slot(2).GURotation, 247.5);
    EXPECT_EQ(t.Slot(0).GULat, QStringLiteral("N51 30.2500"));
    EXPECT_EQ(t.Slot(0).GULon, QStringLiteral("W00 07.6500"));
    EXPECT_EQ(t.Slot(1).GULat, QStringLiteral("N51 12.0000"));
    EXPECT_EQ(t.Slot(2).GULat, QStringLiteral("N51 40.0000"));
    EXPECT_EQ(t.Slot(2).GULon, QStringLiteral("W00 20.0000"));
    EXPECT_EQ(SaveAs(t, QStringLiteral("Again.mis")), first);
    EXPECT_EQ(t.CatalogueBytes(), before);
}

// The example with one layout in place of its Farm: the Farm in the open turned by 135, or the
// default airfield layout Dispersal on Airfield A with the turn of 90 it is placed with.
struct TurnedLayout {
    const char* name;
    int id;
    int airfield;
    QString lat, lon;
    float rotation;
};
const TurnedLayout kTurnedLayouts[] = {
    {"Farm", 7, -1, QStringLiteral("N51 30.2500"), QStringLiteral("W00 07.6500"), 135},
    {"Dispersal", 20, 4, QStringLiteral("N51 12.0000"), QStringLiteral("E00 03.0000"), 90},
};

QByteArray SaveTurnedLayout(ReaderApp& t, const TurnedLayout& c)
{
    t.BuildExample();
    t.app.frm.lstGUAdded.clear();
    t.app.vars.gGUSlotCount = 0;
    t.PlaceLayout(c.id, QLatin1String(c.name), c.airfield, c.lat, c.lon, c.rotation);
    EXPECT_EQ(SaveMissionFile(t.app), SaveResult::Saved) << t.Message().toStdString();
    return t.Saved();
}

QByteArray WithLayoutId(QByteArray file, int from, int to)
{
    return file.replace("; Ground Layout=" + QByteArray::number(from) + ",",
                        "; Ground Layout=" + QByteArray::number(to) + ",");
}

TEST(ReadWrittenMission, ATurnedLayoutKeepsItsTurnWhateverIdItsCommentNames)
{
    for (const TurnedLayout& c : kTurnedLayouts) {
        for (const int commentId : {c.id, 77}) {
            SCOPED_TRACE(std::string(c.name) + " named " + std::to_string(commentId));
            ReaderApp t;
            const QByteArray written = SaveTurnedLayout(t, c);
            // 77 is no layout of this catalogue: the layout is found by its units' types.
            WriteFile(t.app.vars.gMissionPath, WithLayoutId(written, c.id, commentId));
            ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
            EXPECT_EQ(t.Slot(0).GURotation, c.rotation);
            EXPECT_EQ(SaveAs(t, QStringLiteral("Again.mis")), written);
        }
    }
}

TEST(ReadWrittenMission, ALayoutNewToTheCatalogueKeepsItsAirfieldTurnAndUnits)
{
    for (const TurnedLayout& c : kTurnedLayouts) {
        SCOPED_TRACE(c.name);
        ReaderApp t;
        const QByteArray written = SaveTurnedLayout(t, c);
        ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM GrndTypes WHERE ID=?"), {c.id});
        ExecuteStatement(t.app.db, QStringLiteral("DELETE FROM GrndNames WHERE ID=?"), {c.id});
        ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
        auto& f = t.app.frm;
        ASSERT_EQ(f.lstGUAdded.count(), 1);
        const int id = LayoutIdOf(f.lstGUAdded.itemData(0));
        const QByteArray saved = SaveAs(t, QStringLiteral("Again.mis"));
        if (c.airfield >= 0) {
            EXPECT_EQ(t.Rows(f.lstGUAdded), QStringList{"01. Airfield A Unnamed Layout1 in file [Raid]"});
            EXPECT_EQ(t.Slot(0).GURotation, c.rotation);
            EXPECT_EQ(saved, WithLayoutId(written, c.id, id));
        } else {
            // The quarter turn is kept; the rest of 135 is in the stored offsets.
            EXPECT_EQ(t.Slot(0).GURotation, 90);
            EXPECT_EQ(SectionLines(saved, "[unit.").filter(QStringLiteral("position_")),
                      SectionLines(written, "[unit.").filter(QStringLiteral("position_")));
        }
    }
}

// A pattern with room for twenty pilots, and a layout of exactly sixty units.
const QString kBigRows = [] {
    QString rows = QStringLiteral("INSERT INTO frmNames (frmID, TotalUnits) VALUES (7003, 20);\n");
    for (int i = 0; i < 20; ++i)
        rows += QStringLiteral("INSERT INTO frmPatterns (frmID, frmPos, frmX, frmY, frmZ) VALUES (7003, %1, %2, %3, 0);\n")
                    .arg(i)
                    .arg(20 * i)
                    .arg(-20 * i);
    rows += QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES (30, 'Sixty', %1, 0, 1);\n")
                .arg(60 * 4001);
    for (int i = 0; i < 60; ++i)
        rows += QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, DamageID) "
                               "VALUES (30, 4001, 1, 0, %1, %2, 0);\n")
                    .arg(0.01 * (i % 8))
                    .arg(0.01 * (i / 8));
    return rows;
}();

TEST(ReadWrittenMission, SeventeenGroupsOfTwentyPilotsAndTheGroundFormation)
{
    ReaderApp t(kBigRows);
    t.BuildExample();
    auto& f = t.app.frm;
    f.lstGroupName.clear();
    t.app.mission.PilotRec = {};
    for (int g = 0; g < kGroupSlots; ++g) {
        const int row = t.AddGroup(QStringLiteral("Group %1").arg(g + 1), 2, 0, 0, 0, QStringLiteral("5000"));
        for (int p = 0; p < 20; ++p)
            t.AddPilot(row, QStringLiteral("Pilot G%1 P%2").arg(g).arg(p), p % 2 ? 999 : 12, p % 5, p % 3, p % 3,
                       p % 2, g == 16 && p == 19);
    }
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved) << t.Message().toStdString();
    const QByteArray first = t.Saved();
    ASSERT_TRUE(first.contains("[formation.17]\r\nid=6999"));

    ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
    ASSERT_EQ(f.lstGroupName.count(), kGroupSlots);
    for (int g = 0; g < kGroupSlots; ++g) {
        for (int p = 0; p < 20; ++p) {
            const PilotRecord& r = t.Pilot(g, p);
            ASSERT_EQ(r.PilotName, QStringLiteral("Pilot G%1 P%2").arg(g).arg(p));
            EXPECT_EQ(r.PilotACType, p % 2 ? 999 : 12);
            EXPECT_EQ(r.PilotSkill, p % 5);
            EXPECT_EQ(r.PilotLevel, p % 3);
            EXPECT_EQ(r.PilotDamage, p % 3);
        }
        EXPECT_TRUE(t.Pilot(g, 20).PilotName.isEmpty());
    }
    EXPECT_EQ(t.app.vars.gPlayerGroup, 16);
    EXPECT_EQ(t.app.vars.gPlayerPilot, 19);
    EXPECT_EQ(t.Rows(f.lstGUAdded), QStringList{"01. Farm"});
    EXPECT_EQ(SaveAs(t, QStringLiteral("Again.mis")), first);
}

TEST(ReadWrittenMission, ALayoutOfSixtyUnitsEndsAtTheNextLayout)
{
    ReaderApp t(kBigRows);
    t.BuildExample();
    t.app.frm.lstGUAdded.clear();
    t.app.vars.gGUSlotCount = 0;
    t.PlaceLayout(30, QStringLiteral("Sixty"), -1, QStringLiteral("N51 20.0000"), QStringLiteral("W00 20.0000"));
    t.PlaceLayout(7, QStringLiteral("Farm"), -1, QStringLiteral("N51 30.2500"), QStringLiteral("W00 07.6500"));
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved);
    const QByteArray first = t.Saved();
    const QByteArray before = t.CatalogueBytes();

    ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
    EXPECT_EQ(t.Rows(t.app.frm.lstGUAdded), (QStringList{"01. Sixty", "02. Farm"}));
    EXPECT_EQ(SaveAs(t, QStringLiteral("Again.mis")), first);
    EXPECT_EQ(t.CatalogueBytes(), before);
}

// A layout whose first unit stands away from the centre and is turned, so the reader works the
// centre back from it.
const QString kOffsetRows = QStringLiteral(
    "INSERT INTO GrndNames (ID, LayoutName, UnitTotal, IsDefault, GUType) VALUES (40, 'Offset Pair', 8005, 0, 1);\n"
    "INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, DamageID) VALUES\n"
    "    (40, 4002, 1, 45, 0.3, -0.2, 0), (40, 4003, 0, 300, -0.1, 0.15, 0);\n");

// The minutes of every unit position of a file, in file order.
std::vector<double> UnitMinutes(const QByteArray& file)
{
    std::vector<double> out;
    for (const QString& line : SectionLines(file, "[unit."))
        if (line.startsWith(QLatin1String("position_lat=N")) || line.startsWith(QLatin1String("position_lon=")))
            if (const int blank = int(line.indexOf(QLatin1Char(' '))); blank > 0)
                out.push_back(line.mid(blank + 1).toDouble());
    return out;
}

TEST(ReadWrittenMission, LayoutsPlacedAnywhereStayWithinAHundredthOfAMinute)
{
    // Centres as a click on the map gives them (four decimals of minutes) and whole-degree turns
    // as the layout editor gives them. The reader works each centre back from the first unit and
    // rounds it to two decimals of minutes, so a layout may move by that much once; after that
    // the file stays as it is.
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(range));
    };
    auto minutes = [&next] {
        return QStringLiteral("%1.%2").arg(next(60), 2, 10, QLatin1Char('0')).arg(next(10000), 4, 10, QLatin1Char('0'));
    };
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ReaderApp t(kOffsetRows);
        t.BuildExample();
        t.app.frm.lstGUAdded.clear();
        t.app.vars.gGUSlotCount = 0;
        for (int k = 0; k < 20; ++k) {
            const QString lat = QStringLiteral("N51 ") + minutes();
            const QString lon = (next(2) ? QStringLiteral("W0 ") : QStringLiteral("E0 ")) + minutes();
            t.PlaceLayout(40, QStringLiteral("Offset Pair"), -1, lat, lon, float(next(360)));
        }
        ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved) << t.Message().toStdString();
        const QByteArray first = t.Saved();
        ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
        ASSERT_EQ(t.app.frm.lstGUAdded.count(), 20);
        const QByteArray second = SaveAs(t, QStringLiteral("Second.mis"));
        ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
        EXPECT_EQ(SaveAs(t, QStringLiteral("Third.mis")), second);

        const std::vector<double> before = UnitMinutes(first), after = UnitMinutes(second);
        ASSERT_EQ(before.size(), std::size_t(80));
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_NEAR(after[i], before[i], 0.0125) << "coordinate " << i;
    }
}

}  // namespace

TEST(ReadWrittenMission, AirfieldsPastTheTwoHundredAndFiftyFifthKeepTheirPlace)
{
    // 300 airfields: positions 255 and 260 are airfields like any other.
    QString rows = QStringLiteral("INSERT INTO Airfields (Recnum, RwyID, RwyLat, RwyLon, Name) VALUES ");
    for (int recnum = 6; recnum <= 300; ++recnum)
        rows += QStringLiteral("(%1, %2, 51.5, -0.5, 'Field %1')%3").arg(recnum).arg(3000 + recnum).arg(recnum < 300 ? ',' : ';');
    ReaderApp t(rows + QLatin1Char('\n'));
    ASSERT_EQ(t.app.frm.cmbRunways.count(), 300);
    t.BuildExample();
    auto& group = t.app.mission.GroupRec[0];
    group.GrpTOLandFlag = 3;
    group.GrpTakeoffRwy = 260;
    group.GrpLandingRwy = 255;
    ASSERT_EQ(SaveMissionFile(t.app), SaveResult::Saved) << t.Message().toStdString();
    const QByteArray first = t.Saved();
    EXPECT_TRUE(first.contains("takeoff_runway_id=3261\r\nlanding_runway_id=3256\r\n"));

    ASSERT_TRUE(OpenMissionFromPath(t.app, t.app.vars.gMissionPath)) << t.Message().toStdString();
    EXPECT_EQ(group.GrpTakeoffRwy, 260);
    EXPECT_EQ(group.GrpLandingRwy, 255);
    EXPECT_EQ(t.app.mission.PathRec[0].PathStartRwy, 260);
    EXPECT_EQ(t.app.mission.PathRec[0].PathEndRwy, 255);
    EXPECT_EQ(t.app.frm.cmbStartAtRwy.listIndex(), 260);
    EXPECT_EQ(t.app.frm.cmbEndAtRwy.listIndex(), 255);
    EXPECT_EQ(SaveAs(t, QStringLiteral("Again.mis")), first);
}
