#pragma once
// The layout view: the layout open in the layout editor drawn on mapGroundUnits, its units
// turned, spread and shifted around the layout's centre, with the cursor cross, the centre mark,
// the runways of an airfield layout, the four headings and a legend of the unit types.

#include "state/app.h"

#include <cstdint>

namespace plotar {

// The 16 colours the legend takes its unit colours from, by index.
OleColour LegendPalette(int index);

// The statement whose rows the view draws: a layout's units by name and row key, the order the
// unit-offsets window lists them in.
inline const QString kLayoutViewUnitsSQL = QStringLiteral(
    "SELECT ID,FullName,XOffset,YOffset,UnitKey FROM qryGroundUnitDetails WHERE ID=? ORDER BY FullName, UnitKey");

// Redraws the whole view from app.layoutEdit (shift, spread, zoom, turn, cursor size, GUType, the
// open layout gEditLayoutID and the chosen unit gSelGUKey), gRwyROT and the runway shifts btnX and
// btnY. The chosen unit is drawn larger. A layout without units draws everything but units and
// legend. A catalogue failure throws CatalogueError once the fixed parts are drawn.
void DrawGU(App& app);

// One legend row: curName at (X, Y) in the current fill colour; then Y moves one row down, the
// colour index and the fill colour step on, and curName becomes newName. size is not used.
void DrawLegendEntry(App& app, QString& curName, const QString& newName, float& X, float& Y, std::int16_t& colorIdx,
                     std::int16_t& size);

}  // namespace plotar
