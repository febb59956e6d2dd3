#pragma once
// Readable texts in failure messages: GoogleTest prints a QString through this.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
