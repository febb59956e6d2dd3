#pragma once
// The group path string: which waypoint paths a group may fly, with a percentage for each, as one
// text. Several paths are "id:percent" items joined by "," in path order (5000:60,5001:40); one
// path at 100 percent is its bare id (5003); no path is an empty text. This file builds it from
// the path-assignment frame, shows it there, offers the paths a group may take, and answers
// "does this group fly path p" for everyone else.

#include "state/app.h"

#include <bitset>
#include <vector>

namespace plotar {

// Paths 0 to 15 have a button on the Waypoints page and a row in the path-assignment frame.
inline constexpr int kPathButtons = 16;
using PathSet = std::bitset<kPathButtons>;

// One item of a path string: a path number 0 to 15 and its percentage as a number text ("100"
// for a bare id, "0" for an item that gives none).
struct PathShare {
    int path = 0;
    QString percent;
};

// The items of a path string in their order. An item whose id is not 5000 to 5015 (a file may
// name path 16, which has no row, or a number that is no path) is skipped and counted. Blanks
// around items are allowed.
struct PathItems {
    std::vector<PathShare> items;
    int skipped = 0;
};
PathItems ReadPathString(const QString& text);

// The paths a path string names, ids 5000 to 5015 compared as whole ids.
PathSet PathsOf(const QString& text);
// Whether group `group`'s path string names path `path`; false for slots outside the tables.
bool GroupFliesPath(const App& app, int group, int path);

// A percentage as the mission-file reader reads it back: digits with at most one ".", at least
// one digit ("60", "33.5", "5.").
bool IsPercentText(QStringView text);
// The number text written for a valid percentage: "040" gives "40", "40.50" gives "40.5".
QString PercentText(QStringView percent);

// The current group's path string from the frame's ticked rows, and gPctLeft (100 less the
// percentages, rounded half to even as each is taken off). A ticked row whose percentage is not a
// number is refused: a red status line names it, and `text` and gPctLeft are left as they were.
// An empty box counts as 0 and is written as 0, except that one path alone with an empty box,
// like one path at 100, gives its bare id. Shows "Formation Path: " and the text.
bool BuildPathString(App& app, QString& text);
// Ticks and fills the frame's rows from a path string, with gWPEventsOn closed; items for paths
// without a row are left out.
void ParsePathString(App& app, const QString& text);
// Enables the rows of the paths the current group may take (two or more waypoints, flown by no
// other group) and opens the frame, or says that none is left.
void ShowPathSelector(App& app);
// Enables the runway boxes by the take-off and landing rule of the group flying `path`, both boxes
// when no group flies it.
void ShowPathRunways(App& app, int path);
// Puts which group flies `path` into gPathMsg and on the status line.
void ShowPathAssignment(App& app, int path);

}  // namespace plotar
