#include "missionfile/missiontext.h"

#include "missionfile/missionformat.h"
#include "state/textcodec.h"

#include <charconv>

namespace plotar {

QString OneLine(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QLatin1Char(' ');
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

void MissionText::appendValue(QStringView value)
{
    // Most values are plain ASCII, the same bytes in the code page: copied as they are.
    const std::size_t start = bytes_.size();
    bytes_.resize(start + std::size_t(value.size()));
    char* out = bytes_.data() + start;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c >= 0x80 || c == u'\r' || c == u'\n') {
            bytes_.resize(start);
            const QByteArray encoded = EncodeWindows1252(OneLine(value));
            bytes_.append(encoded.constData(), std::size_t(encoded.size()));
            return;
        }
        out[i] = char(c);
    }
}

void MissionText::appendNumber(qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    bytes_.append(digits, std::size_t(end - digits));
}

void MissionText::endLine()
{
    bytes_.append(mis::kLineEnd.data(), std::size_t(mis::kLineEnd.size()));
}

void MissionText::header(QLatin1String name)
{
    *this << name;
    endLine();
}

void MissionText::header(QLatin1String prefix, int number)
{
    *this << prefix << number << ']';
    endLine();
}

void MissionText::key(QLatin1String key, QStringView value)
{
    *this << key << '=' << value;
    endLine();
}

void MissionText::key(QLatin1String key, QLatin1String value)
{
    *this << key << '=' << value;
    endLine();
}

void MissionText::key(QLatin1String key, qint64 value)
{
    *this << key << '=' << value;
    endLine();
}

void MissionText::numberedKey(QLatin1String prefix, int number, QStringView value)
{
    *this << prefix << number << '=' << value;
    endLine();
}

void MissionText::textReference(QLatin1String key, QLatin1String textPrefix, int number)
{
    *this << key << QLatin1String("=%") << textPrefix << number << '%';
    endLine();
}

void MissionText::line(QStringView text)
{
    appendValue(text);
    endLine();
}

MissionText& MissionText::operator<<(QStringView text)
{
    appendValue(text);
    return *this;
}

// The format's own texts are ASCII, the same in every code page.
MissionText& MissionText::operator<<(QLatin1String text)
{
    bytes_.append(text.data(), std::size_t(text.size()));
    return *this;
}

MissionText& MissionText::operator<<(char c)
{
    bytes_.push_back(c);
    return *this;
}

MissionText& MissionText::operator<<(int number)
{
    appendNumber(number);
    return *this;
}

MissionText& MissionText::operator<<(qint64 number)
{
    appendNumber(number);
    return *this;
}

void MissionText::endSection()
{
    endLine();
}

QString MissionText::text() const
{
    return DecodeWindows1252(QByteArrayView(bytes_.data(), qsizetype(bytes_.size())));
}

}  // namespace plotar
