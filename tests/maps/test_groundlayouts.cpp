#include "maps/groundlayouts.h"

#include "layoutfixture.h"
#include "mapfixture.h"
#include "maps/briefingmaps.h"
#include "maps/mapservices.h"
#include "state/geodesy.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::CatalogueApp;
using plotar::test::FailingTrigger;

namespace {

// The Ground Units page with map 2 on its picture, the catalogue's landscape layouts in
// lstGrnUnits and the effect sounds loaded as handles 1 (check box), 2 (click) and 3 (flak).
struct PageApp : CatalogueApp {
    // The extra text goes on to CatalogueApp; the deletion tests use it to hand in a trigger that
    // makes one statement fail.
    explicit PageApp(const QString& extra = QString()) : CatalogueApp(extra)
    {
        // The pictures are written before gMapFolder points at the temporary folder and SetMap
        // picks a map, so the order of these steps matters.
        for (const BriefingMap& m : BriefingMaps())
            plotar::test::WriteBmpHeader(dir.filePath(QLatin1String(m.pictureFile)), 334, 324);
        app.vars.gMapFolder = dir.path() + QLatin1Char('/');
        app.frm.SSTab1.setTab(2);
        // The index counts from 0, so 1 selects map 2.
        SetMap(app, app.frm.mapGroundUnits, 1);
        // "False" is the placing mode. With "True" the same picture serves the layout editor, and
        // TrackGUMouse shows offsets in place of a position.
        app.frm.mapGroundUnits.setTag(QStringLiteral("False"));
        app.ports.sound = sound;
        app.vars.gSoundOn = true;
        app.vars.gSndCheckbox = 1;
        app.vars.gSndClick = 2;
        app.vars.gSndFlak = 3;
        FillMissionLayoutLists(app);
    }
    // Places `n` layouts "L1", "L2", ... 200 twips apart along a row, with the datum given or
    // else 100 + their slot.
    void place(int n, std::int32_t datum = 0)
    {
        // The slot comes from the row count, so a second call continues the row. With one layout
        // placed, the next gets slot 1, name "L2", x = 300 + 200 = 500 and datum 101. A datum of 0
        // means the default. A failed ASSERT here leaves this helper but not the test that called
        // it.
        for (int i = 0; i < n; ++i) {
            const int slot = app.frm.lstGUAdded.count();
            ASSERT_TRUE(AddGUMarker(app, GroundSlotRowText(slot, QStringLiteral("L%1").arg(slot + 1)),
                                    float(300 + 200 * slot), 600, std::uint8_t(slot + 1), datum ? datum : 100 + slot,
                                    kLayoutMarkerColour, QStringLiteral("N50 1.5"), QStringLiteral("W1 2.25")));
        }
    }
    // A name that is not in the list leaves the selection as it was, and with equal names the last
    // one wins.
    void chooseLayout(const QString& name)
    {
        for (int i = 0; i < app.frm.lstGrnUnits.count(); ++i)
            if (app.frm.lstGrnUnits.itemText(i) == name)
                app.frm.lstGrnUnits.setListIndex(i);
    }
    // Joins text and datum, for example "01. L1=100", so one comparison covers numbering, order
    // and ids.
    QStringList rows() const
    {
        QStringList out;
        for (const ListRow& r : app.frm.lstGUAdded.rows())
            out << QStringLiteral("%1=%2").arg(r.text).arg(r.datum);
        return out;
    }
    // Refers to the live record, not a copy: a test can change the mission through it, and a later
    // shift of slots changes what it reads.
    GroundUnitRecord& slot(int i) { return app.mission.GroundUnitRec[std::size_t(i)]; }
    QTemporaryDir dir;
    // Shared with app.ports.sound, so the calls the page makes can be read here as "play:" and the
    // handle.
    std::shared_ptr<plotar::test::RecordingSound> sound = std::make_shared<plotar::test::RecordingSound>();
};

// Lists circles in drawing order as centre, radius and fill. The fill is hex without leading
// zeros, so 0x00ff00 reads "ff00", and a circle without fill reads "none".
QStringList Circles(const PictureBox& p)
{
    QStringList out;
    for (const DrawOp& op : p.drawing())
        if (op.kind == DrawOp::Kind::Circle)
            out << QStringLiteral("%1,%2 r%3 %4")
                       .arg(op.a.x())
                       .arg(op.a.y())
                       .arg(op.radius)
                       .arg(op.fill ? QString::number(*op.fill, 16) : QStringLiteral("none"));
    return out;
}

QStringList Texts(const PictureBox& p)
{
    QStringList out;
    for (const DrawOp& op : p.drawing())
        if (op.kind == DrawOp::Kind::Text)
            out << QStringLiteral("%1,%2 %3").arg(op.a.x()).arg(op.a.y()).arg(op.text);
    return out;
}

// The name "depot" tells the two orders apart: a case-sensitive sort would put the capital F of
// "Farm" first.
TEST(FillMissionLayoutLists, LandscapeAndAirfieldLayoutsByNameIgnoringCase)
{
    PageApp t;
    auto& f = t.app.frm;
    ASSERT_EQ(f.lstGrnUnits.count(), 2);
    EXPECT_EQ(f.lstGrnUnits.itemText(0), QStringLiteral("depot"));
    // The item data holds the catalogue id, which becomes the datum of a placed row.
    EXPECT_EQ(f.lstGrnUnits.itemData(0), 8);
    EXPECT_EQ(f.lstGrnUnits.itemText(1), QStringLiteral("Farm"));
    ASSERT_EQ(f.cmbAirfieldLayout.count(), 2);
    EXPECT_EQ(f.cmbAirfieldLayout.itemText(0), QStringLiteral("Field"));
    EXPECT_EQ(f.cmbAirfieldLayout.itemText(1), QStringLiteral("Sector"));
}

TEST(PlaceGULayout, PlacesTheChosenLayoutWithItsCentreAtTheClick)
{
    PageApp t;
    auto& f = t.app.frm;
    t.chooseLayout(QStringLiteral("Farm"));
    // The last mouse move was elsewhere; the centre is still the clicked point.
    TrackGUMouse(t.app, 3000, 3500);
    PlaceGULayout(t.app, 1000, 1200);

    EXPECT_EQ(t.rows(), QStringList{QStringLiteral("01. Farm=7")});
    EXPECT_EQ(f.lstGUAdded.listIndex(), 0);
    EXPECT_TRUE(f.lstGUAdded.enabled());
    EXPECT_EQ(t.app.vars.gGUSlotCount, 1);
    const GroundUnitRecord& r = t.slot(0);
    EXPECT_EQ(r.GUMapX, 1000);
    EXPECT_EQ(r.GUMapY, 1200);
    const LatLonDeg p = LatLonOfMapPosition(t.app.maps.groundUnits, 1000, 1200);
    EXPECT_EQ(r.GULat, FormatLatLonMinutes(MapLatText(p.lat, QStringLiteral("##00.0000")), "00.0000"));
    EXPECT_EQ(r.GULon, FormatLatLonMinutes(MapLonText(p.lon, QStringLiteral("##00.0000")), "00.0000"));
    EXPECT_EQ(t.app.vars.gCurLatStr, r.GULat);
    float x = 0, y = 0;
    PlotLatLon(t.app, f.mapGroundUnits, r.GULat, r.GULon, x, y);
    EXPECT_NEAR(x, 1000, 2);
    EXPECT_NEAR(y, 1200, 2);
    EXPECT_EQ(Circles(f.mapGroundUnits), QStringList{QStringLiteral("1000,1200 r48 ff")});
    EXPECT_EQ(Texts(f.mapGroundUnits), QStringList{QStringLiteral("1048,1032  1")});
    ASSERT_FALSE(t.sound->calls.isEmpty());
    EXPECT_EQ(t.sound->calls.back(), QStringLiteral("play:3"));
}

TEST(PlaceGULayout, HitTestOnTheMarkersSquare)
{
    struct Case {
        float x, y;
        int rowsAfter;
        bool dragging;
    } cases[] = {
        {952, 1200, 2, false},   // exactly 48 left: on the edge, a new layout
        {953, 1200, 1, true},    // inside: moving it
        {1047, 1247, 1, true},   // a corner of the square, outside the circle
        {1000, 1248, 2, false},
    };
    for (const Case& c : cases) {
        PageApp t;
        t.chooseLayout(QStringLiteral("Farm"));
        PlaceGULayout(t.app, 1000, 1200);
        PlaceGULayout(t.app, c.x, c.y);
        EXPECT_EQ(t.app.frm.lstGUAdded.count(), c.rowsAfter) << c.x << "," << c.y;
        EXPECT_EQ(t.app.vars.gDragging, c.dragging) << c.x << "," << c.y;
        if (c.dragging) {
            EXPECT_EQ(t.app.vars.gDragGUIndex, 0);
            ASSERT_FALSE(t.sound->calls.isEmpty());
            EXPECT_EQ(t.sound->calls.back(), QStringLiteral("play:2"));
        }
    }
}

// At x = 312 the click is 12 from slot 0 and 8 from slot 2, so both are hit. The lower slot wins
// although the other is nearer.
TEST(PlaceGULayout, OverlappingMarkersTheEarlierRowIsHit)
{
    PageApp t;
    t.place(3);
    t.slot(2).GUMapX = 320;  // over slot 0's marker at 300
    PlaceGULayout(t.app, 312, 600);
    EXPECT_EQ(t.app.frm.lstGUAdded.listIndex(), 0);
    EXPECT_EQ(t.app.vars.gDragGUIndex, 0);
}

TEST(PlaceGULayout, AnAirfieldLayoutIsNotMoved)
{
    PageApp t;
    t.place(1);
    t.place(1, 30009);
    PlaceGULayout(t.app, 500, 600);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Moving Airfields"));
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("You can not move an airfield unit here. \nDouble click its name "
                                                        "in [Mission Units]\nlistbox to edit the layout location"));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Information);
    EXPECT_FALSE(t.app.vars.gDragging);
    EXPECT_EQ(t.app.frm.lstGUAdded.listIndex(), 1);
    ASSERT_FALSE(t.sound->calls.isEmpty());
    EXPECT_EQ(t.sound->calls.back(), QStringLiteral("play:1"));
}

