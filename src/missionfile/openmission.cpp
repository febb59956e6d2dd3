#include "missionfile/openmission.h"

#include "maps/pathdrawing.h"
#include "missionfile/loadmission.h"
#include "state/cataloguetransaction.h"
#include "state/mission.h"
#include "state/settings.h"

#include <QFileInfo>

namespace plotar {

namespace {

// The paths are drawn once, when the open ends however it ends, rather than by every handler the
// reset and the load raise; a load that failed shows them as far as they were read.
class HeldPathDrawing {
public:
    explicit HeldPathDrawing(App& app) : app_(app) { app_.maps.pathDrawingHeld = true; }
    ~HeldPathDrawing()
    {
        app_.maps.pathDrawingHeld = false;
        DrawPaths(app_, app_.frm.mapWayPoints);
    }
    HeldPathDrawing(const HeldPathDrawing&) = delete;
    HeldPathDrawing& operator=(const HeldPathDrawing&) = delete;

private:
    App& app_;
};

}  // namespace

bool OpenMissionFromPath(App& app, const QString& path)
{
    if (!path.endsWith(QStringLiteral(".mis"), Qt::CaseInsensitive))
        return false;
    const QFileInfo file(path);
    return OpenMissionFile(app, path, file.exists() ? file.fileName() : QString());
}

bool OpenMissionFile(App& app, const QString& path, const QString& fileName)
{
    auto& v = app.vars;
    const QString previousPath = v.gMissionPath;
    const QString previousName = v.gMissionFileName;
    v.gMissionPath = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    v.gMissionFileName = fileName;
    // The mission in the window is given up only for a file that is there to be read.
    const std::optional<QByteArray> bytes = ReadMissionFile(app);
    if (!bytes) {
        v.gMissionPath = previousPath;
        v.gMissionFileName = previousName;
        return false;
    }
    // Choosing the file's map while it is read must not load the map picture each time.
    app.gates.gMapReady = false;
    bool loaded = false;
    {
        const HeldPathDrawing held(app);
        // The reset and the load read the catalogue as one.
        const CatalogueReading reading(app.db);
        NewMission(app);
        loaded = LoadMissionBytes(app, *bytes);
    }
    app.gates.gMapReady = true;
    if (!loaded) {
        // Half a mission stays in the window; it belongs to no file, so Save must ask for one
        // rather than write it over the file that could not be read.
        v.gMissionPath.clear();
        v.gMissionFileName.clear();
        CallService(app.services.SetFrameCaption, QStringLiteral("Plotar"));
    }
    return loaded;
}

void RememberMissionFile(App& app)
{
    AddRecentFile(app, app.vars.gMissionPath);
}

}  // namespace plotar
