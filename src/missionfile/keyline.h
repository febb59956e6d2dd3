#pragma once
// One line of a mission-file section as the readers take it: the key part (the text up to and
// including the first "=", the whole line when there is none) and the value (the text after that
// "=", the whole line when there is none). A key is looked for only in the key part, without
// regard to case, so text inside a value never poses as a key.
//
// Numbers in values are read leniently (blanks skipped, reading stops at the first character that
// cannot continue the number), then rounded to a whole number, halves to the even one, and must
// fit the field they go into. A value without a number reads as 0; only the few values that are
// converted as a whole (ConvertWholeShort) refuse a text that is not a number.

#include <QLatin1String>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <vector>
#include <string>
#include <string_view>

namespace plotar {

class KeyLine {
public:
    explicit KeyLine(QStringView text);
    KeyLine(const KeyLine&) = delete;
    KeyLine& operator=(const KeyLine&) = delete;

    QStringView line;
    QStringView keyPart;
    QStringView value;
    int equalsColumn = 0;  // the 1-based column of the first "=", 0 when there is none

    // Whether the key part holds the key, letters compared without regard to case. Keys are
    // plain ASCII, which no other character of a Windows-1252 text folds to.
    bool has(QLatin1String key) const { return indexOf(key) >= 0; }
    // Where the key part holds the key (which holds no digit) first, or -1.
    qsizetype indexOf(QLatin1String key) const;
    // The key "id" of the unit and formation sections: it counts only with its "=" in the 4th
    // column or before, so "type_id=" and "waypoint_path_id=" are other keys.
    bool isIdLine() const { return equalsColumn >= 1 && equalsColumn <= 4 && has(QLatin1String("id")); }

    // The key part in lower-case ASCII, every other character as a byte no key holds, and each
    // run of digits as one "#": no key holds a digit, so a key is found in this form exactly
    // where it is in the key part, and "waypoint.3=" and "waypoint.12=" read alike.
    std::string_view folded() const { return folded_; }

private:
    char small_[48];
    std::string large_;
    std::string_view folded_;
    std::vector<qsizetype> positions_;  // where each folded character stands in the key part
    qsizetype smallPositions_[48];
};

// The keys of one section reader in the order they are tried: a line is the first key its key
// part holds. A key part that is just a key and its "=" (or the key between double quotes, as in
// [strings]) is told at once; any other is searched key by key.
class KeyTable {
public:
    struct Key {
        QLatin1String text;
        bool withEquals = false;  // the key holds its "=" ("map=" is not map_1=)
    };
    KeyTable(std::initializer_list<Key> keys);

    // The index of the first key the line holds, or -1.
    int match(const KeyLine& line) const;

private:
    int search(std::string_view part) const;

    void remember(std::string part, int answer) const;

    std::vector<std::string> keys_;
    // The answers for key parts seen before, by their length: those that are just a key (with its
    // "=" or between quotes) from the start, others as they come, a few of each length.
    struct Known {
        std::string part;
        int answer;
    };
    mutable std::vector<std::vector<Known>> known_;
};

// Whether the text holds a number where the lenient reading starts (after blanks, an optional
// sign, then a digit or a point and a digit).
bool HoldsNumber(QStringView text);

// The lenient reading of a value that is to hold a number: a text without a number is 0.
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
