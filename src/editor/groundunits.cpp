#include "editor/groundunits.h"

#include "maps/briefingmaps.h"
#include "maps/groundlayouts.h"
#include "state/catalogue.h"
#include "state/geodesy.h"
#include "state/lookups.h"
#include "state/services.h"
#include "state/sound.h"
#include "state/status.h"

#include <QRegularExpression>

namespace plotar {

namespace {

constexpr OleColour kClickedMarkerColour = Rgb(0, 255, 24);

// Gives nothing for 60 minutes or more. There is no test for a negative number because the pattern
// in ParseTypedCentre lets no sign through.
std::optional<double> Minutes(const QString& text)
{
    bool ok = false;
    const double m = text.toDouble(&ok);
    if (!ok || m >= 60)
        return std::nullopt;
    return m;
}

// Draws one marker at the map position stored in its record, over the old one, without clearing
// the map.
void Repaint(App& app, int slot, OleColour fill)
{
    const GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(slot)];
    PictureBox& map = app.frm.mapGroundUnits;
    map.setFillStyle(FillStyle::Solid);
    map.setFillColour(fill);
    map.circle(QPointF(r.GUMapX, r.GUMapY), kMarkerRadius, kBlack);
}

}  // namespace

// Gives a position only for a complete text such as "N45 30.50 E012 15.00": capitals, two digits
// of latitude, two or three of longitude, and minutes with two to four decimals. Anything else
// gives nothing, so a caller can test the text after each key.
std::optional<TypedCentre> ParseTypedCentre(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral(
        R"(^([NS])(\d{2}) (\d{2}\.\d{2,4}) ([EW])(\d{2,3}) (\d{2}\.\d{2,4})$)"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto latMinutes = Minutes(m.captured(3));
    const auto lonMinutes = Minutes(m.captured(6));
    if (!latMinutes || !lonMinutes)
        return std::nullopt;
    const double lat = m.captured(2).toInt() + *latMinutes / 60;
    const double lon = m.captured(5).toInt() + *lonMinutes / 60;
    // The letters carry the direction, so the numbers are never negative and upper limits are
    // enough. "N90 00.00" passes, while "N90 00.01" comes to just over 90 and is refused.
    if (lat > 90 || lon > 180)
        return std::nullopt;
    const QString latText = m.captured(1) + m.captured(2) + QLatin1Char(' ') + m.captured(3);
    const QString lonText = m.captured(4) + m.captured(5) + QLatin1Char(' ') + m.captured(6);
    return TypedCentre{FormatLatLonMinutes(latText, "00.0000"), FormatLatLonMinutes(lonText, "00.0000")};
}

GroundUnitsPage::GroundUnitsPage(App& app) : app_(app) {}

Connections GroundUnitsPage::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.cmbGUMap.onClick([this] { cmbGUMap_Click(); });
    c += f.lstGrnUnits.onClick([this] { lstGrnUnits_MouseDown(); });
    c += f.btnDelGUlst.onClick([this] { btnDelGUlst_Click(); });
    c += f.cmbGrndAirfield.onClick([this] { cmbGrndAirfield_Click(); });
    c += f.cmbAirfieldLayout.onClick([this] { cmbAirfieldLayout_Click(); });
    c += f.btnDelGUcmb.onClick([this] { btnDelGUcmb_Click(); });
    c += f.lstGUAdded.onClick([this] { lstGUAdded_Click(); });
    c += f.lstGUAdded.onMouseDown([this](const MouseEventArgs&) { lstGUAdded_MouseDown(); });
    c += f.txtAddedGU.onChange([this] { txtAddedGU_Change(); });
    c += f.txtGULatLon.onKeyDown([this](const KeyEventArgs&) { txtGULatLon_KeyDown(); });
    c += f.txtGULatLon.onChange([this] { txtGULatLon_Change(); });
    c += f.optGndHasPoints.onClick([this](int index) { optGndHasPoints_Click(index); });
    // The sound hangs on the mouse press and the choice on the click, so a choice made with the
    // keyboard is stored without the press sound.
    for (int i = 0; i < f.optGndHasPoints.size(); ++i)
        c += f.optGndHasPoints.button(i).onMouseDown([this](const MouseEventArgs&) { optGndHasPoints_MouseDown(); });
    c += f.btnDeleteGrndUnit.onMouseDown([this](const MouseEventArgs&) { btnDeleteGrndUnit_MouseDown(); });
    c += f.btnDeleteGrndUnit.onClick([this] { btnDeleteGrndUnit_Click(); });
    c += f.mapGroundUnits.onMouseMove([this](const MouseEventArgs& e) { mapGroundUnits_MouseMove(e); });
    c += f.mapGroundUnits.onMouseUp([this](const MouseEventArgs&) { mapGroundUnits_MouseUp(); });
    return c;
}

