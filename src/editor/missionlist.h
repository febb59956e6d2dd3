#pragma once
// The mission-summary browser's rules, without the window: its record source for each allegiance
// choice, the texts it shows for a summary row, and loading or deleting the mission file a row
// names. A file is deleted only when it is a regular ".mis" file directly inside the game's
// missions folder, both paths compared after links and ".." are resolved.

#include "state/app.h"

namespace plotar {

// The grid's columns, by position; column i shows field i of the record source.
enum MissionListColumn {
    kMlColMissionID = 0,
    kMlColTitle,
    kMlColType,
    kMlColSummary,
    kMlColObjective,
    kMlColDate,
    kMlColTime,
    kMlColReqrd,
    kMlColClouds,
    kMlColWind,
    kMlColVisibility,
    kMlColMap,
    kMlColAllegiance,
    kMlColFilename,
    kMissionListColumnCount
};

QString MissionListField(int column);

// The allegiance choices: 0 "All", 1 "RAF", 2 "Luftwaffe", 3 "USAAF".
inline constexpr int kAllegianceChoices = 4;
// A stored choice outside the buttons gives the first.
int MissionListChoice(int stored);
// The summaries of a choice, in title order.
QString MissionListSource(int choice);

// "RAF", "Luftwaffe" or "USAAF" for a row's allegiance 1 to 3; empty for any other.
QString AllegianceName(const QVariant& allegiance);
// The item text of one of the editing window's weather boxes at a row's stored position; empty
// for no value or a position outside the box.
QString WeatherText(const ItemList& box, const QVariant& position);
// A stored field as a label shows it: numbers in their shortest form, nothing for no value.
QString FieldText(const QVariant& value);

// What stands at a row's file name.
enum class MissionFileState {
    Deletable,       // a regular .mis file directly inside the missions folder
    NoFile,          // the row names no file, or nothing is there any more
    NotMissionFile,  // something else than a regular file ending in .mis
    OutsideFolder,   // a mission file, but not in the game's missions folder
};
struct MissionFileCheck {
    MissionFileState state = MissionFileState::NoFile;
    QString path;  // the file with links and ".." resolved, when it is there
};
MissionFileCheck CheckMissionFile(const App& app, const QString& path);

// The question before a file is deleted.
QString MissionDeleteQuestion(const QString& fileName, const QString& title);

// Delete: asks, then deletes the file and the row (MissionID) of its summary. A row whose file is
// gone may have its summary removed alone; a file elsewhere is never deleted. Every refusal and
// failure is told. True when the table changed, so the list is to be read again.
bool DeleteListedMission(App& app, const QVariant& missionId, const QString& path, const QString& title);

// Load: opens the row's file in place of the mission being edited, after checking that it is a
// mission file that is there; otherwise the user is told and the mission stays. True when the
// file was handed to the mission reader, after which the browser closes.
bool LoadListedMission(App& app, const QString& path);

}  // namespace plotar
