#include "groundfixture.h"

#include "maps/groundlayouts.h"
#include "state/mission.h"

using namespace plotar;
using plotar::test::GroundApp;

namespace {

QStringList Rows(const ItemList& list)
{
    QStringList out;
    for (const ListRow& r : list.rows())
        out << QStringLiteral("%1=%2").arg(r.text).arg(r.datum);
    return out;
}

// The fill of the last circle drawn at a point of the map.
std::optional<OleColour> FillAt(const PictureBox& map, double x, double y)
{
    std::optional<OleColour> fill;
    for (const DrawOp& op : map.drawing())
        if (op.kind == DrawOp::Kind::Circle && op.a == QPointF(x, y))
            fill = op.fill;
    return fill;
}

TEST(GroundUnitsPage, PlacesLandscapeAndAirfieldLayouts)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"), 1200, 900);
    // An airfield layout chosen before its airfield adds nothing; the airfield then only clears
    // the hint; choosing the layout again binds it.
    f.cmbAirfieldLayout.userSelect(t.row(f.cmbAirfieldLayout, QStringLiteral("Field")));
    EXPECT_EQ(f.lstGUAdded.count(), 1);
    f.cmbGrndAirfield.userSelect(1);
    EXPECT_EQ(t.status->last().text, QString());
    EXPECT_EQ(f.lstGUAdded.count(), 1);
    f.cmbAirfieldLayout.userSelect(t.row(f.cmbAirfieldLayout, QStringLiteral("Field")));
    t.placeAirfield(0, QStringLiteral("Sector"));

    EXPECT_EQ(Rows(f.lstGUAdded), (QStringList{QStringLiteral("01. Farm=7"), QStringLiteral("02. Bravo Field Field=20009"),
                                                QStringLiteral("03. Alpha Field Sector=10005")}));
    EXPECT_EQ(t.app.vars.gGUSlotCount, 3);
    EXPECT_EQ(t.slot(0).GUMapX, 1200);
    // Airfield layouts lie on their runway; only a default one starts across it.
    EXPECT_EQ(t.slot(1).GULat, QStringLiteral("N51 00.0000"));
    EXPECT_EQ(t.slot(1).GULon, QStringLiteral("W00 15.0000"));
    EXPECT_EQ(t.slot(1).GURotation, 0);
    EXPECT_EQ(t.slot(2).GURotation, 90);
    EXPECT_EQ(FillAt(f.mapGroundUnits, t.slot(1).GUMapX, t.slot(1).GUMapY), Rgb(0, 0, 255));
    // The airfield slot is selected and its centre cannot be typed; a landscape one can.
    EXPECT_EQ(f.lstGUAdded.listIndex(), 2);
    EXPECT_FALSE(f.txtGULatLon.enabled());
    f.lstGUAdded.userSelect(0);
    EXPECT_TRUE(f.txtGULatLon.enabled());
    EXPECT_EQ(f.txtAddedGU.text(), QStringLiteral("Farm"));
}

TEST(GroundUnitsPage, SelectingRepaintsThePreviousMarkerInItsOwnColour)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeAirfield(1, QStringLiteral("Field"));
    t.placeLandscape(QStringLiteral("Farm"), 2000, 2000);
    f.lstGUAdded.userSelect(1);
    f.lstGUAdded.userSelect(0);
    EXPECT_EQ(FillAt(f.mapGroundUnits, t.slot(0).GUMapX, t.slot(0).GUMapY), Rgb(0, 255, 24));
    EXPECT_EQ(FillAt(f.mapGroundUnits, 2000, 2000), Rgb(255, 0, 0));
    f.lstGUAdded.userSelect(1);
    EXPECT_EQ(FillAt(f.mapGroundUnits, t.slot(0).GUMapX, t.slot(0).GUMapY), Rgb(0, 0, 255));
}

