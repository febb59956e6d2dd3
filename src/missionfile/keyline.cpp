#include "missionfile/keyline.h"

#include "missionfile/fileerror.h"
#include "state/numbers.h"

#include <cmath>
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

KeyLine SplitKeyLine(QStringView line)
{
    KeyLine k;
    k.line = line;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
        k.keyPart = line;
        k.value = line;
    } else {
        k.keyPart = line.left(eq + 1);
        k.value = line.mid(eq + 1);
        k.equalsColumn = int(std::min<qsizetype>(eq + 1, std::numeric_limits<int>::max()));
    }
    return k;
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
    if (!HoldsNumber(text)) {
        for (QChar c : text)
            if (!IsBlank(c))
                ThrowTypeMismatch();
        return 0;
    }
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
