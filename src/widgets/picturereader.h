#pragma once

#include <QImage>
#include <QString>

namespace plotar {

// Decodes a picture file as Qt's image readers do, pixel for pixel. Plain 24-bit bitmaps, the
// kind every picture of the program is, are converted here in one pass instead of through the
// general bitmap reader, which costs several times as long; anything else goes to Qt's readers.
// A null image when the file cannot be read.
QImage ReadPicture(const QString& path);

}  // namespace plotar
