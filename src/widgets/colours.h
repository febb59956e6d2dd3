#pragma once
// Colours of the controls model on screen: 0x00BBGGRR values, and the system colours (high bit
// set) taken from the widget's own palette.

#include "controls/controls.h"

#include <QColor>
#include <QPalette>

namespace plotar {

QColor ToQColor(OleColour colour, const QPalette& palette);
// The palette role a system colour stands for; nothing for a plain colour or an unknown index.
std::optional<QPalette::ColorRole> SystemColourRole(OleColour colour);
inline bool IsSystemColour(OleColour colour) { return (colour & 0x80000000u) != 0; }

}  // namespace plotar
