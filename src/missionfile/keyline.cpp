#include "missionfile/keyline.h"

#include "missionfile/fileerror.h"
#include "state/numbers.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plotar {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

template <typename Int>
Int RoundedIn(double value)
{
    // Nearly every value is whole already.
    const double r = std::trunc(value) == value ? value : RoundHalfEven(value);
    if (!(r >= double(std::numeric_limits<Int>::min()) && r <= double(std::numeric_limits<Int>::max())))
        ThrowOverflow();
    return Int(r);
}

}  // namespace

KeyLine::KeyLine(QStringView text) : line(text)
{
    // The key part is folded as the "=" that ends it is looked for; key parts are short.
    const char16_t* in = line.utf16();
    const qsizetype size = line.size();
    qsizetype eq = -1;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time, as FoldKeyChar folds them: letters to lower case, anything past
    // ASCII to 0x80. Characters after the "=" are folded too and then not looked at.
    const __m128i equalsSign = _mm_set1_epi16('=');
    for (; i + 8 <= size && i + 8 <= qsizetype(sizeof small_); i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Signed comparisons: characters from 0x8000 up compare as negative.
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(c, _mm_set1_epi16('A' - 1)),
                                            _mm_cmplt_epi16(c, _mm_set1_epi16('Z' + 1)));
        const __m128i beyond = _mm_or_si128(_mm_cmpgt_epi16(c, _mm_set1_epi16(0x7f)),
                                            _mm_cmplt_epi16(c, _mm_setzero_si128()));
        const __m128i lowered = _mm_add_epi16(c, _mm_and_si128(upper, _mm_set1_epi16(0x20)));
        const __m128i folded = _mm_or_si128(_mm_andnot_si128(beyond, lowered),
                                            _mm_and_si128(beyond, _mm_set1_epi16(0x80)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(small_ + i), _mm_packus_epi16(folded, folded));
        const unsigned equals = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(c, equalsSign)));
        if (equals != 0) {
            eq = i + std::countr_zero(equals) / 2;
            break;
        }
    }
#endif
    for (; eq < 0 && i < size && i < qsizetype(sizeof small_); ++i) {
        if (in[i] == u'=') {
            eq = i;
            break;
        }
        small_[i] = FoldKeyChar(in[i]);
    }
    char* out = small_;
    if (eq < 0 && i < size) {
        eq = line.indexOf(u'=', i);
        large_.resize(std::size_t(eq < 0 ? size : eq + 1));
        out = large_.data();
        for (std::size_t j = 0; j < large_.size(); ++j)
            out[j] = FoldKeyChar(in[j]);
    } else if (eq >= 0) {
        small_[eq] = '=';
    }
    if (eq < 0) {
        keyPart = line;
        value = line;
    } else {
        keyPart = line.left(eq + 1);
        value = line.mid(eq + 1);
        equalsColumn = int(std::min<qsizetype>(eq + 1, std::numeric_limits<int>::max()));
    }
    folded_ = std::string_view(out, std::size_t(keyPart.size()));
}

qsizetype KeyLine::indexOf(QLatin1String key) const
{
    // Asked of nearly every line (isIdLine): keys are short and are folded on the stack.
    char small[32];
    std::string large;
    const std::size_t n = std::size_t(key.size());
    char* folded = small;
    if (n > sizeof small) {
        large.resize(n);
        folded = large.data();
    }
    for (std::size_t i = 0; i < n; ++i)
        folded[i] = FoldKeyChar(char16_t(static_cast<unsigned char>(key.data()[i])));
    const std::size_t at = folded_.find(std::string_view(folded, n));
    return at == std::string_view::npos ? -1 : qsizetype(at);
}

namespace {

// Byte texts of the same size compared eight bytes at a time; the last word may overlap the one
// before it.
bool SameBytes(const char* a, const char* b, std::size_t n)
{
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (word(a + i) != word(b + i))
            return false;
    return word(a + n - 8) == word(b + n - 8);
}

}  // namespace

int KeyTable::match(const KeyLine& line) const
{
    const std::string_view part = line.folded();
    const std::size_t n = part.size();
    // Most key parts are a key and its "=" and nothing else, whose answer is known already.
    if (n != 0 && n < plainBySize_.size() && part.back() == '=' && static_cast<unsigned char>(part[0]) < 0x80) {
        const auto first = static_cast<unsigned char>(part[0]);
        for (unsigned candidates = byFirst_[first] & plainBySize_[n]; candidates != 0; candidates &= candidates - 1) {
            const std::size_t j = std::size_t(std::countr_zero(candidates));
            if (SameBytes(part.data(), plain_[j].data(), n))
                return plainAnswers_[j];
        }
        for (unsigned candidates = othersByFirst_[first] & othersBySize_[n]; candidates != 0;
             candidates &= candidates - 1) {
            const std::size_t j = std::size_t(std::countr_zero(candidates));
            if (SameBytes(part.data(), others_[j].data(), n))
                return otherAnswers_[j];
        }
    }
    auto inert = [&](std::size_t from) {
        for (std::size_t i = from; i < n; ++i) {
            const auto c = static_cast<unsigned char>(part[i]);
            if (c < 0x80 && !inert_[c])
                return false;
        }
        return true;
    };
    // A key part that begins with a key, after an opening character no key holds, and goes on
    // with characters no key holds holds no other key than the one begun with would. Otherwise
    // the key it begins with is one it holds: only the keys before that one are looked for.
    int held = -1;
    for (std::size_t start = 0; start < 2 && start < n; ++start) {
        const auto c = static_cast<unsigned char>(part[start]);
        if (c >= 0x80)
            break;
        for (unsigned candidates = byFirst_[c]; candidates != 0; candidates &= candidates - 1) {
            const std::size_t j = std::size_t(std::countr_zero(candidates));
            const std::size_t size = sizes_[j];
            if (size > n - start || !same(part.data() + start, keys_[j].data(), size))
                continue;
            if (inert(start + size))
                return innerAnswers_[j];
            if (start == 0 && plainSizes_[j] == n && part.back() == '=')
                return plainAnswers_[j];
            if (held < 0 || int(j) < held)
                held = int(j);
        }
        if (!inert_[c])
            break;
    }
    return held == 0 ? 0 : search(part.data(), n, held);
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

// The syntax is checked in full before ReadNumber, which would stop quietly at trailing text. "5."
// and ".5" pass, "1e3" gives 1000, and "1e" or "12abc" is a mismatch. Empty text is a mismatch
// too, where the lenient readers give 0.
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
