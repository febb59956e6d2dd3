#include "groundfixture.h"

#include "maps/layoutgeometry.h"

using namespace plotar;
using plotar::test::GroundApp;
using plotar::test::StepTo;

namespace {

// XOffset is the distance north and YOffset the distance east, both in kilometres, so the table's
// X is not the screen's x. A slot's GUXOffset runs east instead.
struct Unit {
    qlonglong type, points, damage;
    double north, east;
};

// Rows come back by UnitKey, so the tests can index the units and rely on their order. An id
// without units gives an empty vector.
std::vector<Unit> UnitsOf(GroundApp& t, int id)
{
    std::vector<Unit> out;
    Snapshot rs(t.app.db,
                QStringLiteral("SELECT UnitType,Points,DamageID,XOffset,YOffset FROM GrndTypes WHERE ID=? ORDER BY UnitKey"),
                {id});
    while (rs.next())
        out.push_back({rs.value(0).toLongLong(), rs.value(1).toLongLong(), rs.value(2).toLongLong(),
                       rs.value(3).toDouble(), rs.value(4).toDouble()});
    return out;
}

TEST(SaveLayout, StoresTheLayoutAsShownAndShowsItUnturned)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    f.btnRotate90.userClick();
    StepTo(f.btnXPos, 20);  // 200 m east
    const std::vector<DrawOp> before = test::UnitCircles(f.mapGroundUnits);

    t.messages->inputs = {QStringLiteral("Farm O'Neill's")};
    f.btnSave.userClick();
    ASSERT_FALSE(t.messages->asked.empty());
    EXPECT_EQ(t.messages->asked.back().text, QStringLiteral("Add a name for the new Ground Layout"));
    EXPECT_EQ(t.messages->asked.back().title, QStringLiteral("Add New Ground Layout"));

    const int id = 12;  // the next free id
    EXPECT_EQ(t.app.layoutEdit.gEditLayoutID, id);
    Snapshot rs(t.app.db, QStringLiteral("SELECT LayoutName,UnitTotal,GUType,IsDefault FROM GrndNames WHERE ID=?"), {id});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Farm O'Neill's"));
    // The sum of the units copied, not the old layout's stale total.
    EXPECT_EQ(rs.value(1).toLongLong(), 4060 + 4060 + 4064);
    EXPECT_EQ(rs.value(2).toInt(), 1);
    EXPECT_EQ(rs.value(3).toInt(), 0);

    // Turned a quarter clockwise, then shifted 0.2 km east; points and damage come along.
    const std::vector<Unit> units = UnitsOf(t, id);
    ASSERT_EQ(units.size(), 3u);
    const double expected[3][2] = {{0, 1.2}, {-0.5, 0.2}, {0.3, 0.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(units[std::size_t(i)].north, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(units[std::size_t(i)].east, expected[i][1], 1e-6) << i;
    }
    EXPECT_EQ(units[0].damage, 2);
    EXPECT_EQ(units[2].damage, 1);
    EXPECT_EQ(units[1].points, 0);

    // The slot now names the new layout with no turn, shift or spread of its own.
    EXPECT_EQ(f.lstGUAdded.itemText(0), QStringLiteral("01. Farm O'Neill's"));
    EXPECT_EQ(f.txtAddedGU.text(), QStringLiteral("Farm O'Neill's"));
    EXPECT_EQ(f.lstGUAdded.itemData(0), id);
    EXPECT_EQ(f.btnXPos.value(), 0);
    EXPECT_EQ(t.slot(0).GUXOffset, 0);
    EXPECT_EQ(t.app.layoutEdit.gGUQuarterTurns, 0);
    const std::vector<DrawOp> after = test::UnitCircles(f.mapGroundUnits);
    ASSERT_EQ(after.size(), before.size());
    // Drawn where they were, in name order as before.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].a.x(), before[i].a.x(), 0.05) << i;
        EXPECT_NEAR(after[i].a.y(), before[i].a.y(), 0.05) << i;
    }
    // The catalogue lists show the new layout once the editor is closed.
    EXPECT_EQ(f.lstGrnUnits.count(), 3);
    f.btnGUClose.userClick();
    EXPECT_EQ(f.lstGrnUnits.count(), 4);
    EXPECT_EQ(t.slot(0).GURotation, 0);
}

TEST(SaveLayout, AnAirfieldSlotKeepsItsBindingAndACopyOfADefaultIsNoDefault)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeAirfield(0, QStringLiteral("Sector"));  // a default layout, placed across its runway
    // Checked before the save so that the zero found afterwards is a change and not the starting
    // value.
    EXPECT_EQ(t.slot(0).GURotation, 90);
    t.open(0);
    EXPECT_EQ(t.app.layoutEdit.gGUQuarterTurns, 1);
    t.messages->inputs = {QStringLiteral("Depot")};
    f.btnSave.userClick();
    EXPECT_EQ(t.messages->asked.back().text, QStringLiteral("Add a name for the new Ground Layout"));
    // An airfield slot's item data is the layout id plus 10000, while the landscape slot in the
    // test above holds the bare id.
    EXPECT_EQ(f.lstGUAdded.itemData(0), 10000 + 12);
    EXPECT_EQ(f.lstGUAdded.itemText(0), QStringLiteral("01. Depot"));
    EXPECT_EQ(t.number(QStringLiteral("SELECT IsDefault FROM GrndNames WHERE ID=12")), 0);
    EXPECT_EQ(t.number(QStringLiteral("SELECT GUType FROM GrndNames WHERE ID=12")), 2);
    // The turn is in the copy's offsets now: the slot shows it without another quarter turn.
    EXPECT_EQ(t.app.layoutEdit.gGUQuarterTurns, 0);
    EXPECT_EQ(t.slot(0).GURotation, 0);
    const std::vector<Unit> units = UnitsOf(t, 12);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_NEAR(units[0].north, 0, 1e-6);
    // The unit lay 0.5 km north before the quarter turn carried it to the east.
    EXPECT_NEAR(units[0].east, 0.5, 1e-6);
    EXPECT_FALSE(t.app.vars.gLayoutIsDefault);
    EXPECT_TRUE(f.chkStationary.enabled());
}

