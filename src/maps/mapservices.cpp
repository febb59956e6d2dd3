/*
 * Fills slots of app.services with closures over the map drawing functions; each holds app by
 * reference, so app must outlive every call made through them.
 */
#include "maps/mapservices.h"

#include "maps/briefingmaps.h"
#include "maps/groundlayouts.h"
#include "maps/pathdrawing.h"
#include "state/pathstring.h"

namespace plotar {

void InstallMapServices(App& app)
{
    app.services.SetMap = [&app](PictureBox& map, int mapIndex) { SetMap(app, map, mapIndex); };
    app.services.DrawPaths = [&app] { DrawPaths(app, app.frm.mapWayPoints); };
    app.services.DrawGUMarkers = [&app] { DrawGUMarkers(app); };
    app.services.ShowPathRunways = [&app](int path) { ShowPathRunways(app, path); };
}

}  // namespace plotar
