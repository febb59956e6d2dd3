#include "editor/layouteditor.h"

#include "editor/layoutview.h"
#include "maps/groundlayouts.h"
#include "maps/layoutunits.h"
#include "state/catalogue.h"
#include "state/coordinates.h"
#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/numbers.h"
#include "state/services.h"
#include "state/status.h"

#include <cmath>
#include <stdexcept>

namespace plotar {

namespace {

// The up-downs hold whole steps: 10 m of shift, an eighth of spread.
int Steps(double value)
{
    // Rounding undoes the float's error: a stored 0.29 times 100 comes to just under 29, and a
    // plain cast would show 28.
    return SaturatingCast<int>(RoundHalfEven(value));
}

// The course CalcDestPoint takes for a compass bearing: it counts from south, clockwise as seen
// from below.
float CourseOf(double bearing)
{
    return float(NormalizeHeading(180.0 - bearing));
}

}  // namespace

float NormalizedRotation(double degrees)
{
    // Rounding comes before the remainder, so 359.6 becomes 360 and then 0. fmod keeps the sign of
    // its first operand, so -90 stays -90 until 360 is added.
    double r = std::fmod(RoundHalfEven(degrees), 360.0);
    if (r < 0)
        r += 360;
    return float(r);
}

LayoutEditor::LayoutEditor(App& app, GroundUnitsPage& page) : app_(app), page_(page) {}

bool LayoutEditor::editing() const
{
    return LayoutEditing(app_);
}

GroundUnitRecord* LayoutEditor::slot()
{
    const int sel = app_.vars.gGUSel;
    if (sel < 0 || sel >= kGroundSlots)
        return nullptr;
    return &app_.mission.GroundUnitRec[std::size_t(sel)];
}

void LayoutEditor::DrawGU()
{
    if (!editing())
        return;
    try {
        plotar::DrawGU(app_);
    } catch (const CatalogueError& e) {
        ShowFailure(app_, QStringLiteral("Unable to draw the Ground Layout"), e);
    }
}

void LayoutEditor::showSlotInControls(const GroundUnitRecord& r)
{
    auto& f = app_.frm;
    auto& s = app_.layoutEdit;
    // With the gate closed the shift and spread handlers return at once, so rounding to whole
    // steps doesn't alter the slot.
    GateGuard quiet(app_.gates.gEventsOn, false);
    f.btnYPos.setValue(Steps(r.GUYOffset * 100.0));
    f.btnXPos.setValue(Steps(r.GUXOffset * 100.0));
    // The control shows the spread the slot keeps, so the first step goes on from it.
    f.btnSpread.setValue(Steps(r.GUSpread * 8.0));
    // A rotation of 200 splits into 2 quarter turns and a fine turn of 20. The remainder is at
    // most 89, so btnRotate2_Change doesn't carry it into another quarter.
    const int rotation = int(NormalizedRotation(r.GURotation));
    s.gGUQuarterTurns = std::int16_t(rotation / 90);
    s.gGURotFine = float(rotation % 90);
    f.btnRotate2.setValue(int(s.gGURotFine));
    f.lblRotate2.setCaption(QStringLiteral("Rotate ") + QString::number(int(s.gGURotFine)));
    s.gGUZoom = 2.0f;
    f.btnZoom.setValue(20);
}

void LayoutEditor::lstGUAdded_DblClick()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    auto& s = app_.layoutEdit;
    if (editing())
        return;
    const int sel = f.lstGUAdded.listIndex();
    if (sel < 0 || sel >= kGroundSlots || sel >= v.gGUSlotCount)
        return;
    v.gGUSel = std::int16_t(sel);
    GroundUnitRecord& r = app_.mission.GroundUnitRec[std::size_t(sel)];
    ShowStatus(app_, QString(), kButtonText);

