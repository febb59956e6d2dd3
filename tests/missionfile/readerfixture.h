#pragma once
// Mission files read back: the writer's fixture catalogue with a few more layouts, the editing
// window's lists filled as its load fills them, map pictures to draw on, and the hand-made mission
// files of tests/data/missions copied into the game's missions folder.

#include "support/qstringprint.h"
#include "missionfile/loadmission.h"
#include "missionfile/openmission.h"
#include "missionfile/writerfixture.h"
#include "maps/briefingmaps.h"
#include "state/catalogue.h"
#include "state/lookups.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <ostream>

namespace plotar::test {

// The rows the reader's missions need besides the writer's (tests/data/missions/catalogue.sql).
inline QString ReaderRows()
{
    return ReadText(SourceFile(QStringLiteral("tests/data/missions/catalogue.sql")));
}

struct ReaderApp : WriterApp {
    explicit ReaderApp(const QString& extraRows = QString()) : WriterApp(ReaderRows() + extraRows)
    {
        auto& f = app.frm;
        for (ComboBox* box : {&f.cmbStartAtRwy, &f.cmbEndAtRwy, &f.cmbGrndAirfield})
            FillAirfieldList(app, *box);
        FillListFromSQL(app, f.cmbMovingType, kAllAircraftSQL + kAircraftOrderSQL);
        FillListFromSQL(app, f.lstGrnUnits,
                        QStringLiteral("SELECT LayoutName,ID FROM GrndNames WHERE GUType=1 ORDER BY LayoutName, ID;"));
        EXPECT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("missions")));
        EXPECT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("maps")));
        for (const BriefingMap& m : BriefingMaps())
            WriteFile(folder.filePath(QStringLiteral("maps/") + QLatin1String(m.pictureFile)), BmpBytes(576, 360));
        app.vars.gMapFolder = folder.filePath(QStringLiteral("maps")) + QLatin1Char('/');
        app.services.SetFrameCaption = [this](const QString& c) { caption = c; };
    }

    // The fixture's bytes.
    static QByteArray Fixture(const QString& name)
    {
        return ReadFile(SourceFile(QStringLiteral("tests/data/missions/") + name));
    }
    // Copies the fixture into the game's missions folder.
    QString Install(const QString& name)
    {
        const QString path = folder.filePath(QStringLiteral("missions/") + name);
        QFile::remove(path);
        WriteFile(path, Fixture(name));
        return path;
    }
    bool Open(const QString& name) { return OpenMissionFromPath(app, Install(name)); }

    // The catalogue file's bytes as they stand with no connection open; the catalogue is opened
    // again afterwards.
    QByteArray CatalogueBytes()
    {
        app.db.close();
        const QByteArray bytes = ReadFile(catalogue.path);
        EXPECT_EQ(OpenDatabase(app, catalogue.path), CatalogueOpen::Opened);
        return bytes;
    }
    int Count(const QString& sql)
    {
        Snapshot rs(app.db, sql);
        rs.first();
        return rs.value(0).toInt();
    }

    // The text of the one message shown, empty when none was.
    QString Message() const { return messages->asked.empty() ? QString() : messages->asked.back().text; }
    QString MessageTitle() const { return messages->asked.empty() ? QString() : messages->asked.back().title; }

    const PilotRecord& Pilot(int g, int p) const { return app.mission.PilotRec[std::size_t(g)][std::size_t(p)]; }
    const WaypointRecord& Point(int path, int slot) const
    {
        return app.mission.WaypointRec[std::size_t(path)][std::size_t(slot)];
    }
    const GroundUnitRecord& Slot(int k) const { return app.mission.GroundUnitRec[std::size_t(k)]; }
    QStringList Rows(const ItemList& list) const
    {
        QStringList out;
        for (const ListRow& r : list.rows())
            out << r.text;
        return out;
    }

    QString caption;
};

}  // namespace plotar::test
