#include "state/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace plotar {

namespace {

constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::array<std::uint64_t, 20> kPow10Int = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull};

constexpr int kSignificant = 15;

// A non-negative value to a number of significant digits: n has exactly `count` digits (or is
// 0) and the value is 0.n times 10^pointPos.
struct Digits {
    std::uint64_t n = 0;
    int count = 1;
    int pointPos = 1;
};

// The general conversion, rounded on the exact binary value.
Digits ToDigitsSlow(double magnitude, int significant)
{
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    Digits d;
    d.count = 0;
    const char* p = buf;
    const char* end = res.ptr;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            d.n = d.n * 10 + std::uint64_t(*p - '0');
            ++d.count;
        }
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
        if (negative)
            exponent = -exponent;
    }
    d.pointPos = exponent + 1;
    return d;
}

// The magnitude (finite) to `significant` digits (at most 16), rounded on the exact binary value.
// Values of everyday size are scaled by an exact power of ten and rounded as an integer, several
// times faster than the general conversion; a product too close to a half for that goes the
// general way.
Digits ToDigits(double magnitude, int significant)
{
    if (magnitude == 0)
        return Digits{0, 1, 1};
    int e = 0;  // 10^e <= magnitude < 10^(e+1)
    if (magnitude >= 1) {
        while (e + 1 < int(kPow10.size()) && magnitude >= kPow10[std::size_t(e + 1)])
            ++e;
    } else {
        while (e > -9 && magnitude < 1 / kPow10[std::size_t(-e)])
            --e;
    }
    const int scale = significant - 1 - e;
    if (scale >= 0 && scale < int(kPow10.size()) && e > -9) {
        const double product = magnitude * kPow10[std::size_t(scale)];
        // The product is off the exact one by at most half a unit in its last place; when that
        // could carry it across a half, only the exact conversion knows the last digit.
        const double fraction = product - std::floor(product);
        const double low = double(kPow10Int[std::size_t(significant - 1)]);
        const double ulpBound = product * 0x1p-52;
        if (std::fabs(fraction - 0.5) > ulpBound && product >= low) {
            Digits d{std::uint64_t(std::round(product)), significant, e + 1};
            if (d.n >= kPow10Int[std::size_t(significant)]) {  // rounded up to the next power of ten
                d.n /= 10;
                ++d.pointPos;
            }
            return d;
        }
    }
    return ToDigitsSlow(magnitude, significant);
}

struct FixedPattern {
    int minInt = 0;
    int decimals = 0;
    int minDecimals = 0;
};

FixedPattern ParsePattern(std::string_view pattern)
{
    FixedPattern f;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++f.decimals;
                if (c == '0')
                    f.minDecimals = f.decimals;
            } else if (c == '0') {
                ++f.minInt;
            }
        }
    }
    f.minInt = std::min(f.minInt, 30);
    f.decimals = std::min(f.decimals, 30);
    f.minDecimals = std::min(f.minDecimals, f.decimals);
    return f;
}

}  // namespace