TEST(PlaceGULayout, TwentyPlacedAreTheLimit)
{
    PageApp t;
    t.place(20);
    t.chooseLayout(QStringLiteral("Farm"));
    // All markers lie at y = 600, so this click is clear of them and would add a layout.
    PlaceGULayout(t.app, 4000, 4000);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_EQ(t.messages->asked[0].text, QStringLiteral("Maximum Number of  Ground Layouts has been Reached"));
    EXPECT_EQ(t.messages->asked[0].title, QStringLiteral("Maximum Reached"));
    EXPECT_EQ(t.messages->asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 20);

    // A marker can still be moved, and no way of adding makes a 21st.
    PlaceGULayout(t.app, 300 + 200 * 19, 600);
    EXPECT_TRUE(t.app.vars.gDragging);
    EXPECT_EQ(t.app.vars.gDragGUIndex, 19);
    // The limit also holds in AddGUMarker itself, for callers that don't come through a click. The
    // refused call returns false and leaves count, rows and the next record's latitude untouched.
    EXPECT_FALSE(AddGUMarker(t.app, QStringLiteral("21. X"), 10, 10, 21, 7, kLayoutMarkerColour,
                             QStringLiteral("N50 1.0"), QStringLiteral("W1 1.0")));
    EXPECT_EQ(t.app.vars.gGUSlotCount, 20);
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 20);
    EXPECT_TRUE(t.slot(20).GULat.isEmpty());
}

