#pragma once
// The catalogue of moving units as its window edits it, without the window: the grid's record
// sources by the family and allegiance filters and by a clicked column, the rules a typed
// identifier, folder name and load must meet, the next free identifier, what a filter gives a new
// unit, deleting units (refused while the open mission flies them, all or none in one
// transaction) and the aircraft box refill when the window closes.

#include "state/services.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plotar {

// The window's grid columns, by position; column i shows field i of the record source.
enum AircraftColumn {
    kAcColID = 0,
    kAcColShortName,
    kAcColLongName,
    kAcColFamilyName,
    kAcColFamily,
    kAcColAllegianceName,
    kAcColAllegiance,
    kAcColGun,
    kAcColCannon,
    kAcColRockets,
    kAcColBombs,
    kAircraftColumnCount
};

// Type codes from 4000 on belong to ground objects, so a moving unit's id stays below.
inline constexpr std::int32_t kMinAcID = 1;
inline constexpr std::int32_t kMaxAcID = 3999;

// The record source's field of a grid column.
QString AircraftField(int column);

// A filter box's choice: an id from its table, or 0 for its own "All" entry.
struct AircraftFilter {
    std::int32_t family = 0;
    std::int32_t allegiance = 0;
};

// The grid's record source for a filter, ordered as the filter orders it.
RecordSource AircraftRecordSource(const AircraftFilter& filter);
// The statement a header click orders: the record source without its order clause.
RecordSource AircraftSortBase(const RecordSource& source);
// The sort base ordered by a grid column's field.
RecordSource AircraftOrderedBy(const RecordSource& sortBase, int column);

// A rule's refusal, shown in a message box.
struct Refusal {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::Exclamation;
};
void ShowRefusal(App& app, const Refusal& refusal);

// A typed identifier for a new unit: plain digits from 1 to 3999, not taken by another unit. A
// refusal names the text as typed. Throws CatalogueError when the catalogue cannot be read.
std::optional<Refusal> CheckNewAcID(App& app, const QString& typed, std::int32_t& id);
// A folder name below the game's Aircraft folder: not empty, no control characters (they would
// break the mission file's lines) and no brackets (they would read as a section header there).
std::optional<Refusal> CheckShortName(const QString& typed);
// A load (gun and cannon rounds, rockets, bombs): a whole number of 0 or more.
std::optional<Refusal> CheckLoad(const QString& caption, const QVariant& typed, std::int32_t& load);

// The identifier Add offers: one above the highest in use, or the lowest free one when that is
// past the range; 0 when every identifier is taken. Throws CatalogueError.
std::int32_t NextAcID(App& app);

// The family or allegiance a new unit is written with: its own choice when it has one, else the
// filter's, else 1. A unit that has one keeps it whatever the filter shows.
std::int32_t NewUnitChoice(const QVariant& chosen, std::int32_t filter);

// The names of the open mission's groups that have a pilot flying the unit.
QStringList GroupsFlyingAircraft(const App& app, std::int32_t acID);

struct AircraftRow {
    std::int32_t id = 0;
    QString shortName;
};
// The question Delete asks, naming every unit it deletes.
QString AircraftDeleteQuestion(const std::vector<AircraftRow>& rows);
// Deletes the units after the question: nothing without rows; units the open mission flies are
// refused with a message naming the groups, and then none is deleted. All rows go in one
// transaction; a failure leaves the catalogue as it was and is shown. True when they were
// deleted; gAircraftChanged is then set.
bool DeleteAircraft(App& app, const std::vector<AircraftRow>& rows);

// Refills the editing window's aircraft box with every unit, selecting none.
void RefillAircraftBox(App& app);

}  // namespace plotar
