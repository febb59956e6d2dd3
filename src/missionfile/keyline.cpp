#include "missionfile/keyline.h"

#include "missionfile/fileerror.h"
#include "state/numbers.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace plotar {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

template <typename Int>
Int RoundedIn(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
        ThrowOverflow();
    return Int(r);
}

}  // namespace

namespace {

char Fold(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char(c - u'A' + 'a');
    return c < 0x80 ? char(c) : '\x80';
}

}  // namespace

KeyLine::KeyLine(QStringView text) : line(text)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
        keyPart = line;
        value = line;
    } else {
        keyPart = line.left(eq + 1);
        value = line.mid(eq + 1);
        equalsColumn = int(std::min<qsizetype>(eq + 1, std::numeric_limits<int>::max()));
    }
    const std::size_t n = std::size_t(keyPart.size());
    char* out = small_;
    qsizetype* at = smallPositions_;
    if (n > sizeof small_) {
        large_.resize(n);
        positions_.resize(n);
        out = large_.data();
        at = positions_.data();
    }
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = keyPart[qsizetype(i)].unicode();
        if (c >= u'0' && c <= u'9') {
            if (m > 0 && out[m - 1] == '#')
                continue;
            out[m] = '#';
        } else {
            out[m] = Fold(c);
        }
        at[m++] = qsizetype(i);
    }
    folded_ = std::string_view(out, m);
}

qsizetype KeyLine::indexOf(QLatin1String key) const
{
    const std::size_t n = std::size_t(key.size());
    if (n == 0)
        return 0;
    if (n > folded_.size())
        return -1;
    const qsizetype* at = folded_.data() == small_ ? smallPositions_ : positions_.data();
    const char* k = key.data();
    const char first = Fold(char16_t(static_cast<unsigned char>(k[0])));
    const char* text = folded_.data();
    const std::size_t last = folded_.size() - n;
    for (std::size_t i = 0; i <= last; ++i) {
        if (text[i] != first)
            continue;
        std::size_t j = 1;
        while (j < n && text[i + j] == Fold(char16_t(static_cast<unsigned char>(k[j]))))
            ++j;
        if (j == n)
            return at[i];
    }
    return -1;
}

KeyTable::KeyTable(std::initializer_list<Key> keys)
{
    for (const Key& k : keys) {
        std::string folded;
        for (char c : std::string_view(k.text.data(), std::size_t(k.text.size())))
            folded += Fold(char16_t(static_cast<unsigned char>(c)));
        if (k.withEquals)
            folded += '=';
        keys_.push_back(folded);
    }
    for (const std::string& key : keys_) {
        const bool ends = !key.empty() && key.back() == '=';
        for (const std::string& part : {ends ? key : key + '=', key, '"' + key + "\"="})
            remember(part, search(part));
    }
}

void KeyTable::remember(std::string part, int answer) const
{
    // Key parts run to about 30 characters; a few answers of each length are plenty.
    constexpr std::size_t kLongest = 64;
    constexpr std::size_t kPerLength = 12;
    const std::size_t n = part.size();
    if (n >= kLongest)
        return;
    if (known_.size() <= n)
        known_.resize(kLongest);
    if (known_[n].size() < kPerLength)
        known_[n].push_back({std::move(part), answer});
}

int KeyTable::search(std::string_view part) const
{
    for (std::size_t j = 0; j < keys_.size(); ++j)
        if (part.find(keys_[j]) != std::string_view::npos)
            return int(j);
    return -1;
}

int KeyTable::match(const KeyLine& line) const
{
    // A file holds few distinct key parts, so most are answered from what was seen before.
    const std::string_view part = line.folded();
    if (part.size() < known_.size())
        for (const Known& k : known_[part.size()])
            if (std::memcmp(k.part.data(), part.data(), part.size()) == 0)
                return k.answer;
    const int answer = search(part);
    remember(std::string(part), answer);
    return answer;
}

bool HoldsNumber(QStringView text)
{
    // Blanks are skipped wherever they stand, as the lenient reading skips them.
    qsizetype i = 0;
    auto skip = [&] {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
    };
    skip();
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
        skip();
    }
    if (i < text.size() && IsDigit(text[i]))
        return true;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        skip();
        return i < text.size() && IsDigit(text[i]);
    }
    return false;
}

double ReadValueNumber(QStringView text)
{
    // Plain whole numbers, nearly every value of a file, without the general reading.
    if (!text.isEmpty() && text.size() <= 9) {
        qsizetype i = text[0] == u'-' ? 1 : 0;
        qint64 n = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            n = n * 10 + (text[i].unicode() - u'0');
        if (i == text.size() && i > (text[0] == u'-' ? 1 : 0))
            return double(text[0] == u'-' ? -n : n);
    }
    // A text without a number, such as "high", reads as 0, as the game's own files are read.
    return ReadNumber(text);
}

std::uint8_t ReadByteValue(QStringView text)
{
    return RoundedIn<std::uint8_t>(ReadValueNumber(text));
}

std::int16_t ReadShortValue(QStringView text)
{
    return RoundedIn<std::int16_t>(ReadValueNumber(text));
}

std::int32_t ReadLongValue(QStringView text)
{
    return RoundedIn<std::int32_t>(ReadValueNumber(text));
}

std::int16_t ConvertWholeShort(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            digits = true;
        } else if (t[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits && i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        bool exponentDigits = false;
        while (i < t.size() && IsDigit(t[i])) {
            exponentDigits = true;
            ++i;
        }
        if (!exponentDigits)
            ThrowTypeMismatch();
    }
    if (!digits || i != t.size())
        ThrowTypeMismatch();
    return RoundedIn<std::int16_t>(ReadNumber(t));
}

void ThrowTypeMismatch()
{
    throw MissionFileError(QStringLiteral("Type mismatch"), kErrTypeMismatch);
}

}  // namespace plotar