// Without a selection the click is ignored silently. An id such as 10003 lies in the range that
// marks airfield placements, so it is refused with a message that names it.
TEST(PlaceGULayout, NothingChosenOrAnIdThatWouldReadAsAnAirfield)
{
    PageApp t;
    PlaceGULayout(t.app, 1000, 1000);
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 0);
    EXPECT_TRUE(t.messages->asked.empty());

    t.app.frm.lstGrnUnits.addItem(QStringLiteral("Big"), 10003);
    t.chooseLayout(QStringLiteral("Big"));
    PlaceGULayout(t.app, 1000, 1000);
    EXPECT_EQ(t.app.frm.lstGUAdded.count(), 0);
    ASSERT_EQ(t.messages->asked.size(), 1u);
    EXPECT_TRUE(t.messages->asked[0].text.contains(QStringLiteral("10003")));
}

TEST(TrackGUMouse, TheDraggedLayoutFollowsTheMouse)
{
    PageApp t;
    auto& f = t.app.frm;
    t.place(2);
    // The click on slot 1 at x = 500 starts the drag that the next mouse move continues.
    PlaceGULayout(t.app, 500, 600);
    ASSERT_TRUE(t.app.vars.gDragging);
    TrackGUMouse(t.app, 2000, 2500);
    const GroundUnitRecord& r = t.slot(1);
    EXPECT_EQ(r.GUMapX, 2000);
    EXPECT_EQ(r.GUMapY, 2500);
    // The record gets the current position in the fixed minute format, with four digits after the
    // point as the next check shows.
    EXPECT_EQ(r.GULat, FormatLatLonMinutes(t.app.vars.gCurLatStr, "00.0000"));
    EXPECT_EQ(r.GULat.section(QLatin1Char('.'), 1).size(), 4);
    EXPECT_EQ(f.txtGULatLon.text(), r.GULat + QLatin1Char(' ') + r.GULon);
    // Two circles in total mean that the picture was cleared before the redraw; otherwise the
    // marker would leave a trail. The dragged one has its own fill, ff00.
    EXPECT_EQ(Circles(f.mapGroundUnits),
              (QStringList{QStringLiteral("300,600 r48 ff"), QStringLiteral("2000,2500 r48 ff00")}));
    EXPECT_TRUE(t.status->last().text.startsWith(QStringLiteral("Lat: [")));

    // Without a drag only the readout follows; in the layout editor it is the offset readout.
    t.app.vars.gDragging = false;
    TrackGUMouse(t.app, 100, 100);
    // The reference still reads slot 1, which must keep the x of the last dragged position.
    EXPECT_EQ(r.GUMapX, 2000);
    f.mapGroundUnits.setTag(QStringLiteral("True"));
    TrackGUMouse(t.app, 100, 100);
    EXPECT_TRUE(t.status->last().text.startsWith(QStringLiteral("Latitude Offset :")));
}

