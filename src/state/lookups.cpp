/*
 * Reads single catalogue rows for the mission's stored numbers, and fills the airfield and
 * aircraft lists that the user chooses from. Values reach the statements as bound parameters,
 * except for the aircraft filter, whose text is built from checked button positions. Airfield
 * lookups depend on Recnum running from 1 without gaps, because list positions are converted to it
 * by adding or subtracting one. Aircraft are instead found by the AcID kept as each row's datum,
 * since filtering changes their positions.
 */
#include "state/lookups.h"

#include "state/coordinates.h"
#include "state/geodesy.h"
#include "state/numbers.h"
#include "state/status.h"

#include <cstdint>

namespace plotar {

namespace {

const QString kAircraftSQL =
    QStringLiteral("SELECT AcID,Family,Allegiance,Gun,Cannon,Rockets,Bombs FROM Aircraft Where ACID=?");
const QString kRunwayByPositionSQL =
    QStringLiteral("SELECT Recnum,RwyID,RwyLat,RwyLon,TypeID,Elevation,ROT FROM Airfields Where Recnum=?");
const QString kRunwayByIdSQL = QStringLiteral("SELECT Recnum,RwyID,RwyLat,RwyLon FROM Airfields Where RwyID=?");
// Name carries the column's case-blind collation, so "map1bob" finds Map1Bob.
const QString kMapRecnumSQL = QStringLiteral("SELECT Recnum FROM Maps Where Name=?");

std::int16_t Short(const QVariant& v)
{
    return SaturatingCast<std::int16_t>(v.toLongLong());
}

// A load as its label shows it: the whole number stored.
QString LoadText(const QVariant& v)
{
    // A null load leaves the label blank, which keeps it apart from a stored 0.
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

}  // namespace

QString RunwayPositionText(double degrees, bool latitude)
{
    // The value is rounded to four decimals and then to two. A single rounding could differ in the
    // last digit from the texts this produces elsewhere.
    return FormatLatLonMinutes(DegToLatLonText(degrees, latitude, "00.0000"), "00.00");
}

void GetAircraftData(App& app, std::int16_t acID)
{
    Snapshot rs(app.db, kAircraftSQL, {int(acID)});
    // A missing row ends the call by exception here, before any of the shared fields or labels is
    // changed.
    rs.first();
    app.vars.gCurRecID = std::int32_t(rs.value(0).toLongLong());
    app.vars.gACFamily = Short(rs.value(1));
    app.vars.gACAllegiance = Short(rs.value(2));
    auto& f = app.frm;
    f.lblGun.setCaption(LoadText(rs.value(3)));
    f.lblCannon.setCaption(LoadText(rs.value(4)));
    f.lblRockets.setCaption(LoadText(rs.value(5)));
    f.lblBombs.setCaption(LoadText(rs.value(6)));
}

void GetAirfieldRunway(App& app, QString& latText, QString& lonText, std::int16_t position, std::int16_t& type,
                       std::int16_t& elevation, double& heading, std::int16_t& runwayID)
{
    // List position 0 is Recnum 1. The sum is made in int, so the largest 16-bit position does not
    // overflow.
    Snapshot rs(app.db, kRunwayByPositionSQL, {int(position) + 1});
    rs.first();
    runwayID = Short(rs.value(1));
    latText = RunwayPositionText(rs.value(2).toDouble(), true);
    lonText = RunwayPositionText(rs.value(3).toDouble(), false);
    type = Short(rs.value(4));
    elevation = Short(rs.value(5));
    heading = rs.value(6).toDouble();
}

void GetRunwayByID(App& app, QString& latText, QString& lonText, std::int16_t& position, std::int16_t runwayID)
{
    Snapshot rs(app.db, kRunwayByIdSQL, {int(runwayID)});
    rs.first();
    // This reverses the step in GetAirfieldRunway: Recnum 1 becomes position 0.
    position = SaturatingCast<std::int16_t>(rs.value(0).toLongLong() - 1);
    latText = RunwayPositionText(rs.value(2).toDouble(), true);
    lonText = RunwayPositionText(rs.value(3).toDouble(), false);
}

std::uint8_t GetMapRecnum(App& app, const QString& mapName)
{
    Snapshot rs(app.db, kMapRecnumSQL, {mapName});
    rs.first();
    return SaturatingCast<std::uint8_t>(rs.value(0).toLongLong());
}

void FillAirfieldList(App& app, ItemList& list)
{
    FillListFromSQL(app, list, kAirfieldListSQL);
}

void FillAircraftCombo(App& app, int allegiance, int family)
{
    // The filter numbers come only from the positions of the option buttons, 1 to 3, so the
    // statement is one of sixteen fixed texts; the name dialog extends this text.
    const bool byAllegiance = allegiance >= 0 && allegiance <= 2;
    const bool byFamily = family >= 0 && family <= 2;
    QString sql = kAllAircraftSQL;
    // Button positions 1 and 0 give " WHERE Allegiance=2 And Family=1"; a position outside 0 to 2
    // drops its condition.
    if (byAllegiance && byFamily)
        sql += QStringLiteral(" WHERE Allegiance=%1 And Family=%2").arg(allegiance + 1).arg(family + 1);
    else if (byAllegiance)
        sql += QStringLiteral(" WHERE Allegiance=%1").arg(allegiance + 1);
    else if (byFamily)
        sql += QStringLiteral(" WHERE Family=%1").arg(family + 1);
    app.vars.gACListSQL = sql;
    FillListFromSQL(app, app.frm.cmbMovingType, sql + kAircraftOrderSQL);

    const int g = app.vars.gCurGroup;
    const int p = app.vars.gCurPilot;
    // The group and pilot index PilotRec below, so with either out of range the box is filled but
    // no aircraft is selected.
    if (g < 0 || g >= kGroupSlots || p < 0 || p >= kPilotSlots)
        return;
    const std::int16_t index =
        FindAircraftIndex(app, app.mission.PilotRec[std::size_t(g)][std::size_t(p)].PilotACType);
    // On -1 the box is left alone; FindAircraftIndex has already dealt with the status line.
    if (index != -1)
        app.frm.cmbMovingType.setListIndex(index);
}

std::int16_t FindAircraftIndex(App& app, std::int16_t acID)
{
    // The search goes by the AcID stored with each row, so it finds just the aircraft that the
    // current filter let into the box.
    if (const int row = app.frm.cmbMovingType.indexOfData(acID); row >= 0)
        return SaturatingCast<std::int16_t>(row);
    if (app.frm.lstPilotName.count() > 0)
        ShowStatus(app, QStringLiteral("The AC for this pilot has been filtered from the Aircraft ComboBox. "), kRed);
    return -1;
}

void SyncComboIndex(ComboBox& box, std::uint8_t& choice)
{
    // Data flows from the box to the choice here and the other way below. If the box has no
    // selection either, the choice stays unset and a later call can still fill it.
    if (choice == kUnset) {
        if (box.listIndex() >= 0)
            choice = SaturatingCast<std::uint8_t>(box.listIndex());
        return;
    }
    box.setListIndex(choice);
}

}  // namespace plotar