// The visible delete button is the sign that a row has been clicked. The index must also lie
// within both the list and the record array, since gGUSel can outlast the row it named.
bool GroundUnitsPage::slotSelected() const
{
    const auto& f = app_.frm;
    const int sel = app_.vars.gGUSel;
    return f.btnDeleteGrndUnit.shown() && sel >= 0 && sel < f.lstGUAdded.count() && sel < kGroundSlots;
}

void GroundUnitsPage::CheckLayoutDefault(CommandButton& button, std::int32_t id)
{
    id = LayoutIdOf(id);
    try {
        Snapshot rs(app_.db, QStringLiteral("SELECT IsDefault,GUType FROM GrndNames WHERE ID=?"), {id});
        if (!rs.next()) {
            // Gone from the catalogue: there is nothing left to delete.
            button.hide();
            return;
        }
        IsDefault = rs.value(0).toInt() != 0;
        GUType = std::uint8_t(rs.value(1).toInt());
        button.setShown(!IsDefault);
    } catch (const CatalogueError& e) {
        button.hide();
        ShowFailure(app_, QStringLiteral("Unable to read the Ground Layout"), e);
    }
}

void GroundUnitsPage::cmbGUMap_Click()
{
    if (!app_.gates.gUIReady)
        return;
    auto& f = app_.frm;
    ShowTab(app_, f.SSTab1.tab());
    const int placed = std::min<int>(app_.vars.gGUSlotCount, kGroundSlots);
    // The stored map positions belong to the map shown before, so they are worked out again from
    // latitude and longitude before the markers are drawn. The count is capped so the loop stays
    // inside the records.
    for (int i = 0; i < placed; ++i) {
        GroundUnitRecord& r = app_.mission.GroundUnitRec[std::size_t(i)];
        PlotLatLon(app_, f.mapGroundUnits, r.GULat, r.GULon, r.GUMapX, r.GUMapY);
    }
    f.mapGroundUnits.cls();
    DrawGUMarkers(app_);
}

void GroundUnitsPage::lstGrnUnits_MouseDown()
{
    // The list's choice made by the program after a delete is no press.
    if (choosingFromCode_)
        return;
    auto& f = app_.frm;
    const int row = f.lstGrnUnits.listIndex();
    if (row < 0)
        return;
    CheckLayoutDefault(f.btnDelGUlst, f.lstGrnUnits.itemData(row));
    ShowTab(app_, f.SSTab1.tab());
    PlaySoundFx(app_, app_.vars.gSndClick);
}

void GroundUnitsPage::btnDelGUlst_Click()
{
    auto& f = app_.frm;
    const int row = f.lstGrnUnits.listIndex();
    if (row < 0)
        return;
    // After a No (or a failure) the list keeps its choice.
    if (!DeleteGroundLayout(app_, f.lstGrnUnits, f.lstGrnUnits.itemData(row)))
        return;
    if (f.lstGrnUnits.count() > 0) {
        {
            const GateGuard quiet(choosingFromCode_, true);
            f.lstGrnUnits.setListIndex(0);
        }
        CheckLayoutDefault(f.btnDelGUlst, f.lstGrnUnits.itemData(0));
    } else {
        f.btnDelGUlst.hide();
    }
}

void GroundUnitsPage::cmbGrndAirfield_Click()
{
    const bool noLayout = app_.frm.cmbAirfieldLayout.listIndex() < 0;
    ShowStatus(app_, noLayout ? QStringLiteral("Select an Airfield Layout Type for this Airfield") : QString(),
               kButtonText);
}

