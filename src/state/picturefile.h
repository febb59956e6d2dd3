#pragma once

#include "state/numbers.h"

#include <QSizeF>
#include <QString>

#include <cmath>
#include <optional>

namespace plotar {

inline constexpr double kTwipsPerPixel = 15;
// A length in twips as whole pixels, for placing widgets by the design's twips; stored positions
// far out of range stop at the integer limits.
inline int TwipsToPixels(double twips)
{
    return SaturatingCast<int>(std::round(twips / kTwipsPerPixel));
}

// The size in twips of a BMP or PNG picture file, read from its header as Qt reads it; nothing
// when the file is missing or not a picture of those kinds.
std::optional<QSizeF> ReadPictureSize(const QString& path);

}  // namespace plotar
