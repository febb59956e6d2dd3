#pragma once
// The file dialogs: locating a folder by one of its files, opening and saving a mission, and
// choosing a new aircraft's .air file. The mission and aircraft dialogs return true when the user
// cancelled or the dialog failed, false when a file was chosen.

#include "state/app.h"

namespace plotar {

inline constexpr int kCancelError = 32755;
inline constexpr std::uint32_t kFileDialogFlags = kDlgExplorer | kDlgShareAware | kDlgOverwritePrompt;

// After a Yes to the prompt, an open dialog; the chosen file's folder with its trailing
// separator, or empty when the user declined, cancelled or the dialog failed.
QString LocateFolder(App& app, const QString& prompt, const QString& title, const QString& filter);
// On a choice sets gMissionPath and gMissionFileName.
bool ShowOpenMissionDialog(App& app);
// On a choice sets path (callers pass gMissionPath) and gMissionFileName.
bool ShowSaveMissionDialog(App& app, QString& path);
// On a choice gives the aircraft's folder below the game's Aircraft folder and its title.
bool BrowseForNewAC(App& app, QString& folderName, QString& title);
// The folder name and descriptive title of the aircraft whose .air file is at path.
void GetACFolderAndTitle(App& app, QString& folderName, QString& title, const QString& path,
                         const QString& fileTitle);

// Makes the game folder the current folder again, as it is after every dialog that may have left
// another one current.
void MakeGameFolderCurrent(App& app);

}  // namespace plotar
