/*
 * Checks how the sound effects are found, loaded, played and set in volume, using a recording
 * player in place of a real one. Loading fills one handle variable for each effect, and a handle
 * of 0 means that the effect did not load; playing and volume changes pass over such effects. The
 * fixture points the application at a temporary game folder, and the tests then compare the
 * recorder's calls and the status lines.
 */
#include "state/sound.h"

#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plotar {
namespace {

using test::RecordingSound;
using test::TestApp;

// A game folder whose sound folder and wave names differ in case from the names asked for.
class SoundTest : public ::testing::Test {
protected:
    // The game folder ends in a slash, as a load of the settings leaves it. The recorder is put in
    // place here, before a test loads or plays anything.
    void SetUp() override
    {
        ASSERT_TRUE(game.isValid());
        QDir(game.path()).mkpath(QStringLiteral("Sound"));
        t.app.vars.gCFSFolder = game.path() + QLatin1Char('/');
        t.app.ports.sound = sound;
    }
    // The content is just a stub. Whether a wave counts as unreadable is decided by its path in
    // the recorder's list.
    void addWave(const QString& name)
    {
        QFile f(game.filePath(QStringLiteral("Sound/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF....WAVE");
    }
    // Uses the spelling on disk, which is what the player must be given even when the effect was
    // asked for in another case.
    QString wavePath(const QString& name) const { return QDir(game.filePath(QStringLiteral("Sound"))).filePath(name); }

    QTemporaryDir game;
    TestApp t;
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
};

// The argument goes in as a percentage and comes out as a volume of (percent - 100) * 50, so 45
// becomes -55 * 50 = -2750. The handles run from 4 down to 1 so that the expected order follows
// the effects and not the handle numbers.
TEST_F(SoundTest, VolumeIsSetOnEveryEffectInOrderAndLeftInTheCallersVariable)
{
    auto& v = t.app.vars;
    v.gSndCheckbox = 4;
    v.gSndClick = 3;
    v.gSndFlak = 2;
    v.gSndWheelHit = 1;
    const struct {
        int percent;
        int volume;
    } cases[] = {{90, -500}, {100, 0}, {0, -5000}, {10, -4500}, {45, -2750}, {7, -4650}};
    for (const auto& c : cases) {
        sound->calls.clear();
        int p = c.percent;
        SetSoundVolume(t.app, p);
        EXPECT_EQ(p, c.volume) << c.percent;
        const QString n = QString::number(c.volume);
        EXPECT_EQ(sound->calls, QStringList({QStringLiteral("volume:4=") + n, QStringLiteral("volume:3=") + n,
                                             QStringLiteral("volume:2=") + n, QStringLiteral("volume:1=") + n}))
            << c.percent;
        EXPECT_EQ(GetSoundVolume(t.app, v.gSndCheckbox), c.volume);
    }
}

TEST_F(SoundTest, PlayMakesNoCallWhileSoundIsOffOrTheWaveDidNotLoad)
{
    t.app.vars.gSoundOn = false;
    PlaySoundFx(t.app, 2);
    EXPECT_TRUE(sound->calls.isEmpty());

    t.app.vars.gSoundOn = true;
    PlaySoundFx(t.app, 0);
    EXPECT_TRUE(sound->calls.isEmpty());
    PlaySoundFx(t.app, 2);
    EXPECT_EQ(sound->calls, QStringList{QStringLiteral("play:2")});
}

// All four waves load in a fixed order and get handles 1 to 4 from the recorder. The starting
// volume follows from ninety percent: (90 - 100) * 50 = -500. With nothing missing, no status line
// is written.
TEST_F(SoundTest, EffectsAreFoundWithoutRegardToCaseAndStartAtNinetyPercent)
{
    for (const char* name : {"CHECKBOX.WAV", "click.wav", "XFlak.wav", "whlhit2.wav"})
        addWave(QLatin1String(name));
    LoadSoundEffects(t.app);

    const auto& v = t.app.vars;
    EXPECT_EQ(sound->loaded, QStringList({wavePath(QStringLiteral("CHECKBOX.WAV")), wavePath(QStringLiteral("click.wav")),
                                          wavePath(QStringLiteral("XFlak.wav")), wavePath(QStringLiteral("whlhit2.wav"))}));
    EXPECT_EQ(v.gSndCheckbox, 1);
    EXPECT_EQ(v.gSndClick, 2);
    EXPECT_EQ(v.gSndFlak, 3);
    EXPECT_EQ(v.gSndWheelHit, 4);
    for (int h = 1; h <= 4; ++h)
        EXPECT_EQ(sound->volume(h), -500);
    EXPECT_TRUE(t.status->lines.empty());
}

// A missing file and one the player rejects end the same way, with handle 0, and share a single
// red line that names all three.
TEST_F(SoundTest, MissingOrUnreadableWavesStaySilentWithOneWarningAndNoDialog)
{
    addWave(QStringLiteral("Checkbox.wav"));
    addWave(QStringLiteral("xflak.wav"));  // present, but the player cannot read it
    sound->unreadable << wavePath(QStringLiteral("xflak.wav"));
    LoadSoundEffects(t.app);

    auto& v = t.app.vars;
    EXPECT_EQ(v.gSndCheckbox, 1);
    EXPECT_EQ(v.gSndClick, 0);
    EXPECT_EQ(v.gSndFlak, 0);
    EXPECT_EQ(v.gSndWheelHit, 0);
    ASSERT_EQ(t.status->lines.size(), 1u);
    EXPECT_EQ(t.status->last().colour, kRed);
    for (const char* name : {"Click.wav", "xflak.wav", "whlhit2.wav"})
        EXPECT_TRUE(t.status->last().text.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(t.status->last().text.contains(QStringLiteral("Checkbox.wav")));

    // Clicks and volume steps go on quietly: no message box, no call for the silent effects, and
    // the volume still reads back for stepping.
    v.gSoundOn = true;
    sound->calls.clear();
    for (int i = 0; i < 3; ++i) {
        PlaySoundFx(t.app, v.gSndClick);
        PlaySoundFx(t.app, v.gSndWheelHit);
    }
    // Fifty percent gives (50 - 100) * 50 = -2500. Only handle 1 receives it, yet asking with
    // handle 0 must return it too, or stepping the volume would break when an effect is silent.
    int p = 50;
    SetSoundVolume(t.app, p);
    EXPECT_EQ(sound->calls, QStringList{QStringLiteral("volume:1=-2500")});
    EXPECT_EQ(GetSoundVolume(t.app, v.gSndClick), -2500);
    EXPECT_TRUE(t.messages->asked.empty());
}

// Without a sound folder the player is not called at all, there is still just one warning, and
// loading a single sound reports failure as 0.
TEST_F(SoundTest, AGameFolderWithoutASoundFolderLoadsNothing)
{
    t.app.vars.gCFSFolder = game.filePath(QStringLiteral("nowhere")) + QLatin1Char('/');
    LoadSoundEffects(t.app);
    EXPECT_TRUE(sound->loaded.isEmpty());
    EXPECT_EQ(t.app.vars.gSndCheckbox, 0);
    EXPECT_EQ(t.status->lines.size(), 1u);
    EXPECT_EQ(LoadGameSound(t.app, QStringLiteral("amb9.wav")), 0);
}

}  // namespace
}  // namespace plotar
