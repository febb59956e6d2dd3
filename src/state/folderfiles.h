#pragma once
// The few file operations that must be done on a folder as the system sees it, not on a path:
// removing a file from a folder that may be swapped for a link meanwhile, and making a rename into
// a folder last through a power cut. The only place with POSIX calls for them.

#include <QString>

namespace plotar {

enum class FolderRemoval {
    Removed,
    NotRegularFile,  // nothing by that name, or a link, folder or device: left alone
    NoFolder,        // the folder is not there, or a link stands on its path
    Failed,          // the system refused; the reason is in the error text
};

// Removes the regular file `name` directly inside `folder`. The folder is opened one component at
// a time without following a link, and the file is looked up and removed relative to that open
// folder, so nothing outside it can be removed whatever is renamed on the way. `folder` is an
// absolute path without links or "..", as QFileInfo::canonicalFilePath gives it.
FolderRemoval RemoveFileInFolder(const QString& folder, const QString& name, QString* error = nullptr);

// Writes a folder's entries to disk, so that a file renamed into it is found there after a power
// cut. A file system that cannot do this counts as done. Empty on success, otherwise why not.
QString SyncFolder(const QString& folder);

}  // namespace plotar