int WriteFixed(char* out, double value, std::string_view pattern)
{
    const FixedPattern f = ParsePattern(pattern);
    if (!std::isfinite(value))
        value = 0;
    const Digits d = ToDigits(std::fabs(value), kSignificant);

    // The kept digits: the value is `text` (length `length`) times 10^-decimals, or `text`
    // followed by `zeros` zeros when the format asks for more digits than the 15 there are.
    char text[24];
    int length = 0;
    int zeros = 0;
    const int keep = d.pointPos + f.decimals;
    if (keep >= d.count) {
        length = int(std::to_chars(text, text + sizeof text, d.n).ptr - text);
        zeros = keep - d.count;
    } else if (keep >= 0) {
        const int dropped = d.count - keep;
        const std::uint64_t unit = kPow10Int[std::size_t(dropped)];
        std::uint64_t q = d.n / unit;
        if (d.n % unit >= unit / 2)
            ++q;  // halves away from zero
        length = int(std::to_chars(text, text + sizeof text, q).ptr - text);
    } else {
        text[length++] = '0';
    }
    const bool zero = length == 1 && text[0] == '0';
    auto digitAt = [&](int i) {  // i-th digit of the whole kept number, 0 past its end
        return i < length ? text[i] : '0';
    };
    const int total = zero ? 0 : length + zeros;

    int n = 0;
    if (value < 0 && !zero)
        out[n++] = '-';
    const int intDigits = std::max(total - f.decimals, 0);
    for (int i = intDigits; i < f.minInt; ++i)
        out[n++] = '0';
    for (int i = 0; i < intDigits; ++i)
        out[n++] = digitAt(i);
    auto decimalAt = [&](int i) {  // i-th decimal
        const int index = total - f.decimals + i;
        return index >= 0 ? digitAt(index) : '0';
    };
    int decimals = f.decimals;
    while (decimals > f.minDecimals && decimalAt(decimals - 1) == '0')
        --decimals;
    if (decimals > 0) {
        out[n++] = '.';
        for (int i = 0; i < decimals; ++i)
            out[n++] = decimalAt(i);
    }
    return n;
}

QString FormatFixed(double value, std::string_view pattern)
{
    char out[kFixedBufferSize];
    return QString::fromLatin1(out, WriteFixed(out, value, pattern));
}

namespace {

QString PlainText(double value, int significant)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    Digits d = ToDigits(std::fabs(value), significant);
    while (d.count > 1 && d.n % 10 == 0) {
        d.n /= 10;
        --d.count;
    }
    char digits[24];
    std::to_chars(digits, digits + sizeof digits, d.n);
    char out[kFixedBufferSize];
    int n = 0;
    if (value < 0)
        out[n++] = '-';
    if (d.pointPos <= 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = d.pointPos; i < 0; ++i)
            out[n++] = '0';
        for (int i = 0; i < d.count; ++i)
            out[n++] = digits[i];
    } else {
        for (int i = 0; i < d.pointPos; ++i)
            out[n++] = i < d.count ? digits[i] : '0';
        if (d.count > d.pointPos) {
            out[n++] = '.';
            for (int i = d.pointPos; i < d.count; ++i)
                out[n++] = digits[i];
        }
    }
    return QString::fromLatin1(out, n);
}

}  // namespace

QString ShortestText(float value)
{
    return PlainText(double(value), 7);
}

QString ShortestText(double value)
{
    return PlainText(value, kSignificant);
}

double RoundHalfEven(double value)
{
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

double RoundHalfAway(double value)
{
    return std::round(value);
}

namespace {

// The characters of a number without the skipped blanks: short texts stay on the stack.
class NumberChars {
public:
    void push(char c)
    {
        if (size_ < int(sizeof small_)) {
            small_[size_++] = c;
            return;
        }
        if (big_.empty())
            big_.assign(small_, std::size_t(size_));
        big_.push_back(c);
        ++size_;
    }
    const char* begin() const { return big_.empty() ? small_ : big_.data(); }
    const char* end() const { return begin() + size_; }

private:
    char small_[64];
    int size_ = 0;
    std::string big_;
};

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The decimal magnitude of the text's value (digits before the point, or minus the zeros after
// it, plus the exponent), which tells overflow from underflow when the conversion cannot.
long long Magnitude(const char* first, const char* last)
{
    const char* e = std::find(first, last, 'e');
    long long magnitude = 0;
    bool leading = true;
    bool fraction = false;
    for (const char* p = first; p < e; ++p) {
        if (*p == '.') {
            fraction = true;
        } else if (leading && *p == '0') {
            if (fraction)
                --magnitude;
        } else {
            if (leading && fraction)
                break;
            leading = false;
            if (!fraction)
                ++magnitude;
        }
    }
    if (e != last) {
        long long exponent = 0;
        const char* q = e + 1;
        const bool negativeExp = q < last && *q == '-';
        if (negativeExp)
            ++q;
        for (; q < last && exponent < 100000; ++q)
            exponent = exponent * 10 + (*q - '0');
        magnitude += negativeExp ? -exponent : exponent;
    }
    return magnitude;
}

// Walks the sign, the digits and the first "." of a number text, skipping blanks wherever they
// stand. `digit` gets each digit and may give up by returning false; `point` is told of the
// point. Returns where the number stops (the first character that cannot continue it), or -1
// when `digit` gave up.
template <typename Digit, typename Point>
qsizetype ScanMantissa(QStringView text, bool& negative, Digit digit, Point point)
{
    negative = false;
    bool seenPoint = false;
    bool signAllowed = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsBlank(c))
            continue;
        if (signAllowed && (c == u'+' || c == u'-')) {
            negative = c == u'-';
            signAllowed = false;
            continue;
        }
        signAllowed = false;
        if (c >= u'0' && c <= u'9') {
            if (!digit(char(c)))
                return -1;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            point();
        } else {
            return i;
        }
    }
    return text.size();
}

