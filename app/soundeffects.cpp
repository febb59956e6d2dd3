// The sound player, kept out of the program itself: Qt's multimedia libraries take a noticeable
// part of start-up to load, and the effects are only needed once one is first played. The program
// loads this module then and drives the player through its properties.

#include <QSoundEffect>

extern "C" Q_DECL_EXPORT QObject* plotar_new_sound_effect()
{
    return new QSoundEffect;
}