void GroundUnitsPage::cmbAirfieldLayout_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int layoutRow = f.cmbAirfieldLayout.listIndex();
    if (layoutRow < 0)
        return;
    // Checked before the airfield is looked at, so the delete button is right even when no
    // airfield is chosen. It also sets IsDefault, which is used further down.
    CheckLayoutDefault(f.btnDelGUcmb, f.cmbAirfieldLayout.itemData(layoutRow));
    const int airfield = f.cmbGrndAirfield.listIndex();
    if (airfield < 0)
        return;
    // The row count is the index of the new slot: with 3 rows the record is number 3 counting from
    // 0, and the marker gets the number 4.
    const int rows = f.lstGUAdded.count();
    if (rows >= kMaxPlacedLayouts) {
        app_.ports.messages->ask(QStringLiteral("Maximum Number of  Ground Layouts has been Reached"),
                                 QStringLiteral("Maximum Reached"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const std::int32_t id = f.cmbAirfieldLayout.itemData(layoutRow);
    if (!LayoutIdFitsDatum(id))
        return;
    const QString name =
        GroundSlotRowText(rows, f.cmbGrndAirfield.itemText(airfield) + QLatin1Char(' ') + f.cmbAirfieldLayout.itemText(layoutRow));
    try {
        std::int16_t type = 0, elevation = 0, runway = 0;
        double heading = 0;
        // Called for the airfield's position, which is used below from gCurLatStr and gCurLonStr;
        // the runway details are dropped. A failed read returns before anything is placed.
        GetAirfieldRunway(app_, v.gCurLatStr, v.gCurLonStr, std::int16_t(airfield), type, elevation, heading, runway);
    } catch (const CatalogueError& e) {
        ShowFailure(app_, QStringLiteral("Unable to read the airfield's runway"), e);
        return;
    }
    float X = 0, Y = 0;
    PlotLatLon(app_, f.mapGroundUnits, v.gCurLatStr, v.gCurLonStr, X, Y);
    PlaySoundFx(app_, v.gSndFlak);
    // Copied first because lstGUAdded_Click also writes IsDefault; the copy keeps the answer for
    // the layout chosen here, whatever AddGUMarker sets off.
    const bool defaultLayout = IsDefault;
    if (!AddGUMarker(app_, name, X, Y, std::uint8_t(rows + 1), GroundSlotDatum(id, airfield), kAirfieldMarkerColour,
                     v.gCurLatStr, v.gCurLonStr))
        return;
    // A default airfield layout lies across its runway.
    if (defaultLayout)
        app_.mission.GroundUnitRec[std::size_t(rows)].GURotation = 90;
}

void GroundUnitsPage::btnDelGUcmb_Click()
{
    auto& f = app_.frm;
    const int row = f.cmbAirfieldLayout.listIndex();
    if (row < 0)
        return;
    if (DeleteGroundLayout(app_, f.cmbAirfieldLayout, f.cmbAirfieldLayout.itemData(row)))
        f.btnDelGUcmb.hide();
}

void GroundUnitsPage::lstGUAdded_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int sel = f.lstGUAdded.listIndex();
    if (sel < 0 || sel >= kGroundSlots)
        return;
    v.gGUSel = std::int16_t(sel);
    f.btnDeleteGrndUnit.show();
    EnableGUOptions(app_, true);
    const GroundUnitRecord& r = app_.mission.GroundUnitRec[std::size_t(sel)];
    f.optGndHasPoints.choose(r.GUScored);

    const int prev = v.gGUPrevSel;
    if (prev >= 0 && prev < std::min<int>(v.gGUSlotCount, kGroundSlots)) {
        const bool airfield = prev < f.lstGUAdded.count() && IsAirfieldDatum(f.lstGUAdded.itemData(prev));
        Repaint(app_, prev, airfield ? kAirfieldMarkerColour : kLayoutMarkerColour);
    }
    Repaint(app_, sel, kClickedMarkerColour);

    const QString row = f.lstGUAdded.itemText(sel);
    ShowStatus(app_, row + QStringLiteral("  Lat: [") + r.GULat + QStringLiteral(", Lon: ") + r.GULon + QStringLiteral("] "),
               kButtonText);
    LatLonTyped = false;
    f.txtAddedGU.setText(row.mid(4));
    f.txtGULatLon.setText(r.GULat + QLatin1Char(' ') + r.GULon);
    const std::int32_t datum = f.lstGUAdded.itemData(sel);
    f.txtGULatLon.setEnabled(!IsAirfieldDatum(datum));

    try {
        Snapshot rs(app_.db, QStringLiteral("SELECT IsDefault FROM GrndNames WHERE ID=?"), {LayoutIdOf(datum)});
        if (rs.next())
            IsDefault = rs.value(0).toInt() != 0;
    } catch (const CatalogueError&) {
        // The name box then follows the last layout looked up.
    }
    f.txtAddedGU.setEnabled(!IsDefault);
    v.gGUPrevSel = std::int16_t(sel);
}

void GroundUnitsPage::lstGUAdded_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndClick);
}

