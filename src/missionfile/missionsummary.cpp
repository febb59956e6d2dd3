#include "missionfile/missionsummary.h"
#include "missionfile/missionlines.h"

#include "state/numbers.h"
#include "state/textcodec.h"

#include <algorithm>
#include <cstring>

namespace plotar {

namespace {

// Folds ASCII letters only; other bytes pass unchanged, so the result does not depend on the
// locale.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` ends with `lowerSuffix` (lower case ASCII), ignoring case.
bool EndsWithNoCase(QByteArrayView text, QByteArrayView lowerSuffix)
{
    // A shorter text has to be turned away here, or the pointer below would start before its first
    // byte.
    if (text.size() < lowerSuffix.size())
        return false;
    const char* t = text.data() + (text.size() - lowerSuffix.size());
    for (qsizetype i = 0; i < lowerSuffix.size(); ++i)
        if (Lower(t[i]) != lowerSuffix[i])
            return false;
    return true;
}

// With equal lengths a matching suffix is the whole text. The second argument must already be
// lower case, as it is not folded.
bool EqualsNoCase(QByteArrayView text, QByteArrayView lower)
{
    return text.size() == lower.size() && EndsWithNoCase(text, lower);
}

QByteArrayView Trimmed(QByteArrayView v)
{
    // The bounds b < e and e > b stop both loops on a text of blanks only, which comes out as an
    // empty view.
    qsizetype b = 0, e = v.size();
    while (b < e && (v[b] == ' ' || v[b] == '\t'))
        ++b;
    while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t'))
        --e;
    return v.sliced(b, e - b);
}

std::optional<double> Number(QByteArrayView value)
{
    return ReadNumber(QString::fromLatin1(value));
}

// Keys match by their ending, so whatever stands before the name on the line does not matter, but
// whatever follows it does: "MAP" is found, while "map_1" ends in "1" and is passed over.
void ReadMissionKey(QByteArrayView key, QByteArrayView rawValue, MissionSummary& s)
{
    // No key ends with another, so the line's last key letter picks the one or two to compare.
    enum { None, Allegiance, Time, Map, Cloud, Visibility, Wind, Required } which = None;
    switch (key.isEmpty() ? '\0' : Lower(key.back())) {
    case 'e':
        which = EndsWithNoCase(key, "allegiance") ? Allegiance : EndsWithNoCase(key, "time") ? Time : None;
        break;
    case 'p': which = EndsWithNoCase(key, "map") ? Map : None; break;
    case 'd': which = EndsWithNoCase(key, "cloud") ? Cloud : EndsWithNoCase(key, "wind") ? Wind : None; break;
    case 'y': which = EndsWithNoCase(key, "visibility") ? Visibility : None; break;
    case 's': which = EndsWithNoCase(key, "required_success") ? Required : None; break;
    default: break;
    }
    if (which == None)
        return;
    const QByteArrayView value = Trimmed(rawValue);
    // Leaving before the switch keeps a later empty key from wiping a value: "time=" after a
    // filled time line changes nothing.
    if (value.isEmpty())
        return;
    switch (which) {
    case Allegiance:
        // Only the first allegiance is kept; the other keys are overwritten by each later line
        // that has them.
        if (!s.allegiance)
            s.allegiance = Number(value);
        break;
    case Time: s.time = DecodeWindows1252(value); break;
    case Map: s.map = DecodeWindows1252(value); break;
    case Cloud: s.clouds = Number(value); break;
    case Visibility: s.visibility = Number(value); break;
    case Wind: s.wind = Number(value); break;
    case Required: s.required = Number(value); break;
    case None: break;
    }
}

void ReadSummaryText(QByteArrayView key, QByteArrayView value, MissionSummary& s)
{
    // The marker ends the key: "title_string"=...
    static constexpr QByteArrayView marker("_string\"");
    if (!EndsWithNoCase(key, marker))
        return;
    // For "Title_string" in quotes, dropping the 8 bytes of the marker and then the opening quote
    // leaves Title, which matches without regard to case.
    QByteArrayView name = Trimmed(key.first(key.size() - marker.size()));
    if (name.startsWith('"'))
        name = name.sliced(1);
    QString* field = nullptr;
    if (EqualsNoCase(name, "title"))
        field = &s.title;
    else if (EqualsNoCase(name, "summary"))
        field = &s.summary;
    else if (EqualsNoCase(name, "objective"))
        field = &s.objective;
    else if (EqualsNoCase(name, "type"))
        field = &s.type;
    else if (EqualsNoCase(name, "date"))
        field = &s.date;
    // Null means not read yet, so the first line of a key wins.
    if (field && field->isNull())
        *field = DecodeWindows1252(value);
}

}  // namespace

MissionSummary ReadMissionSummary(QByteArrayView bytes)
{
    MissionSummary s;
    if (bytes.isEmpty())
        return s;  // an empty file has no data pointer to search
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Lines are short: each line end is found a block at a time and each "=" with memchr rather
    // than by a loop over every byte, and the [strings] line is found once, beforehand.
    const char* strings = nullptr;
    // The search tries each "[" in turn. Once b reaches the end, memchr is given a length of 0 and
    // returns null, which stops the loop.
    for (const char* b = p; (b = static_cast<const char*>(std::memchr(b, '[', std::size_t(end - b)))); ++b) {
        // The marker is 9 bytes long; near the end of the file the view is cut shorter, so it
        // can't match or read past the buffer.
        if (EqualsNoCase(QByteArrayView(b, std::min<qsizetype>(9, end - b)), "[strings]")) {
            strings = b;
            break;
        }
    }
    ByteLines lines(p, end);
    for (QByteArrayView line; lines.next(line);) {
        const char* e = line.data() + line.size();
        // The first line that ends beyond the marker is the one holding it. That line switches the
        // mode and is not itself read as a key.
        if (strings && !s.hasStrings && e > strings) {
            s.hasStrings = true;
            continue;
        }
        // Only the first "=" splits, so "a=b=c" has the value "b=c".
        const char* eq = static_cast<const char*>(std::memchr(line.data(), '=', std::size_t(line.size())));
        if (!eq)
            continue;
        const QByteArrayView key(line.data(), eq - line.data());
        const QByteArrayView value(eq + 1, e - eq - 1);
        if (s.hasStrings)
            ReadSummaryText(key, value, s);
        else
            ReadMissionKey(key, value, s);
    }
    return s;
}

}  // namespace plotar
