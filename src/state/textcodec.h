#pragma once
// Mission files and their text copies are Windows-1252 text; inside the program texts are
// QString. These two functions are the only way between them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace plotar {

// Every byte becomes its character; the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters U+0081 to U+009D of the same number, so that
// every byte of a text survives a load and a save.
QString DecodeWindows1252(QByteArrayView bytes);

// Every character of the code page, those five included, becomes its byte; any other character
// (U+FFFD, and a character outside the basic plane as a whole) is written as "?".
QByteArray EncodeWindows1252(QStringView text);

}  // namespace plotar