void GroundUnitsPage::txtAddedGU_Change()
{
    if (!slotSelected())
        return;
    auto& f = app_.frm;
    f.lstGUAdded.setItemText(app_.vars.gGUSel, GroundSlotRowText(f.lstGUAdded.listIndex(), f.txtAddedGU.text()));
}

void GroundUnitsPage::txtGULatLon_KeyDown()
{
    // The key press comes before the change it causes, so the change handler already finds the
    // flag set.
    LatLonTyped = true;
}

void GroundUnitsPage::txtGULatLon_Change()
{
    if (!LatLonTyped)
        return;
    TextBox& box = app_.frm.txtGULatLon;
    const QString upper = box.text().toUpper();
    // Lower case is replaced first because ParseTypedCentre accepts capitals alone. The flag stays
    // set, so the second run goes on to the parsing with a text that no longer differs.
    if (upper != box.text()) {
        box.setText(upper);  // runs this handler again on the capitals
        return;
    }
    if (!slotSelected())
        return;
    // Only a whole, valid position moves the layout; a half-typed one leaves it where it is.
    const auto centre = ParseTypedCentre(upper);
    if (!centre)
        return;
    GroundUnitRecord& r = app_.mission.GroundUnitRec[std::size_t(app_.vars.gGUSel)];
    // The record takes the formatted position while the box keeps what was typed. The map position
    // must follow before the redraw, and the map is cleared so the marker does not stay at its old
    // place too.
    r.GULat = centre->lat;
    r.GULon = centre->lon;
    PictureBox& map = app_.frm.mapGroundUnits;
    PlotLatLon(app_, map, r.GULat, r.GULon, r.GUMapX, r.GUMapY);
    map.cls();
    DrawGUMarkers(app_);
    LatLonTyped = false;
}

void GroundUnitsPage::optGndHasPoints_Click(int index)
{
    // Any way of choosing counts, the keyboard's arrows too.
    if (!slotSelected() || index < 0 || index > 2)
        return;
    app_.mission.GroundUnitRec[std::size_t(app_.vars.gGUSel)].GUScored = std::uint8_t(index);
}

void GroundUnitsPage::optGndHasPoints_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndClick);
}

void GroundUnitsPage::btnDeleteGrndUnit_MouseDown()
{
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void GroundUnitsPage::btnDeleteGrndUnit_Click()
{
    RemoveMissionGU(app_);
}

void GroundUnitsPage::mapGroundUnits_MouseDown(const MouseEventArgs& e)
{
    // The left button places the layout; while a layout is being edited the press places nothing.
    if (!LayoutEditing(app_) && e.button == 1)
        PlaceGULayout(app_, float(e.x), float(e.y));
}

void GroundUnitsPage::mapGroundUnits_MouseMove(const MouseEventArgs& e)
{
    TrackGUMouse(app_, float(e.x), float(e.y));
}

void GroundUnitsPage::mapGroundUnits_MouseUp()
{
    // A release that ends no drag leaves the map as it is. After a drag the flag is dropped and
    // the markers are drawn again.
    if (!app_.vars.gDragging)
        return;
    app_.vars.gDragging = false;
    DrawGUMarkers(app_);
}

}  // namespace plotar
