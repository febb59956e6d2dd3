#include "missionfile/openmission.h"

#include "state/settings.h"
#include "state/status.h"

#include <QFileInfo>

namespace plotar {

void OpenMissionFromPath(App& app, const QString& path)
{
    if (!path.endsWith(QStringLiteral(".mis"), Qt::CaseInsensitive))
        return;
    // The mission reader is not part of this build yet: say so rather than open a new mission
    // in place of the file.
    ShowStatus(app, QStringLiteral("Opening mission files is not possible yet: ") + QFileInfo(path).fileName(),
               kRed);
}

void RememberMissionFile(App& app)
{
    AddRecentFile(app, app.vars.gMissionPath);
}

}  // namespace plotar
