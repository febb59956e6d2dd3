#include "maps/groundlayouts.h"

#include "maps/briefingmaps.h"
#include "maps/layoutgeometry.h"
#include "maps/layoutunits.h"
#include "maps/pathdrawing.h"
#include "state/cataloguetransaction.h"
#include "state/services.h"
#include "state/geodesy.h"
#include "state/numbers.h"
#include "state/sound.h"
#include "state/status.h"

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {

const QString kPlacingFormat = QStringLiteral("##00.0000");
constexpr std::string_view kCentreMinutes = "00.0000";

// The slots in use, never more than the table holds.
int PlacedCount(const App& app)
{
    return std::min<int>(app.vars.gGUSlotCount, kGroundSlots);
}

GroundUnitRecord EmptySlot()
{
    GroundUnitRecord r;
    r.GUScored = 1;
    return r;
}

bool Inside(double v, double centre)
{
    // The bounds are exclusive: a marker centred at 500 is hit from just above 452 to just below
    // 548.
    return v > centre - kMarkerRadius && v < centre + kMarkerRadius;
}

// The row of the first marker whose square holds the point, or -1.
int MarkerAt(const App& app, float X, float Y)
{
    // Taking the smaller of row count and table size keeps the slot index valid. When markers
    // overlap, the lowest row wins.
    const int rows = std::min(app.frm.lstGUAdded.count(), kGroundSlots);
    for (int i = 0; i < rows; ++i) {
        const GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(i)];
        if (Inside(X, r.GUMapX) && Inside(Y, r.GUMapY))
            return i;
    }
    return -1;
}

void Marker(PictureBox& map, const GroundUnitRecord& r, OleColour fill)
{
    map.setFillStyle(FillStyle::Solid);
    map.setFillColour(fill);
    map.circle(QPointF(r.GUMapX, r.GUMapY), kMarkerRadius, kBlack);
}

void MarkerNumber(PictureBox& map, const GroundUnitRecord& r, int number)
{
    map.setForeColour(kBlack);
    map.setCurrentPos(QPointF(r.GUMapX + kMarkerRadius, r.GUMapY - 168));
    map.print(QLatin1Char(' ') + QString::number(number));
}

// Row i reads "(i + 1). name" again after rows moved.
void RemoveSlot(App& app, int slot)
{
    auto& table = app.mission.GroundUnitRec;
    // This reads the count before the removal, so gGUSlotCount may be lowered only after this
    // function returns. With three placed and slot 1 removed, slot 2 moves to 1 and slot 2 is
    // emptied.
    const int placed = PlacedCount(app);
    if (slot < 0 || slot >= placed)
        return;
    // Every later slot moves down, whatever its texts hold, so names and centres stay paired.
    for (int i = slot; i < placed - 1; ++i)
        table[std::size_t(i)] = table[std::size_t(i + 1)];
    table[std::size_t(placed - 1)] = EmptySlot();
}

void TellDeleteError(App& app, const CatalogueError& e)
{
    // The number alone says nothing when the refusal is our own (number 0), so what went wrong
    // follows it.
    app.ports.messages->ask(QStringLiteral("Error Deleting the Ground Layout.") + QLatin1Char('\n') +
                                QStringLiteral("Error # ") + QString::number(e.number()) + QLatin1Char('\n') +
                                QString::fromStdString(e.what()),
                            QStringLiteral("Delete Error"), MsgButtons::Ok, MsgIcon::Critical);
}

}  // namespace