TEST(DrawGUMarkers, ColoursNumbersAndTheService)
{
    PageApp t;
    auto& f = t.app.frm;
    DrawGUMarkers(t.app);
    EXPECT_TRUE(f.mapGroundUnits.drawing().empty());
    t.place(1);
    t.place(1, 20009);
    t.place(1);
    f.mapGroundUnits.cls();
    DrawGUMarkers(t.app, 2);
    EXPECT_EQ(Circles(f.mapGroundUnits), (QStringList{QStringLiteral("300,600 r48 ff"), QStringLiteral("500,600 r48 ff0000"),
                                                      QStringLiteral("700,600 r48 ff00")}));
    EXPECT_EQ(Texts(f.mapGroundUnits),
              (QStringList{QStringLiteral("348,432  1"), QStringLiteral("548,432  2"), QStringLiteral("748,432  3")}));
    f.mapGroundUnits.cls();
    InstallMapServices(t.app);
    t.app.services.DrawGUMarkers();
    EXPECT_EQ(Circles(f.mapGroundUnits).size(), 3);
    EXPECT_EQ(Circles(f.mapGroundUnits)[2], QStringLiteral("700,600 r48 ff"));
}

TEST(RenumberGUList, RenumbersTheLayoutsAndRedrawsOnlyTheirMarkers)
{
    PageApp t;
    auto& f = t.app.frm;
    t.place(2);
    f.lstGUAdded.setItemText(0, QStringLiteral("02. L1"));
    f.lstGUAdded.setItemText(1, QStringLiteral("03. L2"));
    f.mapGroundUnits.line({0, 0}, {10, 10});
    RenumberGUList(t.app);
    EXPECT_EQ(t.rows(), (QStringList{QStringLiteral("01. L1=100"), QStringLiteral("02. L2=101")}));
    EXPECT_EQ(Circles(f.mapGroundUnits),
              (QStringList{QStringLiteral("300,600 r48 ff"), QStringLiteral("500,600 r48 ff")}));
    EXPECT_EQ(f.mapGroundUnits.drawing().size(), 4u);  // two circles and two numbers, the line gone
}

