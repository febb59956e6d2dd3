/*
 * Loads the game's four effects through the sound port and keeps their handles in app.vars, where
 * 0 marks a wave that did not load. Playing and setting the volume both skip such a handle, so a
 * missing file costs only its own sound. The volume is set after loading, because it is applied to
 * the handles that exist at that moment.
 */
#include "state/sound.h"

#include "state/gamepath.h"
#include "state/numbers.h"
#include "state/status.h"

#include <QFileInfo>

namespace plotar {

void PlaySoundFx(App& app, int handle)
{
    if (!app.vars.gSoundOn || handle == 0)
        return;
    app.ports.sound->play(handle);
}

int VolumeForPercent(int percentage)
{
    // 90 percent gives 4500 - 5000 = -500, 0 gives -5000 and 100 gives 0. The percentage is not
    // limited here.
    return SaturatingCast<int>(RoundHalfEven(double(percentage) / 100.0 * 5000.0 - 5000.0));
}

double PercentForVolume(int volume)
{
    return 100.0 - double(volume) / -5000.0 * 100.0;
}

void SetSoundVolume(App& app, int& percentage)
{
    // The caller's variable changes its meaning: 90 goes in and -500 comes out. Passing it in
    // again would convert -500 as if it were a percentage.
    const int v = VolumeForPercent(percentage);
    percentage = v;
    app.vars.gSoundVolume = v;
    auto& s = app.vars;
    for (int handle : {s.gSndCheckbox, s.gSndClick, s.gSndFlak, s.gSndWheelHit})
        if (handle != 0)
            app.ports.sound->setVolume(handle, v);
}

int GetSoundVolume(const App& app, int handle)
{
    return handle != 0 ? app.ports.sound->volume(handle) : app.vars.gSoundVolume;
}

int LoadGameSound(App& app, const QString& fileName)
{
    const QString path = FindPathNoCase(app.vars.gCFSFolder, QStringLiteral("sound/") + fileName);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return 0;
    return app.ports.sound->load(info.absoluteFilePath());
}

void LoadSoundEffects(App& app, QStringList* warnings)
{
    auto& s = app.vars;
    // The handles are references, so the loop below assigns straight to the gSnd variables.
    const struct {
        std::int32_t& handle;
        const char* file;
    } effects[] = {{s.gSndCheckbox, "Checkbox.wav"},
                   {s.gSndClick, "Click.wav"},
                   {s.gSndFlak, "xflak.wav"},
                   {s.gSndWheelHit, "whlhit2.wav"}};
    QStringList missing;
    for (const auto& e : effects) {
        e.handle = LoadGameSound(app, QLatin1String(e.file));
        if (e.handle == 0)
            missing << QLatin1String(e.file);
    }
    int volume = 90;
    SetSoundVolume(app, volume);
    if (missing.isEmpty())
        return;
    const QString warning =
        QStringLiteral("Sound effects missing or unreadable in the game's sound folder, they stay silent: ")
        + missing.join(QStringLiteral(", "));
    if (warnings)
        *warnings << warning;
    else
        ShowStatus(app, warning, kRed);
}

}  // namespace plotar
