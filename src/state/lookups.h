#pragma once
// Catalogue lookups: the numbers that the mission tables hold (an aircraft's AcID, a runway's
// position in the airfield lists, a map's name) turned into catalogue rows. A lookup that fails
// or finds no row throws CatalogueError to the calling procedure, whose own handling reports it.

#include "state/app.h"

#include <cstdint>

namespace plotar {

// The statement that fills every airfield list: Recnum order, so that list position p is always
// the row whose Recnum is p + 1, as GetAirfieldRunway reads it.
inline const QString kAirfieldListSQL = QStringLiteral("SELECT Name,RwyID FROM Airfields ORDER BY Recnum;");

// The aircraft box's statement for all aircraft, without its ordering.
inline const QString kAllAircraftSQL = QStringLiteral("SELECT ShortName,ACId FROM Aircraft");
// The ordering FillAircraftCombo appends to gACListSQL.
inline const QString kAircraftOrderSQL = QStringLiteral(" ORDER BY Family ASC,ShortName Asc;");

// A runway position as the lists and the mission file show it: two-digit degrees and two
// decimals of minutes, made from four decimals as the converted form holds them ("N51 12.00").
QString RunwayPositionText(double degrees, bool latitude);

// Reads one aircraft: sets gCurRecID, gACFamily and gACAllegiance and shows its loads in lblGun,
// lblCannon, lblRockets and lblBombs.
void GetAircraftData(App& app, std::int16_t acID);

// The runway at a position of the airfield lists: its position texts with two-digit degrees and
// two decimals of minutes ("N51 30.12"), type, elevation, heading and RwyID.
void GetAirfieldRunway(App& app, QString& latText, QString& lonText, std::int16_t position, std::int16_t& type,
                       std::int16_t& elevation, double& heading, std::int16_t& runwayID);

// The runway with a RwyID: its position texts and its position in the airfield lists.
void GetRunwayByID(App& app, QString& latText, QString& lonText, std::int16_t& position, std::int16_t runwayID);

// The Recnum of the map of that name, found without regard to case.
std::uint8_t GetMapRecnum(App& app, const QString& mapName);

// Fills an airfield list (names, RwyID as item datum) in Recnum order.
void FillAirfieldList(App& app, ItemList& list);

// Fills cmbMovingType by the chosen filter buttons: positions 0 to 2 stand for the codes 1 to 3,
// 3 for all. Keeps the statement without its ordering in gACListSQL and selects the current
// pilot's aircraft when the box lists it.
void FillAircraftCombo(App& app, int allegiance, int family);

// The position of an aircraft in cmbMovingType, or -1. A missing aircraft is also reported on the
// status line when the group has pilots.
std::int16_t FindAircraftIndex(App& app, std::int16_t acID);

// Brings a stored choice and a combo box into step: an unset choice (255) takes the box's
// selection, any other choice is selected in the box. A choice past the box's rows leaves the box
// without a selection and keeps the choice.
void SyncComboIndex(ComboBox& box, std::uint8_t& choice);

}  // namespace plotar
