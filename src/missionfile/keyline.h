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

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plotar {

// Keys are plain ASCII: letters fold to lower case, and every other character of a Windows-1252
// text folds to a byte no key holds.
constexpr char FoldKeyChar(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char(c - u'A' + 'a');
    return c < 0x80 ? char(c) : '\x80';
}

class KeyLine {
public:
    explicit KeyLine(QStringView text);
    KeyLine(const KeyLine&) = delete;
    KeyLine& operator=(const KeyLine&) = delete;

    QStringView line;
    QStringView keyPart;
    QStringView value;
    int equalsColumn = 0;  // the 1-based column of the first "=", 0 when there is none

    // Whether the key part holds the key, letters compared without regard to case.
    bool has(QLatin1String key) const { return indexOf(key) >= 0; }
    // Where the key part holds the key first, or -1.
    qsizetype indexOf(QLatin1String key) const;
    // The key "id" of the unit and formation sections: it counts only with its "=" in the 4th
    // column or before, so "type_id=" and "waypoint_path_id=" are other keys.
    bool isIdLine() const { return equalsColumn >= 1 && equalsColumn <= 4 && has(QLatin1String("id")); }

    // The key part folded as FoldKeyChar does, character for character.
    std::string_view folded() const { return folded_; }

private:
    char small_[48];
    std::string large_;
    std::string_view folded_;
};

// The keys of one section reader in the order they are tried: a line is the first key its key
// part holds. The table is made at compile time; a line is matched in one pass over its key part,
// trying at each character only the keys that begin with it.
class KeyTable {
public:
    struct Key {
        QLatin1String text;
        bool withEquals = false;  // the key holds its "=" ("map=" is not map_1=)
    };
    static constexpr std::size_t kMostKeys = 16;
    static constexpr std::size_t kLongestKey = 32;

    // alsoWritten: other keys that the writer puts in the table's sections, which the table does
    // not read. Their lines' answers are worked out here too, so that those lines are matched as
    // quickly as the table's own.
    constexpr KeyTable(std::initializer_list<Key> keys, std::initializer_list<QLatin1String> alsoWritten = {})
    {
        if (keys.size() > kMostKeys)
            throw std::length_error("too many keys");
        for (const Key& k : keys) {
            const std::size_t n = std::size_t(k.text.size()) + (k.withEquals ? 1 : 0);
            if (n == 0 || n > kLongestKey)
                throw std::length_error("key too long");
            auto& text = keys_[count_];
            Fold(k.text, text.data());
            if (k.withEquals)
                text[n - 1] = '=';
            sizes_[count_] = std::uint8_t(n);
            byFirst_[static_cast<unsigned char>(text[0]) & 0x7f] |= std::uint16_t(1u << count_);
            ++count_;
        }
        for (std::size_t c = 0; c < inert_.size(); ++c)
            inert_[c] = true;
        for (std::size_t j = 0; j < count_; ++j)
            for (std::size_t i = 0; i < sizes_[j]; ++i)
                inert_[static_cast<unsigned char>(keys_[j][i]) & 0x7f] = false;
        // Most key parts are a key followed by characters no key holds (its "=", a number, the
        // quotes of [strings]): their answers are known before any file is read.
        for (std::size_t j = 0; j < count_; ++j) {
            innerAnswers_[j] = std::int8_t(search(keys_[j].data(), sizes_[j]));
            std::array<char, kLongestKey + 1> part{};
            std::size_t n = sizes_[j];
            for (std::size_t i = 0; i < n; ++i)
                part[i] = keys_[j][i];
            if (part[n - 1] != '=')
                part[n++] = '=';
            plainSizes_[j] = std::uint8_t(n);
            plainAnswers_[j] = std::int8_t(search(part.data(), n));
            plain_[j] = part;
            plainBySize_[n] |= std::uint16_t(1u << j);
        }
        if (alsoWritten.size() > kMostKeys)
            throw std::length_error("too many keys");
        for (const QLatin1String& other : alsoWritten) {
            const std::size_t n = std::size_t(other.size()) + 1;
            if (n == 1 || n > kLongestKey + 1)
                throw std::length_error("key too long");
            auto& part = others_[otherCount_];
            Fold(other, part.data());
            part[n - 1] = '=';
            otherAnswers_[otherCount_] = std::int8_t(search(part.data(), n));
            othersByFirst_[static_cast<unsigned char>(part[0]) & 0x7f] |= std::uint16_t(1u << otherCount_);
            othersBySize_[n] |= std::uint16_t(1u << otherCount_);
            ++otherCount_;
        }
    }

    // The index of the first key the line holds, or -1.
    int match(const KeyLine& line) const;

private:
    static constexpr void Fold(QLatin1String key, char* out)
    {
        for (std::size_t i = 0; i < std::size_t(key.size()); ++i)
            out[i] = FoldKeyChar(char16_t(static_cast<unsigned char>(key.data()[i])));
    }
    static constexpr bool same(const char* a, const char* b, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    // The first key the folded text holds, in one pass over it; best, when not -1, is a key the
    // text is known to hold, so that only the keys before it are looked for.
    constexpr int search(const char* part, std::size_t n, int best = -1) const
    {
        for (std::size_t i = 0; i < n && best != 0; ++i) {
            const auto c = static_cast<unsigned char>(part[i]);
            if (c >= 0x80)
                continue;
            // Only a key before the one found so far can still win.
            unsigned candidates = byFirst_[c];
            if (best > 0)
                candidates &= (1u << best) - 1;
            for (; candidates != 0; candidates &= candidates - 1) {
                const int j = std::countr_zero(candidates);
                const std::size_t size = sizes_[std::size_t(j)];
                if (size <= n - i && same(part + i, keys_[std::size_t(j)].data(), size)) {
                    best = j;
                    break;
                }
            }
        }
        return best;
    }

    std::array<std::array<char, kLongestKey>, kMostKeys> keys_{};
    std::array<std::uint8_t, kMostKeys> sizes_{};
    std::array<std::uint16_t, 128> byFirst_{};  // for each character, the keys that begin with it
    std::array<std::uint8_t, kMostKeys> plainSizes_{};  // each key with its "="
    std::array<std::int8_t, kMostKeys> plainAnswers_{};
    std::array<std::array<char, kLongestKey + 1>, kMostKeys> plain_{};
    std::array<std::uint16_t, kLongestKey + 2> plainBySize_{};  // for each size, the keys that size with their "="
    std::array<std::int8_t, kMostKeys> innerAnswers_{};  // the key alone
    std::array<bool, 128> inert_{};  // characters that no key holds
    std::size_t count_ = 0;
    // The other keys written in the sections, each with its "=", and what the table finds in them.
    std::array<std::array<char, kLongestKey + 1>, kMostKeys> others_{};
    std::array<std::int8_t, kMostKeys> otherAnswers_{};
    std::array<std::uint16_t, 128> othersByFirst_{};
    std::array<std::uint16_t, kLongestKey + 2> othersBySize_{};
    std::size_t otherCount_ = 0;
};

// Where the character first stands in the text from the position given, or -1. The values of a
// line are short, and a plain loop finds a comma in them sooner than the general string search.
inline qsizetype IndexOfChar(QStringView text, char16_t c, qsizetype from = 0)
{
    const std::u16string_view view(text.utf16(), std::size_t(text.size()));
    const std::size_t at = from < 0 || from >= text.size() ? std::u16string_view::npos : view.find(c, std::size_t(from));
    return at == std::u16string_view::npos ? -1 : qsizetype(at);
}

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
