#pragma once
// Emptying, defaulting and shifting the mission tables.

#include "state/app.h"

namespace plotar {

void ResetMissionData(App& app);
void NewMission(App& app);
void SetMissionDefaults(App& app);
void DeleteGroupData(App& app, int group);
void DeletePilotData(App& app, int group, int pilot);

// The default date text: today in the user's short date order with a four-digit year, the year
// ending in 40, and one-digit month and day fields padded.
QString DefaultDateText(const QDate& today, const QString& shortDateFormat);

}  // namespace plotar
