#pragma once
// Ground layouts from a mission file. Consecutive ground elements form one layout; the layout is
// recognised in the catalogue by the id its comment names, else by its signature (the sum of its
// types), and only when the catalogue layout's units are of the same types. A layout the
// catalogue lacks is placed at once but stored in the catalogue only after the whole file has
// been read, all new layouts in one transaction: a load that fails, or a file without layouts,
// leaves the catalogue as it was.

#include "missionfile/readerstate.h"
#include "missionfile/sectionreaders.h"
#include "state/app.h"

namespace plotar {

// A ground element's id line: a gap in the ids, or a commented element at a 60-boundary (where
// the writer starts each placed layout), closes the layout being read first.
void BeginGroundElement(App& app, LoadState& s, std::int16_t id, bool commented);

// Closes the layout being read, if any: recognises it or plans it as new, and places it in the
// next ground-layout slot (20 at most; a further layout is still recognised or stored).
void CloseFileLayout(App& app, LoadState& s);

// [runway.N]: binds the placed layouts whose file gave no comment to the airfield of a runway
// within 5 miles, each to its nearest such runway.
void LoadRunwaySection(App& app, LoadState& s, const SectionLines& lines);

// Writes the new layouts, with their units, in one transaction. Their ids are the catalogue's
// next free ones at this moment; placed slots follow when that differs from the planned ids.
void StoreNewLayouts(App& app, LoadState& s);

// After a failed load: the placed slots of new layouts that were never stored leave the mission.
void DropUnstoredLayouts(App& app, LoadState& s);

// "Unnamed Layout1 in file [Raid]": the k-th new layout of the file Raid.mis.
QString UnnamedLayoutName(int k, const QString& missionFileName);

}  // namespace plotar