TEST(RemoveMissionGU, LaterSlotsMoveDownAndRowsAreRenumbered)
{
    PageApp t;
    auto& f = t.app.frm;
    t.place(4);
    for (int i = 0; i < 4; ++i) {
        GroundUnitRecord& r = t.slot(i);
        r.GUYOffset = 0.1f * float(i);
        r.GUXOffset = 0.2f * float(i);
        r.GUSpread = 0.125f * float(i);
        r.GURotation = 90.0f * float(i);
        r.GUScored = std::uint8_t(i % 3);
    }
    // A placed slot whose texts were emptied does not stop the shift.
    t.slot(2).GULon.clear();
    const GroundUnitRecord third = t.slot(2), fourth = t.slot(3);
    f.lstGUAdded.setListIndex(1);
    RemoveMissionGU(t.app);

    EXPECT_EQ(t.rows(), (QStringList{QStringLiteral("01. L1=100"), QStringLiteral("02. L3=102"),
                                     QStringLiteral("03. L4=103")}));
    EXPECT_EQ(t.app.vars.gGUSlotCount, 3);
    for (const auto& [slot, want] : {std::pair{1, third}, std::pair{2, fourth}}) {
        const GroundUnitRecord& r = t.slot(slot);
        EXPECT_EQ(r.GULat, want.GULat);
        EXPECT_EQ(r.GULon, want.GULon);
        EXPECT_EQ(r.GUMapX, want.GUMapX);
        EXPECT_EQ(r.GUYOffset, want.GUYOffset);
        EXPECT_EQ(r.GUXOffset, want.GUXOffset);
        EXPECT_EQ(r.GUSpread, want.GUSpread);
        EXPECT_EQ(r.GURotation, want.GURotation);
        EXPECT_EQ(r.GUScored, want.GUScored);
    }
    EXPECT_TRUE(t.slot(3).GULat.isEmpty());
    EXPECT_EQ(t.slot(3).GUScored, 1);
    EXPECT_EQ(t.slot(3).GURotation, 0);
    EXPECT_EQ(f.lstGUAdded.listIndex(), 1);
    EXPECT_EQ(t.app.vars.gGUSel, 1);
    EXPECT_EQ(t.app.vars.gGUPrevSel, -2);
    EXPECT_EQ(Texts(f.mapGroundUnits).mid(Texts(f.mapGroundUnits).size() - 3),
              (QStringList{QStringLiteral("348,432  1"), QStringLiteral("748,432  2"), QStringLiteral("948,432  3")}));
}

// Removing the last row moves the selection up to the one before. Removing the only row leaves
// nothing to select, so the controls are switched off and gGUSel becomes -1.
TEST(RemoveMissionGU, TheLastRowAndTheOnlyRow)
{
    PageApp t;
    auto& f = t.app.frm;
    t.place(2);
    f.lstGUAdded.setListIndex(1);
    RemoveMissionGU(t.app);
    EXPECT_EQ(f.lstGUAdded.listIndex(), 0);

    // The controls are put in the opposite state first; otherwise the checks below could pass
    // without any reset.
    f.btnDeleteGrndUnit.show();
    EnableGUOptions(t.app, true);
    f.txtAddedGU.setText(QStringLiteral("L1"));
    f.txtGULatLon.setText(QStringLiteral("N50 01.5000 W01 02.2500"));
    RemoveMissionGU(t.app);
    EXPECT_EQ(f.lstGUAdded.count(), 0);
    EXPECT_EQ(t.app.vars.gGUSlotCount, 0);
    EXPECT_FALSE(f.btnDeleteGrndUnit.shown());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f.optGndHasPoints.button(i).enabled());
    EXPECT_FALSE(f.lstGUAdded.enabled());
    EXPECT_TRUE(f.txtAddedGU.text().isEmpty());
    EXPECT_TRUE(f.txtGULatLon.text().isEmpty());
    EXPECT_EQ(t.app.vars.gGUSel, -1);
}

