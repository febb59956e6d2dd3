#pragma once
// Names inside the host game's folder are looked up without regard to case: the game was made for
// a file system that ignores case, so its "Sound" folder may be asked for as "sound".

#include <QString>

namespace plotar {

// The path of `relative` (parts separated by "\" or "/") below `folder`, each part matched to
// an existing entry of any case; parts that do not exist are kept as written, so the result
// names the missing file. An empty folder means the current folder.
QString FindPathNoCase(const QString& folder, const QString& relative);

// The position just after the last "\" or "/" of a path, 0 when it has none.
int FileNameStart(const QString& path);

}  // namespace plotar