    bool shown = false;
    try {
        v.gRwyROT = 360;
        const std::int32_t datum = f.lstGUAdded.itemData(sel);
        if (const auto airfield = LayoutAirfieldOf(datum)) {
            std::int16_t type = 0, elevation = 0, runway = 0;
            GetAirfieldRunway(app_, v.gGULatStr, v.gGULonStr, std::int16_t(*airfield), type, elevation,
                              v.gRwyROT, runway);
        }
        const std::int32_t id = LayoutIdOf(datum);
        bool layoutDefault = false;
        {
            Snapshot rs(app_.db, QStringLiteral("SELECT GUType,IsDefault FROM GrndNames WHERE ID=?"), {id});
            rs.first();
            s.GUType = std::uint8_t(rs.value(0).toInt());
            layoutDefault = rs.value(1).toInt() != 0;
        }
        s.gEditLayoutID = id;
        BaseLat = LatLonTextToDeg(r.GULat);
        BaseLon = LatLonTextToDeg(r.GULon);

        f.mapGroundUnits.resize(kLayoutViewWidth, kLayoutViewHeight);
        f.mapGroundUnits.bringToFront();
        v.gGULatStr = r.GULat;
        v.gGULonStr = r.GULon;
        s.XFactor = r.GUXOffset;
        s.YFactor = -r.GUYOffset;
        s.Spread = r.GUSpread;
        showSlotInControls(r);
        f.mapGroundUnits.clearPicture();
        f.mapGroundUnits.cls();

        shown = true;
        SetLayoutEditMode(app_, true);
        f.btnX.setShown(s.GUType == 3);
        f.btnY.setShown(s.GUType == 3);
        s.CursorSize = std::int16_t(f.btnCursor.value());
        const double w = f.mapGroundUnits.scaleWidth(), h = f.mapGroundUnits.scaleHeight();
        f.XLine.setEnds(QPointF(0, h / 2), QPointF(w, h / 2));
        f.YLine.setEnds(QPointF(w / 2, 0), QPointF(w / 2, h));
        s.gSelGUIndex = -1;
        s.gSelGUKey = 0;

        ShowStationaryList(app_, s.gShowStationary && !layoutDefault ? 1 : 0);
        SetDefaultLayoutLock(app_, layoutDefault);
        if (v.gShowOffsetsWin) {
            CallService(app_.services.LoadGUOffsets);
            GateGuard quiet(app_.gates.gEventsOn, false);
            f.chkDataWindow.setValue(1);
        }
        LayoutSaved = false;
        plotar::DrawGU(app_);
    } catch (const std::exception&) {
        openFailed(shown);
    }
}

void LayoutEditor::openFailed(bool shown)
{
    // The editor goes first, so that nothing it would write back lands in another slot.
    if (shown)
        LeaveLayoutEditor(false);
    app_.ports.messages->ask(QStringLiteral("Unable to display the Ground Layout."),
                             QStringLiteral("*** Record not found ***"), MsgButtons::Ok, MsgIcon::Exclamation);
    RemoveMissionGU(app_);
    if (shown)
        ShowTab(app_, app_.frm.SSTab1.tab());
}

// Steps are hundredths, so 150 stores 1.5. The centre is worked out last because it reads the slot
// just written.
void LayoutEditor::btnXPos_Change()
{
    if (!app_.gates.gEventsOn || !editing())
        return;
    const int v = app_.frm.btnXPos.value();
    app_.layoutEdit.XFactor = float(v / 100.0);
    if (GroundUnitRecord* r = slot())
        r->GUXOffset = float(v / 100.0);
    DrawGU();
    UpdateLayoutCenter();
}

void LayoutEditor::btnYPos_Change()
{
    if (!app_.gates.gEventsOn || !editing())
        return;
    const int v = app_.frm.btnYPos.value();
    app_.layoutEdit.YFactor = float(-v / 100.0);
    if (GroundUnitRecord* r = slot())
        r->GUYOffset = float(v / 100.0);
    DrawGU();
    UpdateLayoutCenter();
}

// Moves east or west first, then north or south from the point reached. The distance is the
// shift's absolute value and its sign picks the direction: with a base heading of 360, an east
// shift of -0.5 goes 0.5 along bearing 270. The results go to gGULatStr and gGULonStr; the slot's
// GULat and GULon stay.
void LayoutEditor::UpdateLayoutCenter()
{
    // The shifted centre where the mission file will put it: the shifts are sixtieths of a degree
    // there, the east shift along the base heading + 90 and the north shift along the base
    // heading itself.
    const GroundUnitRecord* r = slot();
    if (!r)
        return;
    const double rot = app_.vars.gRwyROT;
    double lat = BaseLat, lon = BaseLon;
    if (r->GUXOffset != 0)
        CalcDestPoint(lat, lon, lat, lon, std::fabs(r->GUXOffset), CourseOf(rot + (r->GUXOffset > 0 ? 90 : -90)));
    if (r->GUYOffset != 0)
        CalcDestPoint(lat, lon, lat, lon, std::fabs(r->GUYOffset), CourseOf(rot + (r->GUYOffset > 0 ? 0 : 180)));
    app_.vars.gGULatStr = DegToLatLonText(lat, true, "00.0000");
    app_.vars.gGULonStr = DegToLatLonText(lon, false, "00.0000");
    ShowGULayoutInfo(app_);
}

// The fine turn and its caption follow the control even with the gate closed, which holds back
// only the redraw.
void LayoutEditor::btnRotate2_Change()
{
    auto& f = app_.frm;
    auto& s = app_.layoutEdit;
    const int v = f.btnRotate2.value();
    s.gGURotFine = float(v);
    f.lblRotate2.setCaption(QStringLiteral("Rotate ") + QString::number(v));
    if (v == 90) {
        // A full fine turn becomes one more quarter turn.
        s.gGUQuarterTurns = std::int16_t((s.gGUQuarterTurns + 1) % 4);
        // Setting 0 runs this handler again, which stores a fine turn of 0 and its caption.
        f.btnRotate2.setValue(0);
    }
    if (app_.gates.gEventsOn)
        DrawGU();
}

