#pragma once
// The folders of the settings end with a separator; one typed or located without it still gets
// the file below it rather than beside it.

#include <QString>

namespace plotar {

inline QString FileInFolder(const QString& folder, const QString& file)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + file;
    return folder + QLatin1Char('/') + file;
}

}  // namespace plotar
