/*
 * Builds the file as one growing text in which each call adds complete lines, and encodes it in
 * one go at the end. Values given as string views or lines pass through appendValue, which keeps a
 * stray line break from splitting an entry in two.
 */
#include "missionfile/missiontext.h"

#include "missionfile/missionformat.h"
#include "state/textcodec.h"

namespace plotar {

QString OneLine(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QLatin1Char(' ');
            // The LF of a pair is skipped with its CR, so a CR LF gives one blank, not two.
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
    // Text without breaks is appended directly, which spares a copy.
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        text_ += value;
    else
        text_ += OneLine(value);
}

void MissionText::lineEnd()
{
    text_ += mis::kLineEnd;
}

void MissionText::header(QLatin1String name)
{
    text_ += name;
    lineEnd();
}

// The prefix brings its own opening bracket; only the closing one is added here.
void MissionText::header(QLatin1String prefix, int number)
{
    text_ += prefix;
    text_ += QString::number(number);
    text_ += QLatin1Char(']');
    lineEnd();
}

void MissionText::key(QLatin1String key, QStringView value)
{
    text_ += key;
    text_ += QLatin1Char('=');
    appendValue(value);
    lineEnd();
}

// This value is not checked for line breaks, so it must not contain any.
void MissionText::key(QLatin1String key, QLatin1String value)
{
    text_ += key;
    text_ += QLatin1Char('=');
    text_ += value;
    lineEnd();
}

void MissionText::key(QLatin1String key, qint64 value)
{
    text_ += key;
    text_ += QLatin1Char('=');
    text_ += QString::number(value);
    lineEnd();
}

void MissionText::numberedKey(QLatin1String prefix, int number, QStringView value)
{
    text_ += prefix;
    text_ += QString::number(number);
    text_ += QLatin1Char('=');
    appendValue(value);
    lineEnd();
}

void MissionText::line(const QString& text)
{
    appendValue(text);
    lineEnd();
}

void MissionText::endSection()
{
    lineEnd();
}

QByteArray MissionText::bytes() const
{
    return EncodeWindows1252(text_);
}

}  // namespace plotar