void LayoutEditor::btnRotate90_Click()
{
    auto& f = app_.frm;
    auto& s = app_.layoutEdit;
    if (!editing())
        return;
    // The shift turns with the layout: (east, north) becomes (north, -east).
    const int t = -f.btnXPos.value();
    // t is taken first because this line overwrites the east shift: (30, 10) becomes (10, -30).
    // The gate is open, so the change handlers store both shifts in the slot.
    f.btnXPos.setValue(f.btnYPos.value());
    f.btnYPos.setValue(t);
    s.gGUQuarterTurns = std::int16_t((s.gGUQuarterTurns + 1) % 4);
    const int q = s.gGUQuarterTurns;
    if (app_.vars.gGUOffsetsOpen)
        SetOffsetHeadings(app_, app_.vars.gRwyROT + 90.0 * q, 4, 5);
    ShowStatus(app_, QStringLiteral("Ground Layout Rotated %1 Degrees from Normal").arg(90 * q), kButtonText);
    DrawGU();
    ShowGULayoutInfo(app_);
}

// Clears spread, shift and turn but leaves zoom and cursor size. btnSave_Click runs it only after
// the copy is stored and IsDefault is false, so that the turn now held in the copy's offsets isn't
// applied a second time.
void LayoutEditor::resetAll()
{
    auto& f = app_.frm;
    auto& s = app_.layoutEdit;
    auto& v = app_.vars;
    {
        GateGuard quiet(app_.gates.gEventsOn, false);
        for (UpDown* c : {&f.btnSpread, &f.btnYPos, &f.btnXPos, &f.btnX, &f.btnY, &f.btnRotate2})
            c->setValue(0);
    }
    // Written whatever the controls showed before: a control already at 0 runs no handler.
    s.Spread = 0;
    s.XFactor = 0;
    s.YFactor = 0;
    s.gGURotFine = 0;
    f.lblRotate2.setCaption(QStringLiteral("Rotate 0"));
    GroundUnitRecord* r = slot();
    if (r) {
        r->GUSpread = 0;
        r->GUXOffset = 0;
        r->GUYOffset = 0;
        v.gGULatStr = r->GULat;
        v.gGULonStr = r->GULon;
        // A default layout of GUType 2 or more rests at 90 degrees, which the next line counts as
        // 1 quarter turn; others rest at 0.
        r->GURotation = s.GUType >= 2 && page_.IsDefault ? 90.0f : 0.0f;
        s.gGUQuarterTurns = std::int16_t(int(r->GURotation) / 90);
    }
    if (v.gGUOffsetsOpen)
        SetOffsetHeadings(app_, v.gRwyROT + 90.0 * s.gGUQuarterTurns, 4, 5);
    DrawGU();
    ShowGULayoutInfo(app_);
}

void LayoutEditor::btnGUReset_Click()
{
    if (editing())
        resetAll();
}

void LayoutEditor::btnGUClose_Click()
{
    if (!editing())
        return;
    LeaveLayoutEditor(true);
    ShowTab(app_, app_.frm.SSTab1.tab());
}

void LayoutEditor::LeaveLayoutEditor(bool writeBack)
{
    auto& f = app_.frm;
    auto& s = app_.layoutEdit;
    if (!editing())
        return;
    f.fraStationary.hide();
    app_.menus(QStringLiteral("mnuStationary")).setEnabled(false);
    if (writeBack) {
        // Shift and spread reached the slot as they changed, so only the turn is left to write: 3
        // quarter turns and a fine turn of 20 make 290.
        if (GroundUnitRecord* r = slot())
            r->GURotation = NormalizedRotation(f.btnRotate2.value() + 90.0 * s.gGUQuarterTurns);
    }
    if (app_.vars.gGUOffsetsOpen)
        CallService(app_.services.UnloadGUOffsets);
    f.btnX.hide();
    f.btnY.hide();
    SetLayoutEditMode(app_, false);
    if (LayoutSaved) {
        FillMissionLayoutLists(app_);
        // The lists were filled anew with nothing chosen: no catalogue layout to delete yet.
        f.btnDelGUlst.hide();
        f.btnDelGUcmb.hide();
        LayoutSaved = false;
    }
    // A row left chosen could let the first click in the next opened layout add a unit.
    f.lstStationary.setListIndex(-1);
    f.mapGroundUnits.setCursor(MouseCursor::Default);
    s.gSelGUIndex = -1;
    s.gSelGUKey = 0;
}

}  // namespace plotar
