#pragma once
// The game's sound effects, played through the sound port by handle. Volumes are on the port's
// scale: -5000 is silent, 0 is full volume.

#include "state/app.h"

namespace plotar {

// Plays a loaded effect while sound is on; a handle of 0 (a wave that did not load) stays silent.
void PlaySoundFx(App& app, int handle);
// Turns a percentage into the port's volume, leaves that volume in the caller's variable and sets
// it on the four effects.
void SetSoundVolume(App& app, int& percentage);
// The volume the port reports for a handle; for a handle of 0 the volume last set on the effects.
int GetSoundVolume(const App& app, int handle);

// Loads a wave of the game's sound folder (found without regard to case) into a new handle; 0
// when the file is missing or the port cannot read it.
int LoadGameSound(App& app, const QString& fileName);
// Loads the four effects at 90 percent. Waves that cannot be loaded stay silent; one warning on
// the status line names them, or is added to `warnings` when the caller shows it with others.
void LoadSoundEffects(App& app, QStringList* warnings = nullptr);

// The volume for a percentage: p / 100 * 5000 - 5000, halves rounded to even.
int VolumeForPercent(int percentage);
// The percentage of a volume, the inverse of VolumeForPercent before its rounding.
double PercentForVolume(int volume);

}  // namespace plotar
