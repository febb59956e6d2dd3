#pragma once
// The catalogue of ground layouts as its window edits it, without the window: the units grid's
// record source, a layout's own row, renaming and deleting layouts (never default ones; a layout's
// units go with it), deleting units and changing their type with the layout's UnitTotal kept as
// the sum of its units' codes, each in one transaction, the stationary list's first-letter search
// and the damage choices.

#include "state/services.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plotar {

// The window's grid columns, by position; column i shows field i of the record source.
enum LayoutUnitsColumn {
    kGuColFullName = 0,
    kGuColID,
    kGuColUnitType,
    kGuColPoints,
    kGuColHeading,
    kGuColXOffset,
    kGuColYOffset,
    kGuColDamage,
    kGuColDamageID,
    kGuColUnitKey,
    kLayoutUnitsColumnCount
};

QString LayoutUnitsField(int column);
// The units of a layout, by name or by a clicked column; units of one name keep the order in
// which they were stored.
RecordSource LayoutUnitsSource(std::int32_t layoutId, int orderColumn = kGuColFullName);

inline const QString kLayoutListSQL = QStringLiteral("SELECT LayoutName,ID FROM GrndNames order by LayoutName, ID");
inline const QString kStationaryListSQL =
    QStringLiteral("SELECT FullName,UnitType FROM Stationary order by FullName,UnitType");

// A layout's own row.
struct CatalogueLayout {
    std::int32_t id = 0;
    QString name;
    qlonglong unitTotal = 0;
    bool isDefault = false;
};
// Nothing when the catalogue has no such layout. Throws CatalogueError.
std::optional<CatalogueLayout> ReadCatalogueLayout(App& app, std::int32_t id);

// Gives layout id a new name: not empty, without control characters. A refusal or a failure is
// shown and changes nothing. True when the name is stored.
bool RenameCatalogueLayout(App& app, std::int32_t id, const QString& name);

// The question before a layout is deleted, naming it as the catalogue has it.
QString LayoutDeleteQuestion(const QString& storedName, bool placedInMission);
// Deletes layout id with its units after the question, in one transaction; default layouts are
// refused. Its placements leave the mission and the editing window's layout lists are filled
// again. A failure is shown and changes nothing. True when it was deleted.
bool DeleteCatalogueLayout(App& app, std::int32_t id);

// Deletes units of layout id by their keys, and sets its UnitTotal to the sum of the codes of the
// units left, in one transaction. Without keys "No Record has been selected" shows in red; a
// default layout is refused. A failure is shown and changes nothing. True when they were deleted.
bool DeleteLayoutUnits(App& app, std::int32_t layoutId, const std::vector<qlonglong>& unitKeys);

// Gives the unit with unitKey of layout id another stationary type, and its UnitTotal the new sum,
// in one transaction. A failure is shown and changes nothing. True when it was stored.
bool SetLayoutUnitType(App& app, std::int32_t layoutId, qlonglong unitKey, std::int32_t unitType);

// Sets the layout's UnitTotal to the sum of its units' codes; inside the caller's transaction.
// Throws CatalogueError.
void RecountUnitTotal(App& app, std::int32_t layoutId);

// The first-letter search of the stationary pick list (in name order): the first item whose text
// begins with the letter, without regard to case; otherwise the last item before where it would
// stand; otherwise the first item. -1 for an empty list.
int FirstLetterIndex(const QStringList& items, QChar letter);

// The damage choices of a unit: None, Smoke and Fire with their ids 0, 1 and 2.
struct DamageChoice {
    QString name;
    std::int32_t id = 0;
};
const std::vector<DamageChoice>& DamageChoices();
// The position of a damage id among the choices, -1 for an id outside them.
int DamageChoiceIndex(const QVariant& damageId);

}  // namespace plotar
