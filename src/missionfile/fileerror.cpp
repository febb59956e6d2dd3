#include "missionfile/fileerror.h"

#include "state/catalogue.h"
#include "state/coordinates.h"

#include <cstring>
#include <new>

namespace plotar {

FailureReport DescribeFailure(const std::exception& failure)
{
    const QString text = QString::fromStdString(failure.what());
    if (const auto* e = dynamic_cast<const MissionFileError*>(&failure))
        return {text, e->number()};
    // Compares the characters, not the pointers, since the exception may hold its own copy of the
    // text.
    if (dynamic_cast<const CatalogueError*>(&failure))
        return {text, std::strcmp(failure.what(), kNoCurrentRecord) == 0 ? kErrNoCurrentRecord : kErrCatalogue};
    if (dynamic_cast<const std::invalid_argument*>(&failure))
        return {text, kErrTypeMismatch};
    // The standard library's own wording varies, so a fixed description replaces it.
    if (dynamic_cast<const std::out_of_range*>(&failure))
        return {QStringLiteral("Subscript out of range"), kErrOutOfRange};
    if (dynamic_cast<const std::overflow_error*>(&failure))
        return {QStringLiteral("Overflow"), kErrOverflow};
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return {QStringLiteral("Out of memory"), kErrNoMemory};
    return {text, kErrUnexpected};
}

void ThrowOverflow()
{
    // DescribeFailure reports this with the same text and number as a std::overflow_error.
    throw MissionFileError(QStringLiteral("Overflow"), kErrOverflow);
}

QStringView CheckedCoordinate(QStringView text, bool latitude)
{
    if (!IsCoordinateText(text, latitude))
        throw MissionFileError(QLatin1Char('[') + text.toString() + QStringLiteral("] is not a ") +
                                   (latitude ? QStringLiteral("latitude such as N51 30.0000")
                                             : QStringLiteral("longitude such as W0 07.6500")),
                               kErrBadFormat);
    return text;
}

QString RequireCoordinate(QStringView text, bool latitude)
{
    return CheckedCoordinate(text, latitude).toString();
}

void ThrowOutOfRange()
{
    throw MissionFileError(QStringLiteral("Subscript out of range"), kErrOutOfRange);
}

}  // namespace plotar
