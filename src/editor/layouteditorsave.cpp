// Save Layout: the layout being edited, as the slot shows it, stored as a new catalogue layout.

#include "editor/layouteditor.h"

#include "maps/groundlayouts.h"
#include "maps/layoutgeometry.h"
#include "maps/layoutunits.h"
#include "state/catalogue.h"
#include "state/cataloguetransaction.h"
#include "state/status.h"

namespace plotar {

namespace {

struct UnitRow {
    qlonglong unitType = 0;
    QVariant points, heading, damage;
    float north = 0, east = 0;
};

// Writes the new layout and its transformed units in one transaction; throws CatalogueError, and
// then nothing of it stays in the catalogue.
void StoreLayout(App& app, std::int32_t fromID, std::int32_t newID, const QString& name, std::int16_t slot)
{
    CatalogueTransaction t(app.db);
    int guType = 1;
    {
        Snapshot rs(app.db, QStringLiteral("SELECT GUType FROM GrndNames WHERE ID=?"), {fromID});
        rs.first();
        guType = rs.value(0).toInt();
    }
    std::vector<UnitRow> units;
    {
        Snapshot rs(app.db,
                    QStringLiteral("SELECT UnitType,Points,Heading,XOffset,YOffset,DamageID FROM GrndTypes "
                                   "WHERE ID=? ORDER BY UnitKey"),
                    {fromID});
        while (rs.next())
            units.push_back({rs.value(0).toLongLong(), rs.value(1), rs.value(2), rs.value(5), rs.value(3).toFloat(),
                             rs.value(4).toFloat()});
    }
    // The total is the signature a mission file's layout is recognised by, so it is the sum of
    // the units copied, whatever the old layout's total had come to.
    qlonglong total = 0;
    for (const UnitRow& u : units)
        total += u.unitType;
    ExecuteStatement(app.db, QStringLiteral("INSERT INTO GrndNames (ID, LayoutName, UnitTotal, GUType) VALUES (?, ?, ?, ?)"),
                     {newID, name, total, guType});
    for (UnitRow& u : units) {
        TransformGUOffset(app, u.north, u.east, slot);
        ExecuteStatement(app.db,
                         QStringLiteral("INSERT INTO GrndTypes (ID, UnitType, Points, Heading, XOffset, YOffset, "
                                        "DamageID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {newID, u.unitType, u.points, u.heading, double(u.north), double(u.east), u.damage});
    }
    t.commit();
}

}  // namespace

void LayoutEditor::btnSave_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int sel = v.gGUSel;
    if (!editing() || sel < 0 || sel >= f.lstGUAdded.count() || sel >= kGroundSlots)
        return;
    const auto fail = [this](const QString& description) {
        app_.ports.messages->ask(QStringLiteral("Error adding new Ground Layout record.") + QLatin1Char('\n') +
                                     QStringLiteral("Error: ") + description,
                                 QStringLiteral("Saving Ground Layout Error"), MsgButtons::Ok, MsgIcon::Critical);
    };

    std::int32_t newID = 0;
    try {
        Snapshot rs(app_.db, QStringLiteral("SELECT NextID FROM qryNextGuID"));
        rs.first();
        newID = std::int32_t(rs.value(0).toLongLong());
    } catch (const CatalogueError& e) {
        fail(QString::fromStdString(e.what()));
        return;
    }
    if (!LayoutIdFitsDatum(newID)) {
        fail(QStringLiteral("The catalogue has no layout number left below 10000."));
        return;
    }

    const bool offsetsWindow = f.chkDataWindow.value() == 1;
    if (offsetsWindow && v.gGUOffsetsOpen)
        CallService(app_.services.UnloadGUOffsets);
    const std::int32_t datum = f.lstGUAdded.itemData(sel);
    const QString number = QString::number(SavedLayoutCount + 1);
    const QString proposed = IsAirfieldDatum(datum) ? QStringLiteral("Airfield Layout") + number
                                                    : f.lstGUAdded.itemText(sel).mid(4) + number;
    // A fifth of the frame's width in and a little over a third of its height down.
    const std::optional<QString> answer = app_.ports.messages->inputAt(
        QStringLiteral("Add a name for the new Ground Layout"), QStringLiteral("Add New Ground Layout"), proposed,
        {0, 0, 1 / 5.0, 1 / 2.9});

    if (answer && !answer->isEmpty()) {
        ++SavedLayoutCount;
        try {
            StoreLayout(app_, app_.layoutEdit.gEditLayoutID, newID, *answer, std::int16_t(sel));
            LayoutSaved = true;
            // The slot stays where it is bound: an airfield layout keeps its airfield whatever
            // its new name says.
            f.lstGUAdded.setItemText(sel, f.lstGUAdded.itemText(sel).left(4) + *answer);
            f.lstGUAdded.setItemData(sel, (datum / 10000) * 10000 + newID);
            // The page's name box names the slot's layout; typing there goes on from the new name.
            f.txtAddedGU.setText(*answer);
            f.txtAddedGU.setEnabled(true);
            app_.layoutEdit.gEditLayoutID = newID;
            // The copy is an ordinary layout with its turn already in its offsets.
            page_.IsDefault = false;
            SetDefaultLayoutLock(app_, false);
            resetAll();
        } catch (const CatalogueError& e) {
            fail(QString::fromStdString(e.what()));
        }
    }
    if (offsetsWindow && !v.gGUOffsetsOpen)
        CallService(app_.services.LoadGUOffsets);
}

}  // namespace plotar
