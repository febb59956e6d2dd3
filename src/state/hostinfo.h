#pragma once
// The program's facts about the installation: where the host game lives and who the user is.
// On Windows both come from the registry; elsewhere the game folder comes from PLOTAR_GAME_DIR
// or from the game's entry in a Wine prefix, and the user name is the account's full name.

#include "state/ports.h"

namespace plotar {

// When set, the host game's folder, whatever a registry says.
inline constexpr char kGameDirVariable[] = "PLOTAR_GAME_DIR";

class SystemHost : public HostInfo {
public:
    QString gameInstallFolder() const override;
    QString registeredUserName() const override;
};

// A text value of a key in a Wine registry file (system.reg, user.reg), names compared without
// regard to case; empty when the file, the key or the value is missing or not a text.
QString ReadWineRegistryValue(const QString& regFile, const QString& key, const QString& valueName);

// The folder of a Windows path ("C:\Games\CFS") inside a Wine prefix, its parts matched
// without regard to case; empty when the drive is not mapped.
QString WinePathToLocal(const QString& prefix, const QString& windowsPath);

// The game's install folder as a Wine prefix records it, or empty.
QString WineGameFolder(const QString& prefix);

}  // namespace plotar