TEST(GroundUnitsPage, TypedPositionMovesTheLayoutOnlyWhenWhole)
{
    struct Case {
        const char* typed;
        const char* lat;  // nullptr: the slot stays where it was
        const char* lon;
    };
    const Case cases[] = {
        {"n51 30.2500 e000 10.0000", "N51 30.2500", "E00 10.0000"},
        {"N51 30.25 W001 05.50", "N51 30.2500", "W01 05.5000"},
        {"N51 30.25 W001 5.50", nullptr, nullptr},
        {"N51 30.2 W001 05.50", nullptr, nullptr},
        {"N51 30", nullptr, nullptr},
        {"N51 30.2500 E", nullptr, nullptr},
        {"N51 30.2500 X000 10.0000", nullptr, nullptr},
        {"N51 61.0000 E000 10.0000", nullptr, nullptr},
        {"N51 30.0000 E000 60.0000", nullptr, nullptr},
        {"N91 00.0000 E000 10.0000", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        GroundApp t;
        auto& f = t.app.frm;
        t.placeLandscape(QStringLiteral("Farm"), 1200, 900);
        const GroundUnitRecord before = t.slot(0);
        // Typed key by key, as the box reports it.
        const QString text = QString::fromLatin1(c.typed);
        for (int n = 1; n <= text.size(); ++n) {
            f.txtGULatLon.userKeyDown({0, 0});
            f.txtGULatLon.userEdit(text.left(n));
            if (c.lat && n <= text.size() - 3) {
                // Until the text is whole the layout stays where it was.
                EXPECT_EQ(t.slot(0).GULat, before.GULat) << c.typed << " at " << n;
            }
        }
        EXPECT_EQ(f.txtGULatLon.text(), text.toUpper()) << c.typed;
        if (c.lat) {
            EXPECT_EQ(t.slot(0).GULat, QLatin1String(c.lat)) << c.typed;
            EXPECT_EQ(t.slot(0).GULon, QLatin1String(c.lon)) << c.typed;
            EXPECT_NE(t.slot(0).GUMapX, before.GUMapX) << c.typed;
        } else {
            EXPECT_EQ(t.slot(0).GULat, before.GULat) << c.typed;
            EXPECT_EQ(t.slot(0).GULon, before.GULon) << c.typed;
            EXPECT_EQ(t.slot(0).GUMapX, before.GUMapX) << c.typed;
        }
    }
}

TEST(GroundUnitsPage, ScoringIsStoredHoweverItIsChosen)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"), 1200, 900);
    t.placeLandscape(QStringLiteral("Radar"), 2400, 900);
    EXPECT_EQ(t.slot(1).GUScored, 1);
    // The arrow keys choose the option as a click does.
    f.optGndHasPoints.userChoose(2);
    EXPECT_EQ(t.slot(1).GUScored, 2);
    // Selecting another slot shows its own choice and changes neither.
    f.lstGUAdded.userSelect(0);
    EXPECT_EQ(f.optGndHasPoints.chosen(), 1);
    EXPECT_EQ(t.slot(0).GUScored, 1);
    EXPECT_EQ(t.slot(1).GUScored, 2);
    f.optGndHasPoints.userChoose(0);
    EXPECT_EQ(t.slot(0).GUScored, 0);
    EXPECT_EQ(t.slot(1).GUScored, 2);
}

TEST(GroundUnitsPage, RenamingKeepsTheNumberAndDefaultLayoutsKeepTheirName)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"), 600, 600);
    t.placeLandscape(QStringLiteral("Empty"), 1200, 600);
    t.placeLandscape(QStringLiteral("Farm"), 1800, 600);
    EXPECT_TRUE(f.txtAddedGU.enabled());
    f.txtAddedGU.userEdit(QStringLiteral("Depot"));
    EXPECT_EQ(f.lstGUAdded.itemText(2), QStringLiteral("03. Depot"));
    t.placeLandscape(QStringLiteral("Radar"), 2400, 600);
    EXPECT_FALSE(f.txtAddedGU.enabled());
}

