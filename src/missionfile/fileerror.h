#pragma once
// Failures inside the reading and writing of mission files. The trail message of the step under
// way shows each with its description and a number: 5 an unexpected failure, 6 an overflow, 7 no
// memory left, 9 an index out of range, 13 an unreadable text, 53 a file that is not there, 62 a
// file that ends too early, 75 a file that cannot be written, 321 a file not laid out as a mission
// file, 3000 a catalogue statement that failed, 3021 a catalogue row that is not there.

#include <QString>
#include <QStringView>

#include <exception>
#include <stdexcept>

namespace plotar {

inline constexpr int kErrUnexpected = 5;
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrNoMemory = 7;
inline constexpr int kErrOutOfRange = 9;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrPastEnd = 62;
inline constexpr int kErrFileAccess = 75;
inline constexpr int kErrBadFormat = 321;
inline constexpr int kErrCatalogue = 3000;
inline constexpr int kErrNoCurrentRecord = 3021;

class MissionFileError : public std::runtime_error {
public:
    MissionFileError(const QString& description, int number)
        : std::runtime_error(description.toStdString()), number_(number)
    {
    }
    int number() const { return number_; }

private:
    int number_;
};

// What the trail message shows of a failure: its description and number.
struct FailureReport {
    QString description;
    int number = 0;
};
FailureReport DescribeFailure(const std::exception& failure);

// A whole number as the trail texts write it.
inline QString Num(qint64 n)
{
    return QString::number(n);
}

// A coordinate text of the file as it stands; one that is not of the coordinate form or names no
// place is refused (bad format) rather than kept and saved again.
QString RequireCoordinate(QStringView text, bool latitude);
// The same check, giving back the text itself rather than a copy.
QStringView CheckedCoordinate(QStringView text, bool latitude);

// Throws the overflow and out-of-range failures with their usual descriptions.
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowOutOfRange();

}  // namespace plotar
