#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

namespace plotar {

inline constexpr double kTwipsPerPixel = 15;

// The size in twips of a BMP or PNG picture file, read from its header as Qt reads it; nothing
// when the file is missing or not a picture of those kinds.
std::optional<QSizeF> ReadPictureSize(const QString& path);

}  // namespace plotar
