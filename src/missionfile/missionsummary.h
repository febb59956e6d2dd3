#pragma once
// The summary keys of one mission file, as the mission-summary table keeps them.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace plotar {

// What a file gives; a key the file does not have stays empty (a null text, no number).
struct MissionSummary {
    std::optional<double> allegiance;  // the first line that has the key
    QString time;
    QString map;  // the map's name, as the file gives it
    std::optional<double> clouds;
    std::optional<double> visibility;
    std::optional<double> wind;
    std::optional<double> required;
    bool hasStrings = false;  // the file has a [strings] line
    QString title;
    QString summary;
    QString objective;
    QString type;
    QString date;
};

// Keys are found without regard to case in the part of a line before its first "="; the value
// is the text after that "=", without surrounding blanks, and a key with an empty value is
// passed over. Before the [strings] line the mission keys count (the first allegiance, the last of
// each other key); after it the summary texts, each from the first line of its key
// ("title_string"=...). Lines end at CR LF, LF or CR; the bytes are Windows-1252 text.
MissionSummary ReadMissionSummary(QByteArrayView bytes);

}  // namespace plotar
