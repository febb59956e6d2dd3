#pragma once
// A mission file or text copy being built in memory, as the Windows-1252 bytes it will hold:
// lines with CR LF, values without line breaks, numbers in plain decimal form.

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <string>

namespace plotar {

class MissionText {
public:
    // Room for so many bytes, so that a large file is not moved while it grows.
    void reserve(qsizetype bytes) { bytes_.reserve(std::size_t(bytes)); }
    void header(QLatin1String name);                    // [mission]
    void header(QLatin1String prefix, int number);      // [unit.3]
    void key(QLatin1String key, QStringView value);     // key=value
    void key(QLatin1String key, QLatin1String value);
    void key(QLatin1String key, qint64 value);
    void numberedKey(QLatin1String prefix, int number, QStringView value);  // waypoint.0=...
    // key=%textPrefix N% as a unit's name refers to its text: name=%name_string.3%.
    void textReference(QLatin1String key, QLatin1String textPrefix, int number);
    // A line as it stands; its line breaks become blanks.
    void line(QStringView text);
    // A line written in parts, ended by endLine(): texts lose their line breaks as values do.
    MissionText& operator<<(QStringView text);
    MissionText& operator<<(QLatin1String text);
    MissionText& operator<<(char c);
    MissionText& operator<<(int number);
    MissionText& operator<<(qint64 number);
    void endLine();
    // The empty line that ends a section.
    void endSection();

    QByteArray bytes() const { return QByteArray(bytes_.data(), qsizetype(bytes_.size())); }
    QString text() const;

private:
    void appendValue(QStringView value);
    void appendNumber(qint64 value);
    std::string bytes_;
};

// A text with every CR LF, CR and LF made one blank, so that a value keeps to its line.
QString OneLine(QStringView text);

}  // namespace plotar
