#pragma once
// Editing a catalogue layout's units from the layout view: adding a stationary unit at a clicked
// point, moving the chosen unit there, giving up the choice; the lock for default layouts, the
// stationary-object pick list and the size of the unit-offsets window.

#include "state/app.h"

#include <cstdint>

namespace plotar {

// Whether catalogue layout layoutID is a default one. A layout without a catalogue row throws
// CatalogueError ("No current record.").
bool IsDefaultLayout(App& app, std::int32_t layoutID);

// Adds a unit of type unitType to catalogue layout layoutID at the clicked point of the layout
// view, and adds its code to the layout's UnitTotal, both in one transaction. Default layouts are
// refused. Then the unit-offsets window is read again and resized. A failure is shown on the
// status line and leaves the catalogue as it was. True when the unit was added.
bool AddLayoutUnit(App& app, float X, float Y, std::int32_t layoutID, std::int32_t unitType);

// Moves the unit chosen in the unit-offsets window (app.layoutEdit.gSelGUKey, a unit of the open
// layout gEditLayoutID) to the clicked point. Refused without a chosen unit and for default layouts.
// True when the unit was moved.
bool MoveLayoutUnit(App& app, float X, float Y);

// Gives up the unit chosen in the unit-offsets window.
void ClearGUGridSelection(App& app);

// The unit-offsets window's size in twips for its rows.
struct GUOffsetsWindowMetrics {
    double rowHeight = 0;        // the grid's row height
    int units = 0;               // rows of the window's record source
    double headerHeight = 0;     // inner height of the header picture
    double gridDesignWidth = 0;  // the grid's width as designed
    double frameHeight = 0;      // the window's height less its inner height
};
struct GUOffsetsWindowSize {
    int windowHeight = 0;
    int windowWidth = 0;
    int gridHeight = 0;
    int gridWidth = 0;
};
// The size for those rows, 1400 to 5736 twips high. The width comes from the design width, so
// sizing again gives the same window.
GUOffsetsWindowSize SizeGUOffsetsWindow(const GUOffsetsWindowMetrics& m);

// Locks (or unlocks) the stationary-object picker for a default layout: gLayoutIsDefault,
// chkStationary, fraStationary and the menu item mnuStationary.
void SetDefaultLayoutLock(App& app, bool isDefault);

// value 1 (chkStationary ticked): fills lstStationary from the catalogue and shows fraStationary;
// any other value hides it. gShowStationary follows the frame.
void ShowStationaryList(App& app, std::int16_t value);

}  // namespace plotar
