#pragma once
// Plotar's own settings (options, folders, window positions, recent missions) in the section
// "Plotar Options" of its per-user store, the two facts read from outside it (the game's install
// folder and the registered user name), the decimal-separator guard and the recent-files list.
// Every value is stored as text: numbers with ".", flags as "True" or "False".

#include "state/app.h"

#include <QLatin1String>
#include <QPointF>
#include <QSettings>

#include <memory>
#include <optional>

namespace plotar {

// The store and its keys.
inline constexpr QLatin1String kSettingsOrganisation{"Plotar"};
inline constexpr QLatin1String kSettingsApplication{"Plotar"};
inline constexpr QLatin1String kSettingsSection{"Plotar Options"};
// When set, the settings live in an INI file in this folder instead of the user's store.
inline constexpr char kSettingsDirVariable[] = "PLOTAR_SETTINGS_DIR";

namespace keys {
inline constexpr QLatin1String Path{"Path"};                      // gCFSFolder; empty: first run
inline constexpr QLatin1String PlotarDB{"Plotar DB"};             // gDBPath
inline constexpr QLatin1String PlotarMap{"Plotar Map"};           // gMapFolder
inline constexpr QLatin1String LastTab{"Last Tab"};               // gLastTab, 0 to 3
inline constexpr QLatin1String ShowAllegiance{"Show Allegiance"}; // gShowAllegiance, 0 to 3
inline constexpr QLatin1String ACListSize{"ACListSize"};          // gACListScale
inline constexpr QLatin1String MDILeft{"MDI Left"};               // gMDILeft, twips
inline constexpr QLatin1String MDITop{"MDI Top"};                 // gMDITop, twips
inline constexpr QLatin1String ToolTipsOn{"ToolTips On"};         // gToolTipsOn
inline constexpr QLatin1String SoundOn{"Sound On"};               // gSoundOn
inline constexpr QLatin1String AutoUpdate{"Auto Update"};         // gAutoUpdate
inline constexpr QLatin1String Measurement{"Measurement"};        // gMetric
inline constexpr QLatin1String ShowDataWin{"ShowDataWin"};        // gShowOffsetsWin
inline constexpr QLatin1String GUOffsetLeft{"frmGUOffset Left"};  // gGUOffsetLeft, twips
inline constexpr QLatin1String GUOffsetTop{"frmGUOffset Top"};    // gGUOffsetTop, twips
// The recent files are "File 1" to "File 4".
QString RecentFile(int entry);
}  // namespace keys

// The values a first run starts from.
inline constexpr int kFirstRunLastTab = 1;
inline constexpr int kFirstRunShowAllegiance = 0;
inline constexpr double kFirstRunACListScale = 1.0;

// The catalogue and the pictures below the folder Plotar was started in, when no setting names
// them.
inline constexpr QLatin1String kDefaultDBPath{"/Plotar/Plotar Data/CFS Missions.mdb"};
inline constexpr QLatin1String kDefaultMapFolder{"/Plotar/Plotar Maps/"};

// The settings store of the program: an INI file "Plotar.ini" in the folder named by
// PLOTAR_SETTINGS_DIR when that is set, otherwise the user's store of the organisation "Plotar"
// (an INI file on Linux, the registry on Windows).
std::unique_ptr<QSettings> OpenSettingsStore();

// Whether the text contains "True" in any case ("TRUE", "true" and "Untrue" all count).
bool IsTrueString(QStringView text);

// Reads the settings at start: guards the decimal separator, reads the user name and the game
// folder, then either the stored options (a later run; missing keys read as 0 or false) or the
// first-run values, locating the game folder when the host does not know it. The current folder
// becomes the game folder when that exists.
void LoadSettings(App& app, QSettings& store);

// Writes every option and the recent files, then restores the decimal separator. Pass the frame's
// position when the frame exists: the page shown in SSTab1 then becomes gLastTab. Without it the
// page and position loaded at start (a second copy saving at once) are stored. False when the
// store could not be written.
bool SaveSettings(App& app, QSettings& store, std::optional<QPointF> framePosition = std::nullopt);

// Numbers are read and written by locale-independent code, so no setting outside Plotar is ever
// switched: these two only keep the process's own numeric locale at "C" while Plotar runs and
// put it back afterwards.
void SetDecimalSeparator(App& app);
void RestoreDecimalSeparator(App& app);

// Registry roots as the two values outside the settings store name them.
enum class RegistryRoot { LocalMachine, CurrentUser };
inline constexpr QLatin1String kGameRegistryKey{"SOFTWARE\\Microsoft\\microsoft games\\combat flight simulator\\1.00"};
inline constexpr QLatin1String kGameRegistryValue{"path"};
inline constexpr QLatin1String kUserRegistryKey{"Software\\Microsoft\\MS SETUP (ACME)\\User Info"};
inline constexpr QLatin1String kUserRegistryValue{"DefName"};

// One of the two registry values above, through the host's facts; any other value, and a value
// the host does not know, gives an empty text.
QString GetRegString(const App& app, RegistryRoot root, const QString& subKey, const QString& valueName);

// The unit-offsets window's position (gGUOffsetLeft, gGUOffsetTop), 0 when not stored. The
// window puts its current position into those variables before it saves.
void LoadGUOffsetsPos(App& app, QSettings& store);
void SaveGUOffsetsPos(const App& app, QSettings& store);

// Recent missions: gRecentFiles holds four entries, newest first, an empty entry holding no
// file. An entry is a bare file name for a mission in the game's missions folder and a full path
// for any other.
void LoadRecentFiles(App& app, QSettings& store);
void SaveRecentFiles(const App& app, QSettings& store);
// Puts a mission at the top of the list; one already there moves up, the oldest of four leaves.
// A full path inside the game's missions folder is kept as its bare file name.
void AddRecentFile(App& app, const QString& entry);
// The entry under which a mission file is remembered: its bare name only when its folder is the
// game's own missions folder (the same folder, compared without regard to case), else its path.
QString RecentFileEntry(const App& app, const QString& missionPath);
// The file an entry opens: a bare name in the game's missions folder, any other entry as it is.
QString RecentFilePath(const App& app, const QString& entry);
// The game's missions folder, found without regard to case; empty when no game folder is set.
QString GameMissionsFolder(const App& app);

// The frame's recent-file items: item 0 is the separator, items 1 to 4 the entries.
QString RecentFileMenuName(int index);
// Shows each entry as its item's caption, hides the items of empty entries and shows the
// separator when the first entry is set.
void RefreshRecentMenu(App& app);

}  // namespace plotar
