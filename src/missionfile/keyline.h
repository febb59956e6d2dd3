#pragma once
// One line of a mission-file section as the readers take it: the key part (the text up to and
// including the first "=", the whole line when there is none) and the value (the text after that
// "=", the whole line when there is none). A key is looked for only in the key part, without
// regard to case, so text inside a value never poses as a key.
//
// Numbers in values are read leniently (blanks skipped, reading stops at the first character that
// cannot continue the number), then rounded to a whole number, halves to the even one, and must
// fit the field they go into. A value that holds characters but no number at all is refused
// rather than read as 0.

#include <QLatin1String>
#include <QStringView>

#include <cstdint>

namespace plotar {

struct KeyLine {
    QStringView line;
    QStringView keyPart;
    QStringView value;
    int equalsColumn = 0;  // the 1-based column of the first "=", 0 when there is none

    bool has(QLatin1String key) const { return keyPart.contains(key, Qt::CaseInsensitive); }
    // The key "id" of the unit and formation sections: it counts only with its "=" in the 4th
    // column or before, so "type_id=" and "waypoint_path_id=" are other keys.
    bool isIdLine() const { return equalsColumn >= 1 && equalsColumn <= 4 && has(QLatin1String("id")); }
};

KeyLine SplitKeyLine(QStringView line);

// Whether the text holds a number where the lenient reading starts (after blanks, an optional
// sign, then a digit or a point and a digit).
bool HoldsNumber(QStringView text);

// The lenient reading of a value that is to hold a number: a blank text is 0; a text with
// characters but no number is a type mismatch.
double ReadValueNumber(QStringView text);

// The value read as a number and rounded to a whole one (halves to even), within the field's
// range; out of range is an overflow.
std::uint8_t ReadByteValue(QStringView text);
std::int16_t ReadShortValue(QStringView text);
std::int32_t ReadLongValue(QStringView text);

// A value converted as a whole to a 16-bit number: blanks around it, a sign, digits with at most
// one point and an exponent; anything else in it is a type mismatch.
std::int16_t ConvertWholeShort(QStringView text);

[[noreturn]] void ThrowTypeMismatch();

}  // namespace plotar