bool AddGUMarker(App& app, const QString& name, float X, float Y, std::uint8_t number, std::int32_t itemDatum,
                 OleColour colour, const QString& latText, const QString& lonText)
{
    // The next free slot equals the number in use. A full table returns false before anything is
    // drawn or stored.
    const int slot = PlacedCount(app);
    if (slot >= kMaxPlacedLayouts)
        return false;
    auto& f = app.frm;
    PictureBox& map = f.mapGroundUnits;
    GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(slot)];
    r.GUMapX = X;
    r.GUMapY = Y;
    Marker(map, r, colour);
    MarkerNumber(map, r, number);

    f.lstGUAdded.addItem(name, itemDatum);

    // The centre is the position the caller worked out for this layout, never a later mouse move.
    app.vars.gCurLonStr = FormatLatLonMinutes(lonText, kCentreMinutes);
    // PlaceGULayout passes gCurLatStr and gCurLonStr themselves by reference as the texts. That
    // works because each string is read from its own argument before being overwritten, and
    // neither assignment touches the other's source.
    app.vars.gCurLatStr = FormatLatLonMinutes(latText, kCentreMinutes);
    r.GULon = app.vars.gCurLonStr;
    r.GULat = app.vars.gCurLatStr;
    // The count grows together with the row added above, which keeps rows and slots paired.
    app.vars.gGUSlotCount = std::uint8_t(slot + 1);

    f.lstGUAdded.setListIndex(f.lstGUAdded.count() - 1);
    f.lstGUAdded.setEnabled(true);
    return true;
}

void DrawGUMarkers(App& app, std::optional<int> selectedSlot)
{
    const int placed = PlacedCount(app);
    PictureBox& map = app.frm.mapGroundUnits;
    const ListBox& list = app.frm.lstGUAdded;
    for (int i = 0; i < placed; ++i) {
        const GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(i)];
        OleColour fill = kLayoutMarkerColour;
        if (selectedSlot && *selectedSlot == i)
            fill = kSelectedMarkerColour;
        else if (i < list.count() && IsAirfieldDatum(list.itemData(i)))
            fill = kAirfieldMarkerColour;
        Marker(map, r, fill);
        MarkerNumber(map, r, i + 1);
    }
}

void ReadLandscapeLayoutList(App& app)
{
    FillListFromSQL(app, app.frm.lstGrnUnits,
                    QStringLiteral("SELECT LayoutName,ID FROM GrndNames WHERE GUType = 1 ORDER BY LayoutName, ID;"));
}

void ReadMissionLayoutLists(App& app)
{
    FillListFromSQL(app, app.frm.cmbAirfieldLayout,
                    QStringLiteral("SELECT LayoutName,ID FROM GrndNames WHERE GUType > 1 ORDER BY LayoutName, ID;"));
    ReadLandscapeLayoutList(app);
}

void FillMissionLayoutLists(App& app)
{
    auto& f = app.frm;
    try {
        ReadMissionLayoutLists(app);
    } catch (const CatalogueError& e) {
        f.cmbAirfieldLayout.clear();
        f.lstGrnUnits.clear();
        ShowFailure(app, QStringLiteral("Unable to read the ground layouts of the catalogue"), e);
    }
}