TEST(GroundUnitsPage, CatalogueListPressesAndDeletion)
{
    GroundApp t;
    auto& f = t.app.frm;
    // A press with no row chosen does nothing at all.
    f.lstGrnUnits.setListIndex(-1);
    t.sound->calls.clear();
    t.page.lstGrnUnits_MouseDown();
    EXPECT_TRUE(t.sound->calls.isEmpty());
    EXPECT_FALSE(f.btnDelGUlst.shown());

    f.lstGrnUnits.userSelect(t.row(f.lstGrnUnits, QStringLiteral("Radar")));
    EXPECT_FALSE(f.btnDelGUlst.shown());  // a default layout
    f.lstGrnUnits.userSelect(t.row(f.lstGrnUnits, QStringLiteral("Farm")));
    EXPECT_TRUE(f.btnDelGUlst.shown());
    // A layout no longer in the catalogue hides the button.
    t.page.CheckLayoutDefault(f.btnDelGUlst, 4321);
    EXPECT_FALSE(f.btnDelGUlst.shown());

    // After a No the list keeps its choice and nothing is selected anew.
    t.page.CheckLayoutDefault(f.btnDelGUlst, 7);
    t.messages->answers = {MsgAnswer::No};
    f.btnDelGUlst.userClick();
    EXPECT_EQ(f.lstGrnUnits.selectedText(), QStringLiteral("Farm"));
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndNames WHERE ID=7")), 1);
    t.messages->answers = {MsgAnswer::Yes};
    t.sound->calls.clear();
    const int drawn = int(f.mapGroundUnits.drawing().size());
    f.btnDelGUlst.userClick();
    EXPECT_EQ(Rows(f.lstGrnUnits), (QStringList{QStringLiteral("Empty=10"), QStringLiteral("Radar=8")}));
    EXPECT_EQ(f.lstGrnUnits.listIndex(), 0);
    // The new choice is the program's, not a press: no click sound and no redraw.
    EXPECT_TRUE(t.sound->calls.isEmpty()) << t.sound->calls.join(' ').toStdString();
    EXPECT_EQ(int(f.mapGroundUnits.drawing().size()), drawn);
    EXPECT_EQ(t.number(QStringLiteral("SELECT COUNT(*) FROM GrndNames WHERE ID=7")), 0);
}

TEST(GroundUnitsPage, AMapChangeRecomputesEveryMarker)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"), 1200, 900);
    t.placeAirfield(0, QStringLiteral("Field"));
    const float x0 = t.slot(0).GUMapX, x1 = t.slot(1).GUMapX;
    f.cmbGUMap.userSelect(4);
    EXPECT_NE(t.slot(0).GUMapX, x0);
    EXPECT_NE(t.slot(1).GUMapX, x1);
    float x = 0, y = 0;
    PlotLatLon(t.app, f.mapGroundUnits, t.slot(1).GULat, t.slot(1).GULon, x, y);
    EXPECT_EQ(t.slot(1).GUMapX, x);
    EXPECT_EQ(t.slot(1).GUMapY, y);
}

}  // namespace

namespace {

// A new mission, also the one an open starts from, shows no placed layout of the last one.
TEST(GroundUnitsPage, ANewMissionShowsNoPlacedLayoutOfTheLastOne)
{
    GroundApp t;
    auto& f = t.app.frm;
    t.placeLandscape(QStringLiteral("Farm"), 1200, 900);
    f.lstGUAdded.userSelect(0);
    f.optGndHasPoints.button(2).userClick();
    ASSERT_TRUE(f.btnDeleteGrndUnit.shown());
    ASSERT_TRUE(f.txtGULatLon.enabled());

    NewMission(t.app);
    EXPECT_EQ(f.lstGUAdded.count(), 0);
    EXPECT_FALSE(f.btnDeleteGrndUnit.shown());
    for (TextBox* box : {&f.txtAddedGU, &f.txtGULatLon}) {
        EXPECT_TRUE(box->text().isEmpty()) << box->name().toStdString();
        EXPECT_FALSE(box->enabled()) << box->name().toStdString();
    }
    for (int i = 0; i < f.optGndHasPoints.size(); ++i)
        EXPECT_FALSE(f.optGndHasPoints.button(i).enabled()) << i;
}

}  // namespace
