#pragma once
// The check the mission-writing tools make before a file ships: saved as File > Save saves it,
// read back as File > Open reads it and saved again beside it, it must come out byte for byte
// the same, so that what ships is what Plotar reads back unchanged.

#include "missionfile/missionwriter.h"
#include "missionfile/openmission.h"
#include "state/app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plotar::tools {

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool SaveTo(App& app, const QString& path)
{
    app.vars.gMissionPath = path;
    app.vars.gMissionFileName = QFileInfo(path).fileName();
    return SaveMissionFile(app) == SaveResult::Saved;
}

// Saves the mission in the tables to path and checks it as above, with again.mis (and its text
// copy) beside it, which is removed unless keepAgain. The answer is empty when the check holds,
// otherwise what went wrong, to follow the file's name.
inline QString SaveAndSaveAgain(App& app, const QString& path, bool keepAgain = false)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString again = QDir(folder).filePath(QStringLiteral("again.mis"));
    QString problem;
    if (!SaveTo(app, path))
        return QStringLiteral("was not saved");
    if (!OpenMissionFromPath(app, path))
        problem = QStringLiteral("does not open again");
    else if (!SaveTo(app, again))
        problem = QStringLiteral("was not saved again");
    else if (ReadAll(again) != ReadAll(path))
        problem = QStringLiteral("is not saved the same after it is opened again");
    if (!keepAgain) {
        QFile::remove(again);
        QFile::remove(QDir(folder).filePath(QStringLiteral("again.txt")));
    }
    return problem;
}

}  // namespace plotar::tools
