#pragma once
// Ground layouts placed on the Ground Units map: each occupies one slot of the ground-layout
// table, one row of lstGUAdded and one numbered marker. Placing by a click, moving a placed
// landscape layout with the mouse, removing one, deleting a catalogue layout with all its
// placements, and the layout editor's position line.

#include "state/app.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace plotar {

inline constexpr int kMaxPlacedLayouts = 20;
inline constexpr OleColour kLayoutMarkerColour = Rgb(255, 0, 0);
inline constexpr OleColour kAirfieldMarkerColour = Rgb(0, 0, 255);
inline constexpr OleColour kSelectedMarkerColour = Rgb(0, 255, 0);

// Catalogue layout ids run from 1 to 9999: a larger one would read as an airfield layout in the
// list data of the placed layouts.
inline constexpr std::int32_t kMaxLayoutId = 9999;
constexpr bool LayoutIdFitsDatum(std::int32_t id)
{
    return id >= 1 && id <= kMaxLayoutId;
}

// Places a layout in the next slot: its marker at (X, Y) in `colour`, numbered `number`, a row
// `name` with `itemDatum` in lstGUAdded, and the centre texts latText and lonText rewritten with
// four decimals of minutes (also into gCurLatStr and gCurLonStr). Then selects the new row and
// enables the list. Refused, with nothing changed, when 20 layouts are placed already: each
// caller reports that limit itself.
[[nodiscard]] bool AddGUMarker(App& app, const QString& name, float X, float Y, std::uint8_t number,
                               std::int32_t itemDatum, OleColour colour, const QString& latText,
                               const QString& lonText);

// Draws every placed layout's marker and number on mapGroundUnits over what is there; the slot
// given is drawn green, airfield layouts blue, the others red.
void DrawGUMarkers(App& app, std::optional<int> selectedSlot = std::nullopt);

// Refills cmbAirfieldLayout (GUType above 1) and lstGrnUnits (GUType 1) from the catalogue, by
// name and then id; a catalogue failure throws CatalogueError.
void ReadMissionLayoutLists(App& app);
// The lstGrnUnits half of it, which an open refills for the layouts it stored.
void ReadLandscapeLayoutList(App& app);
// The same, with a catalogue failure reported on the status line and the lists left empty.
void FillMissionLayoutLists(App& app);

// A left click on mapGroundUnits while layouts are placed: a click inside a marker's square
// selects that layout and starts moving it (airfield layouts are refused with a message); a click
// elsewhere places the layout chosen in lstGrnUnits with its centre at the clicked point.
void PlaceGULayout(App& app, float X, float Y);

// A mouse move over mapGroundUnits: the position readout, and the dragged layout following the
// mouse; in the layout editor the offset readout.
void TrackGUMouse(App& app, float X, float Y);

// Removes the layout selected in lstGUAdded from the mission; later slots move down one.
void RemoveMissionGU(App& app);
// Renumbers the placed layouts' rows from 01 and redraws their markers with none selected.
void RenumberGUList(App& app);

void EnableGUOptions(App& app, bool flag);

// Deletes catalogue layout `id` (a placed layout's datum is taken back to its id) after asking,
// with its units, in one transaction; then removes it from `list` and every placement of it from
// the mission. Default layouts are refused. On a failure the catalogue, the list and the mission
// stay as they were and the failure is shown. True when the layout was deleted.
bool DeleteGroundLayout(App& app, ItemList& list, std::int32_t id);

// Deletes catalogue layout id's row and its units; the caller holds the transaction. Throws
// CatalogueError.
void DeleteLayoutRows(App& app, std::int32_t id);
// Whether catalogue layout id is placed in the mission.
bool LayoutIsPlaced(const App& app, std::int32_t id);
// Removes every placement of catalogue layout id from the mission.
void RemoveLayoutPlacements(App& app, std::int32_t id);

// The layout editor's axis labels on mapGroundUnits and its position line on the status line.
void ShowGULayoutInfo(App& app);

}  // namespace plotar
