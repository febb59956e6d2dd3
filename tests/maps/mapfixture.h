#pragma once
// Map pictures for the map tests: picture files that hold only a BMP header of the wanted size
// (all the map code reads of them), in a folder of their own.

#include "support/qstringprint.h"
#include "support/fixturefiles.h"
#include "maps/briefingmaps.h"

#include "support/recorders.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace plotar::test {

// A BMP file header and info header for a picture of w x h pixels, with no pixels after it.
inline void WriteBmpHeader(const QString& path, int w, int h)
{
    WriteFile(path, BmpBytes(w, h));
}

// A fresh application whose picture folder holds every briefing map at the given size in twips.
struct MapApp : TestApp {
    explicit MapApp(double widthTwips = 8640, double heightTwips = 5400)
    {
        for (const BriefingMap& m : BriefingMaps())
            WriteBmpHeader(dir.filePath(QLatin1String(m.pictureFile)), int(widthTwips / 15), int(heightTwips / 15));
        app.vars.gMapFolder = dir.path() + QLatin1Char('/');
    }
    // Opens map mapIndex on the Waypoints page's picture.
    void waypointsMap(int mapIndex) { SetMap(app, app.frm.mapWayPoints, mapIndex); }
    QTemporaryDir dir;
};

}  // namespace plotar::test