void PlaceGULayout(App& app, float X, float Y)
{
    auto& f = app.frm;
    const int hit = MarkerAt(app, X, Y);
    if (hit >= 0) {
        f.lstGUAdded.setListIndex(hit);
        if (IsAirfieldDatum(f.lstGUAdded.itemData(hit))) {
            PlaySoundFx(app, app.vars.gSndCheckbox);
            app.ports.messages->ask(QStringLiteral("You can not move an airfield unit here. ") + QLatin1Char('\n') +
                                        QStringLiteral("Double click its name in [Mission Units]") +
                                        QLatin1Char('\n') + QStringLiteral("listbox to edit the layout location"),
                                    QStringLiteral("Moving Airfields"), MsgButtons::Ok, MsgIcon::Information);
            return;
        }
        app.vars.gDragging = true;
        app.vars.gDragGUIndex = std::int16_t(hit);
        PlaySoundFx(app, app.vars.gSndClick);
        return;
    }

    const int rows = f.lstGUAdded.count();
    if (rows >= kMaxPlacedLayouts || PlacedCount(app) >= kMaxPlacedLayouts) {
        app.ports.messages->ask(QStringLiteral("Maximum Number of  Ground Layouts has been Reached"),
                                QStringLiteral("Maximum Reached"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const int chosen = f.lstGrnUnits.listIndex();
    if (chosen < 0)
        return;
    const std::int32_t id = f.lstGrnUnits.itemData(chosen);
    if (!LayoutIdFitsDatum(id)) {
        app.ports.messages->ask(QStringLiteral("The ground layout [%1] has the id %2, outside 1 to 9999, and "
                                               "cannot be placed.")
                                    .arg(f.lstGrnUnits.itemText(chosen))
                                    .arg(id),
                                QStringLiteral("Ground Layout"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    f.lstGUAdded.setEnabled(true);
    // The centre is the clicked point itself.
    ShowMapPosition(app, f.mapGroundUnits, X, Y, kPlacingFormat);
    const bool added = AddGUMarker(app, GroundSlotRowText(rows, f.lstGrnUnits.itemText(chosen)), X, Y,
                                   std::uint8_t(rows + 1), id, kLayoutMarkerColour, app.vars.gCurLatStr,
                                   app.vars.gCurLonStr);
    if (added)
        PlaySoundFx(app, app.vars.gSndFlak);
}

void TrackGUMouse(App& app, float X, float Y)
{
    auto& f = app.frm;
    // While a layout is being edited, the mouse is converted to an offset only, and neither the
    // position readout nor dragging takes place.
    if (LayoutEditing(app)) {
        float south = 0, east = 0;
        MapToGUOffset(app, south, east, X, Y);
        return;
    }
    ShowMapPosition(app, f.mapGroundUnits, X, Y, kPlacingFormat);
    const int slot = app.vars.gDragGUIndex;
    // The drag index may outlive its slot, so it is checked against the slots in use before the
    // record is touched.
    if (!app.vars.gDragging || slot < 0 || slot >= PlacedCount(app))
        return;
    GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(slot)];
    r.GULon = FormatLatLonMinutes(app.vars.gCurLonStr, kCentreMinutes);
    r.GULat = FormatLatLonMinutes(app.vars.gCurLatStr, kCentreMinutes);
    // The marker takes the mouse position directly instead of being plotted back from the text, so
    // the shortened minutes do not make it jump.
    r.GUMapX = X;
    r.GUMapY = Y;
    // Clearing the map also wipes the path overlay, so the paths are drawn again first and the
    // markers come out on top of them.
    f.mapGroundUnits.cls();
    if (app.vars.gOverlayOn)
        DrawPaths(app, f.mapGroundUnits);
    f.txtGULatLon.setText(r.GULat + QLatin1Char(' ') + r.GULon);
    DrawGUMarkers(app, slot);
}

void RemoveMissionGU(App& app)
{
    auto& f = app.frm;
    auto& v = app.vars;
    ListBox& list = f.lstGUAdded;
    v.gGUSel = std::int16_t(list.listIndex());
    if (v.gGUSel >= 0) {
        RemoveSlot(app, v.gGUSel);
        list.removeItem(v.gGUSel);
        if (v.gGUSlotCount > 0)
            --v.gGUSlotCount;
        v.gGUPrevSel = std::int16_t(list.listIndex() - 1);
        RenumberGUList(app);
    }
    if (list.count() > 0) {
        list.setListIndex(v.gGUSel >= 0 && v.gGUSel < list.count() ? v.gGUSel : list.count() - 1);
    } else {
        f.btnDeleteGrndUnit.hide();
        EnableGUOptions(app, false);
        list.setEnabled(false);
        f.txtAddedGU.setText(QString());
        f.txtGULatLon.setText(QString());
    }
    v.gGUSel = std::int16_t(list.listIndex());
}

void RenumberGUList(App& app)
{
    ListBox& list = app.frm.lstGUAdded;
    for (int i = 0; i < list.count(); ++i)
        list.setItemText(i, GroundSlotRowText(i, list.itemText(i).mid(4)));
    app.frm.mapGroundUnits.cls();
    DrawGUMarkers(app);
}

void EnableGUOptions(App& app, bool flag)
{
    OptionGroup& options = app.frm.optGndHasPoints;
    for (int i = 0; i < options.size(); ++i)
        options.button(i).setEnabled(flag);
}

bool DeleteGroundLayout(App& app, ItemList& list, std::int32_t id)
{
    if (app.ports.messages->ask(QStringLiteral("Are you sure you want to delete this Ground Layout and all related records"),
                                QStringLiteral("Delete Ground Layout"), MsgButtons::YesNo,
                                MsgIcon::Question) != MsgAnswer::Yes)
        return false;
    id = LayoutIdOf(id);

    try {
        CatalogueTransaction t(app.db);
        if (IsDefaultLayout(app, id)) {
            app.ports.messages->ask(QStringLiteral("This Ground Layout is a default layout and cannot be deleted."),
                                    QStringLiteral("Delete Ground Layout"), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        DeleteLayoutRows(app, id);
        t.commit();
    } catch (const CatalogueError& e) {
        TellDeleteError(app, e);
        return false;
    }

    // The lists follow the catalogue by id, whatever row happens to be selected.
    for (int row = list.count() - 1; row >= 0; --row)
        if (list.itemData(row) == id)
            list.removeItem(row);
    RemoveLayoutPlacements(app, id);
    return true;
}

void DeleteLayoutRows(App& app, std::int32_t id)
{
    // Two separate statements run here without a transaction of their own. The caller has to hold
    // one, or a failure in the second would leave a name without its type rows.
    ExecuteStatement(app.db, QStringLiteral("DELETE FROM GrndTypes WHERE ID = ?"), {id});
    ExecuteStatement(app.db, QStringLiteral("DELETE FROM GrndNames WHERE ID = ?"), {id});
}

bool LayoutIsPlaced(const App& app, std::int32_t id)
{
    const ListBox& placed = app.frm.lstGUAdded;
    for (int row = 0; row < placed.count(); ++row)
        if (LayoutIdOf(placed.itemData(row)) == id)
            return true;
    return false;
}

void RemoveLayoutPlacements(App& app, std::int32_t id)
{
    ListBox& placed = app.frm.lstGUAdded;
    for (int row = 0; row < placed.count();) {
        if (LayoutIdOf(placed.itemData(row)) == id) {
            placed.setListIndex(row);
            RemoveMissionGU(app);
        } else {
            ++row;
        }
    }
    app.frm.txtAddedGU.setEnabled(false);
}

void ShowGULayoutInfo(App& app)
{
    auto& f = app.frm;
    auto& v = app.vars;
    PictureBox& map = f.mapGroundUnits;
    const auto base = SaturatingCast<std::int32_t>(RoundHalfEven(v.gRwyROT));
    // The rotation decides which coordinate belongs at the top: 60 gives latitude, while 30 and
    // 100 (remainder 10) give longitude.
    const bool latOnTop = base % 90 >= 45;
    const QString& top = latOnTop ? v.gGULatStr : v.gGULonStr;
    const QString& side = latOnTop ? v.gGULonStr : v.gGULatStr;
    map.setForeColour(kBlack);
    map.setCurrentPos(QPointF(map.scaleWidth() / 2 + 84, 40));
    map.print(top);
    // Subtracting the text's width aligns it with the right edge of the map.
    map.setCurrentPos(QPointF(map.scaleWidth() - map.textWidth(side), map.scaleHeight() / 2));
    map.print(side);

    // One step of either control is ten metres, so a value of 3 is a shift of 30 metres, shown as
    // 98.424 when the unit is feet.
    const int east = 10 * f.btnXPos.value();
    const int north = 10 * f.btnYPos.value();
    const double heading = NormalizeHeading(double(GetBearing(east, -north)) + v.gRwyROT);

    // The unit follows gDistFactor, not gMetric: exactly 1.0 means feet, and every other factor
    // means metres.
    const bool metric = v.gDistFactor != 1.0;
    auto shift = [metric](int metres) {
        return metric ? QString::number(metres) : ShortestText(metres * 3.2808);
    };
    const QString unit = metric ? QStringLiteral(" Meters.") : QStringLiteral(" Feet.");
    QString centre;
    // Without a selected slot the centre stays empty and the status line shows empty brackets for
    // it.
    if (v.gGUSel >= 0 && v.gGUSel < kGroundSlots) {
        const GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(v.gGUSel)];
        centre = r.GULat + QLatin1Char(' ') + r.GULon;
    }
    ShowStatus(app,
               QStringLiteral("Original Center: [") + centre + QStringLiteral("] [X Axis: ") + shift(east) + unit +
                   QStringLiteral("| Y Axis: ") + shift(north) + unit + QStringLiteral("]     [") +
                   FormatFixed(heading, "0") + QStringLiteral(" Degrees.]"),
               kButtonText);
}

}  // namespace plotar