TEST(SaveLayout, ProposesNumberedNamesAndACancelSavesNothing)
{
    GroundApp t;
    auto& f = t.app.frm;
    int loads = 0, unloads = 0;
    t.app.services.LoadGUOffsets = [&] {
        ++loads;
        t.app.vars.gGUOffsetsOpen = true;
    };
    t.app.services.UnloadGUOffsets = [&] {
        ++unloads;
        t.app.vars.gGUOffsetsOpen = false;
    };
    t.app.vars.gShowOffsetsWin = true;
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(f.chkDataWindow.value(), 1);

    t.messages->inputs = {QString()};  // Cancel
    f.btnSave.userClick();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(loads, 2);  // shown again
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndNames")), 6);

    // The input port records the prompt; the proposal is checked through a port of its own.
    class Proposals : public test::ScriptedMessages {
    public:
        std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override
        {
            proposed << initial;
            return ScriptedMessages::input(prompt, title, initial);
        }
        QStringList proposed;
    };
    auto port = std::make_shared<Proposals>();
    t.app.ports.messages = port;
    port->inputs = {QStringLiteral("Farm A"), QStringLiteral("Farm B")};
    f.btnSave.userClick();
    f.btnSave.userClick();
    EXPECT_EQ(port->proposed, (QStringList{QStringLiteral("Farm1"), QStringLiteral("Farm A2")}));
    // A fifth of the frame's width in, its height / 2.9 down.
    ASSERT_EQ(port->inputPlaces.size(), 2u);
    EXPECT_EQ(port->inputPlaces[0], (InputBoxPlace{0, 0, 1 / 5.0, 1 / 2.9}));
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndNames")), 8);
    f.btnGUClose.userClick();

    t.placeAirfield(1, QStringLiteral("Field"));
    t.open(1);
    port->inputs = {QString()};
    f.btnSave.userClick();
    EXPECT_EQ(port->proposed.back(), QStringLiteral("Airfield Layout3"));
}

TEST(SaveLayout, AFailureLeavesNoRowsBehind)
{
    // The third unit row of the copy is refused.
    GroundApp t(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON GrndTypes WHEN NEW.ID = 12 AND "
                               "(SELECT COUNT(*) FROM GrndTypes WHERE ID = 12) = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"));
    auto& f = t.app.frm;
    int loads = 0;
    t.app.services.LoadGUOffsets = [&] {
        ++loads;
        t.app.vars.gGUOffsetsOpen = true;
    };
    t.app.services.UnloadGUOffsets = [&] { t.app.vars.gGUOffsetsOpen = false; };
    t.app.vars.gShowOffsetsWin = true;
    t.placeLandscape(QStringLiteral("Farm"));
    t.open(0);
    StepTo(f.btnXPos, 5);
    t.messages->inputs = {QStringLiteral("Copy")};
    f.btnSave.userClick();
    // The offsets window closed for the name box comes back after the failure too.
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(t.app.vars.gGUOffsetsOpen);
    ASSERT_FALSE(t.messages->asked.empty());
    const auto& error = t.messages->asked.back();
    EXPECT_EQ(error.title, QStringLiteral("Saving Ground Layout Error"));
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("Error adding new Ground Layout record.\nError: ")));
    EXPECT_EQ(error.icon, MsgIcon::Critical);
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndNames WHERE ID=12")), 0);
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndTypes WHERE ID=12")), 0);
    // The editor goes on as it was.
    EXPECT_EQ(f.lstGUAdded.itemData(0), 7);
    EXPECT_EQ(f.btnXPos.value(), 5);
    EXPECT_FLOAT_EQ(t.slot(0).GUXOffset, 0.05f);
}

}  // namespace
