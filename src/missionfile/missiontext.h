#pragma once
// A mission file or text copy being built in memory: lines with CR LF, turned into Windows-1252
// bytes only when the whole file is there.

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>

namespace plotar {

class MissionText {
public:
    void header(QLatin1String name);                    // [mission]
    void header(QLatin1String prefix, int number);      // [unit.3]
    void key(QLatin1String key, QStringView value);     // key=value
    void key(QLatin1String key, QLatin1String value);
    void key(QLatin1String key, qint64 value);
    void numberedKey(QLatin1String prefix, int number, QStringView value);  // waypoint.0=...
    // A line as it stands; its line breaks become blanks.
    void line(const QString& text);
    // The empty line that ends a section.
    void endSection();

    const QString& text() const { return text_; }
    QByteArray bytes() const;

private:
    void appendValue(QStringView value);
    void lineEnd();
    QString text_;
};

// A text with every CR LF, CR and LF made one blank, so that a value keeps to its line.
QString OneLine(QStringView text);

}  // namespace plotar
