#pragma once
// Opening a mission file: reading the file named by gMissionPath section by section into the
// mission tables and the editing window's controls, then bringing the window up to date. A
// failure is shown as the load-error message with the step and detail under way; what was read
// until then stays, but the catalogue is left exactly as it was.

#include "state/app.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace plotar {

inline constexpr char kLoadErrorTitle[] = " *** Load Mission File Error ***";
// A mission file is a few hundred kilobytes at the most; anything far larger is refused unread.
inline constexpr qint64 kMaxMissionFileBytes = 16 * 1024 * 1024;

// Reads gMissionPath into the mission the caller has emptied (NewMission). Reports its own
// failure; true when the load went through to its end.
bool LoadMissionFile(App& app);

// The bytes of the file at gMissionPath; a file that is not there or cannot be read is reported
// as a failed load at its first step, and nothing is returned.
std::optional<QByteArray> ReadMissionFile(App& app);

// The same load over bytes already in memory, as if gMissionPath held them.
bool LoadMissionBytes(App& app, QByteArrayView bytes);

// The load-error message: "While [*** " step detail " ***]", the line "The following error
// occurred.", then the description and " Error [" number "]".
QString LoadErrorText(const QString& step, const QString& detail, const QString& description, int number);

}  // namespace plotar