// Layout 7 placed as a landscape layout and bound to an airfield, with layout 8 between them.
struct DeleteApp : PageApp {
    explicit DeleteApp(const QString& extra = QString()) : PageApp(extra)
    {
        // These take slots 0 to 2 at x = 300, 500 and 700.
        place(1, 7);
        place(1, 8);
        place(1, 30007);
        // Prepares the answer to the confirmation question; a test can replace it before it calls
        // the deletion.
        messages->answers = {MsgAnswer::Yes};
    }
};

// The id 30007 stands for layout 7, so the catalogue row 7 goes along with both placements, 7 and
// 30007. Layout 8 keeps its units and its map position, and its row is renumbered from 02 to 01.
TEST(DeleteGroundLayout, RemovesTheLayoutItsUnitsAndEveryPlacement)
{
    DeleteApp t;
    auto& f = t.app.frm;
    f.lstGrnUnits.setListIndex(0);  // "depot": the selection does not decide what goes
    ASSERT_TRUE(DeleteGroundLayout(t.app, f.lstGrnUnits, 30007));
    EXPECT_EQ(t.messages->asked[0].text,
              QStringLiteral("Are you sure you want to delete this Ground Layout and all related records"));
    EXPECT_EQ(t.messages->asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndNames WHERE ID = 7")), 0);
    EXPECT_EQ(t.units(7), 0);
    EXPECT_EQ(t.units(8), 1);
    ASSERT_EQ(f.lstGrnUnits.count(), 1);
    EXPECT_EQ(f.lstGrnUnits.itemData(0), 8);
    EXPECT_EQ(t.rows(), QStringList{QStringLiteral("01. L2=8")});
    EXPECT_EQ(t.app.vars.gGUSlotCount, 1);
    EXPECT_EQ(t.slot(0).GUMapX, 500);
    EXPECT_FALSE(f.txtAddedGU.enabled());
}

// Each case leaves the catalogue, the lists and the mission as they were.
TEST(DeleteGroundLayout, RefusalsAndFailuresChangeNothing)
{
    struct Case {
        const char* what;
        QString extra;
        std::int32_t id;
        MsgAnswer answer;
        const char* title;  // of the message after the question, if any
    } cases[] = {
        {"the user says No", QString(), 7, MsgAnswer::No, nullptr},
        {"a failing second statement", FailingTrigger("KeepNames", "BEFORE DELETE ON GrndNames"), 7, MsgAnswer::Yes,
         "Delete Error"},
        {"a default layout", QString(), 5, MsgAnswer::Yes, "Delete Ground Layout"},
        {"no catalogue row", QString(), 6, MsgAnswer::Yes, "Delete Error"},
    };
    for (const Case& c : cases) {
        DeleteApp t(c.extra);
        t.messages->answers = {c.answer};
        t.app.frm.txtAddedGU.setEnabled(true);
        const QStringList rowsBefore = t.rows();
        EXPECT_FALSE(DeleteGroundLayout(t.app, t.app.frm.lstGrnUnits, c.id)) << c.what;
        EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndNames")), 4) << c.what;
        EXPECT_EQ(t.number(QStringLiteral("SELECT Count(*) FROM GrndTypes")), 4) << c.what;
        EXPECT_EQ(t.app.frm.lstGrnUnits.count(), 2) << c.what;
        EXPECT_EQ(t.rows(), rowsBefore) << c.what;
        EXPECT_EQ(t.app.vars.gGUSlotCount, 3) << c.what;
        EXPECT_TRUE(t.app.frm.txtAddedGU.enabled()) << c.what;
        ASSERT_EQ(t.messages->asked.size(), c.title ? 2u : 1u) << c.what;
        if (c.title) {
            EXPECT_EQ(t.messages->asked[1].title, QString::fromLatin1(c.title)) << c.what;
            if (QLatin1String(c.title) == QLatin1String("Delete Error")) {
                // The number, then what went wrong.
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^Error Deleting the Ground Layout.\nError # [0-9]+\n.+"))
                                .match(t.messages->asked[1].text)
                                .hasMatch())
                    << c.what << ": " << t.messages->asked[1].text.toStdString();
            }
            if (c.extra.contains(QLatin1String("TRIGGER"))) {
                EXPECT_FALSE(t.messages->asked[1].text.contains(QLatin1String("Error # 0\n"))) << c.what;
            }
        }
    }
}