// The general reading: the characters of the number gathered without the blanks and converted at
// once, for numbers with an exponent or more digits than the quick reading takes.
double ReadNumberSlow(QStringView text)
{
    NumberChars chars;
    bool negative = false;
    const qsizetype i = ScanMantissa(
        text, negative,
        [&](char c) {
            chars.push(c);
            return true;
        },
        [&] { chars.push('.'); });
    const qsizetype size = text.size();
    const QChar* data = text.data();
    // An exponent counts only when digits follow its letter and optional sign.
    if (i < size && (data[i] == u'e' || data[i] == u'E')) {
        char exp[24];
        int n = 0;
        exp[n++] = 'e';
        bool expSignAllowed = true;
        bool expDigit = false;
        bool expValue = false;
        for (qsizetype j = i + 1; j < size; ++j) {
            const char16_t c = data[j].unicode();
            if (IsBlank(c))
                continue;
            if (expSignAllowed && (c == u'+' || c == u'-')) {
                if (c == u'-')
                    exp[n++] = '-';
                expSignAllowed = false;
                continue;
            }
            expSignAllowed = false;
            if (c < u'0' || c > u'9')
                break;
            expDigit = true;
            if (c == u'0' && !expValue)
                continue;  // leading zeros of the exponent carry nothing
            expValue = true;
            if (n < int(sizeof exp))
                exp[n++] = char(c);
        }
        if (expDigit)
            for (int k = 0; k < n; ++k)
                chars.push(exp[k]);
    }
    double value = 0;
    const auto res = std::from_chars(chars.begin(), chars.end(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
        value = Magnitude(chars.begin(), chars.end()) > 0 ? std::numeric_limits<double>::max() : 0.0;
    return negative ? -value : value;
}

}  // namespace

double ReadNumber(QStringView text)
{
    // The digits as a whole number of up to 15 digits and a power of ten up to 22 convert exactly
    // with one division; anything else takes the general reading.
    bool negative = false;
    bool seenPoint = false;
    bool anyDigit = false;
    std::uint64_t mantissa = 0;
    int mantissaDigits = 0;
    int scale = 0;
    const qsizetype end = ScanMantissa(
        text, negative,
        [&](char c) {
            anyDigit = true;
            if (mantissa == 0 && c == '0') {
                if (seenPoint)
                    --scale;
                return true;
            }
            if (mantissaDigits == 15)
                return false;
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            ++mantissaDigits;
            if (seenPoint)
                --scale;
            return true;
        },
        [&] { seenPoint = true; });
    if (end < 0)
        return ReadNumberSlow(text);
    if (!anyDigit)
        return 0;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E'))
        return ReadNumberSlow(text);  // the slow reading decides whether it is an exponent
    if (scale < -22)
        return ReadNumberSlow(text);
    const double value = scale < 0 ? double(mantissa) / kPow10[std::size_t(-scale)] : double(mantissa);
    return negative ? -value : value;
}

}  // namespace plotar
