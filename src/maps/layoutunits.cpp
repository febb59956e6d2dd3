#include "maps/layoutunits.h"

#include "maps/layoutgeometry.h"
#include "state/cataloguetransaction.h"
#include "state/numbers.h"
#include "state/status.h"

#include <algorithm>

namespace plotar {

namespace {

const QString kDefaultRefused =
    QStringLiteral("This Ground Layout is a default layout: its units cannot be added or moved.");

// Runs a change to a layout's units as one transaction; a default layout is refused, whatever
// the screen offered. A failure is reported and rolls the whole change back.
bool ChangeLayoutUnits(App& app, std::int32_t layoutID, const QString& failure, const std::function<void()>& change)
{
    // This flag refuses without touching the catalogue; the row's own IsDefault is read again
    // below, so an outdated flag cannot let a change through.
    if (app.vars.gLayoutIsDefault) {
        ShowStatus(app, kDefaultRefused, kRed);
        return false;
    }
    try {
        CatalogueTransaction t(app.db);
        // A layout with no row throws here and ends in the catch below, like a failed change.
        if (IsDefaultLayout(app, layoutID)) {
            ShowStatus(app, kDefaultRefused, kRed);
            return false;
        }
        // The callback reports trouble by throwing CatalogueError; returning normally leads
        // straight to the commit.
        change();
        t.commit();
    } catch (const CatalogueError& e) {
        ShowFailure(app, failure, e);
        return false;
    }
    return true;
}

}  // namespace

bool IsDefaultLayout(App& app, std::int32_t layoutID)
{
    Snapshot rs(app.db, QStringLiteral("SELECT IsDefault FROM GrndNames WHERE ID = ?"), {layoutID});
    rs.first();
    return rs.value(0).toInt() != 0;
}

bool AddLayoutUnit(App& app, float X, float Y, std::int32_t layoutID, std::int32_t unitType)
{
    const GUOffset o = GUOffsetAtClick(app, X, Y);
    const bool added = ChangeLayoutUnits(app, layoutID, QStringLiteral("Unable to add the unit to the Ground Layout."), [&] {
        // XOffset takes the north offset and YOffset the east one, as in MoveLayoutUnit. If the
        // UnitTotal update does not hit exactly one row, the throw undoes this insert too.
        ExecuteStatement(app.db,
                         QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, XOffset, YOffset) VALUES (?, ?, ?, ?)"),
                         {layoutID, unitType, double(o.north), double(o.east)});
        // UnitTotal stays the sum of the units' codes: it is how a layout is recognised in a file.
        if (ExecuteStatement(app.db, QStringLiteral("UPDATE GrndNames SET UnitTotal = UnitTotal + ? WHERE ID = ?"),
                             {unitType, layoutID}) != 1)
            throw CatalogueError(kNoCurrentRecord);
    });
    if (!added)
        return false;
    CallService(app.services.RequeryGUOffsets);
    CallService(app.services.SizeGUOffsetsWindow);
    return true;
}

bool MoveLayoutUnit(App& app, float X, float Y)
{
    const std::int64_t key = app.layoutEdit.gSelGUKey;
    if (key <= 0) {
        ShowStatus(app, QStringLiteral("No unit is chosen in the offsets window."), kRed);
        return false;
    }
    const std::int32_t layoutID = app.layoutEdit.gEditLayoutID;
    const GUOffset o = GUOffsetAtClick(app, X, Y);
    const bool moved = ChangeLayoutUnits(app, layoutID, QStringLiteral("Unable to move the unit."), [&] {
        // The unit is named by its key and must belong to the open layout.
        if (ExecuteStatement(app.db,
                             QStringLiteral("UPDATE GrndTypes SET XOffset = ?, YOffset = ? WHERE UnitKey = ? AND ID = ?"),
                             {double(o.north), double(o.east), qlonglong(key), layoutID}) != 1)
            throw CatalogueError("The chosen unit is no longer part of this layout.");
    });
    // A move leaves the number of rows unchanged, so the window is read again but not resized.
    if (moved)
        CallService(app.services.RequeryGUOffsets);
    return moved;
}

void ClearGUGridSelection(App& app)
{
    if (app.frm.chkDataWindow.value() == 1)
        CallService(app.services.DropGUOffsetsSelection);
    app.layoutEdit.gSelGUIndex = -1;
    // MoveLayoutUnit refuses any key of 0 or less, so this is what stops a later click from moving
    // the old unit.
    app.layoutEdit.gSelGUKey = 0;
    app.frm.mapGroundUnits.setCursor(MouseCursor::Default);
}

GUOffsetsWindowSize SizeGUOffsetsWindow(const GUOffsetsWindowMetrics& m)
{
    GUOffsetsWindowSize s;
    // With rows of 255 and a header of 300, 10 units want 256 * 10 + 300 + 912 = 3772; none want
    // 1212, raised to 1400, and 20 want 6332, cut to 5736.
    const double wanted = (m.rowHeight + 1) * std::max(m.units, 0) + m.headerHeight + 912;
    s.windowHeight = std::clamp(SaturatingCast<int>(RoundHalfEven(wanted)), 1400, 5736);
    // Taken from the clamped height, so the grid stops growing once the window has reached its
    // limit.
    s.gridHeight = SaturatingCast<int>(RoundHalfEven(s.windowHeight - m.frameHeight - m.headerHeight - 90));
    s.gridWidth = std::min(SaturatingCast<int>(RoundHalfEven(m.gridDesignWidth + 216)), 2544);
    s.windowWidth = s.gridWidth + 96;
    return s;
}

void SetDefaultLayoutLock(App& app, bool isDefault)
{
    auto& f = app.frm;
    app.vars.gLayoutIsDefault = isDefault;
    f.chkStationary.setEnabled(!isDefault);
    app.menus(QStringLiteral("mnuStationary")).setEnabled(!isDefault);
    // Unlocking brings the frame back only if its box is still ticked.
    if (isDefault)
        f.fraStationary.hide();
    else if (f.chkStationary.value() == 1)
        f.fraStationary.show();
}

void ShowStationaryList(App& app, std::int16_t value)
{
    auto& f = app.frm;
    if (value == 1) {
        try {
            // Filled before the frame is shown, so a failed read never puts a partly filled list
            // on screen.
            FillListFromSQL(app, f.lstStationary,
                            QStringLiteral("SELECT DISTINCT FullName, UnitType FROM Stationary ORDER BY FullName, UnitType;"));
            f.fraStationary.show();
        } catch (const CatalogueError& e) {
            f.lstStationary.clear();
            f.fraStationary.hide();
            ShowFailure(app, QStringLiteral("Unable to read the stationary objects of the catalogue."), e);
        }
    } else {
        f.fraStationary.hide();
    }
    // Read back from the frame instead of from value: after a failed read it is off even though
    // value was 1.
    app.layoutEdit.gShowStationary = f.fraStationary.shown();
}

}  // namespace plotar