// Button values 3 and 4 stand for 30 and 40 metres, or 30 x 3.2808 = 98.424 and 40 x 3.2808 =
// 131.232 feet. The angle is the bearing of 30 east and 40 north, 36.87, shown as 37.
TEST(ShowGULayoutInfo, PositionLineInMetresAndFeet)
{
    struct Case {
        bool metric;
        const char* text;
    } cases[] = {
        {true, "Original Center: [N51 30.2500 W00 07.6500] [X Axis: 30 Meters.| Y Axis: 40 Meters.]     [37 Degrees.]"},
        {false, "Original Center: [N51 30.2500 W00 07.6500] [X Axis: 98.424 Feet.| Y Axis: 131.232 Feet.]     "
                "[37 Degrees.]"},
    };
    for (const Case& c : cases) {
        PageApp t;
        t.app.vars.gDistFactor = c.metric ? kMetricDistFactor : 1.0;
        t.app.vars.gRwyROT = 360;
        t.app.vars.gGUSel = 0;
        t.slot(0).GULat = QStringLiteral("N51 30.2500");
        t.slot(0).GULon = QStringLiteral("W00 07.6500");
        t.app.frm.btnXPos.setValue(3);
        t.app.frm.btnYPos.setValue(4);
        ShowGULayoutInfo(t.app);
        EXPECT_EQ(t.status->last().text, QString::fromLatin1(c.text));
        EXPECT_EQ(t.status->last().colour, kButtonText);
    }
}

// Headings 45 and 135 put the latitude on top; 44.4, 90 and 360 put the longitude there. The case
// 44.4 lies just below 45 and must not count as 45.
TEST(ShowGULayoutInfo, AxisLabelsFollowTheBaseHeading)
{
    struct Case {
        double heading;
        bool latitudeOnTop;
    } cases[] = {{135, true}, {90, false}, {360, false}, {44.4, false}, {45, true}};
    for (const Case& c : cases) {
        PageApp t;
        auto& map = t.app.frm.mapGroundUnits;
        map.resize(9100, 5390);
        t.app.vars.gRwyROT = c.heading;
        t.app.vars.gGULatStr = QStringLiteral("N51 30.2500");
        t.app.vars.gGULonStr = QStringLiteral("W0 07.6500");
        map.cls();
        ShowGULayoutInfo(t.app);
        const QString top = c.latitudeOnTop ? t.app.vars.gGULatStr : t.app.vars.gGULonStr;
        const QString side = c.latitudeOnTop ? t.app.vars.gGULonStr : t.app.vars.gGULatStr;
        // The top label starts 84 right of the middle (9100 / 2 = 4550). The side label is at half
        // the height, 2695, and ends at the right edge, so its x depends on the text width.
        EXPECT_EQ(Texts(map), (QStringList{QStringLiteral("4634,40 ") + top,
                                           QStringLiteral("%1,2695 ").arg(9100 - map.textWidth(side)) + side}))
            << c.heading;
    }
}

}  // namespace
