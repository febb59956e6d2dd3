#pragma once
// A game folder made by hand for the mission-summary browser: a missions folder with four mission
// files (one with an upper-case extension), a file of the same kind outside it, and a catalogue
// whose summary rows name them, one row naming a file that has gone.

#include "support/qstringprint.h"
#include "state/catalogue_fixture.h"

#include "state/catalogue.h"
#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace plotar::test {

inline QByteArray SummaryMission(const QByteArray& allegiance, const QByteArray& title)
{
    const QList<QByteArray> lines{
        "[mission]", "version=0.1", "title=%title_string%", "allegiance=" + allegiance, "time=10:00", "map=Map1Bob",
        "cloud=2", "visibility=1", "wind=0", "required_success=75", "", "[strings]", "\"title_string\"=" + title,
        "\"summary_string\"=Summary of " + title, "\"objective_string\"=Objective of " + title};
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

// Summary rows by MissionID; in title order (without regard to case) they are 3, 1, 2, 5, 4.
enum FixtureMission : int { kChannel = 1, kRaid = 2, kBombers = 3, kNoSide = 4, kGone = 5 };

struct MissionListApp : TestApp {
    MissionListApp()
    {
        EXPECT_TRUE(game.isValid());
        QDir root(game.path());
        // The game names its folder in any case.
        EXPECT_TRUE(root.mkpath(QStringLiteral("Missions")));
        EXPECT_TRUE(root.mkpath(QStringLiteral("elsewhere")));
        app.vars.gCFSFolder = game.path() + QLatin1Char('/');
        OpenFixtureCatalogue(app, catalogue.path);
        struct {
            int id;
            const char* title;
            double allegiance;
            const char* file;
            bool exists;
        } rows[] = {
            {kChannel, "Channel Sweep", 2, "Channel.mis", true}, {kRaid, "dawn raid", 1, "RAID.MIS", true},
            {kBombers, "Bombers Home", 2, "Bombers.mis", true},  {kNoSide, "No Side", 0, "NoSide.mis", true},
            {kGone, "Gone Away", 1, "Gone.mis", false},
        };
        for (const auto& r : rows) {
            const QString path = missions(QLatin1String(r.file));
            if (r.exists)
                WriteFile(path, SummaryMission(QByteArray::number(r.allegiance), r.title));
            ExecuteStatement(app.db,
                             QStringLiteral("INSERT INTO tblMissions (MissionID, Title, Type, Summary, Objective, "
                                            "Date, Time, Reqrd, Clouds, Wind, Visibility, Map, Allegiance, Filename) "
                                            "VALUES (?, ?, 'Sweep', ?, ?, '9/15/1940', '10:00', 75, ?, 1, 3, 1, ?, ?)"),
                             {r.id, QLatin1String(r.title), QStringLiteral("Summary of ") + QLatin1String(r.title),
                              QStringLiteral("Objective of ") + QLatin1String(r.title), r.id == kChannel ? 2 : 0,
                              r.allegiance, QDir::toNativeSeparators(path)});
        }
        WriteFile(outside(), SummaryMission("1", "Not in the folder"));
        app.vars.gSummariesLoaded = true;
    }

    QString missions(const QString& name = {}) const
    {
        return QDir(game.filePath(QStringLiteral("Missions"))).filePath(name);
    }
    QString outside() const { return game.filePath(QStringLiteral("elsewhere/Keep.mis")); }
    QString fileOf(int id)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT Filename FROM tblMissions WHERE MissionID=?"), {id});
        return rs.next() ? rs.value(0).toString() : QString();
    }
    void pointRowAt(int id, const QString& path)
    {
        ExecuteStatement(app.db, QStringLiteral("UPDATE tblMissions SET Filename=? WHERE MissionID=?"),
                         {QDir::toNativeSeparators(path), id});
    }
    bool hasRow(int id)
    {
        Snapshot rs(app.db, QStringLiteral("SELECT Count(*) FROM tblMissions WHERE MissionID=?"), {id});
        rs.first();
        return rs.value(0).toInt() == 1;
    }
    int rowCount()
    {
        Snapshot rs(app.db, QStringLiteral("SELECT Count(*) FROM tblMissions"));
        rs.first();
        return rs.value(0).toInt();
    }

    QTemporaryDir game;
    FixtureCatalogue catalogue;
};

}  // namespace plotar::test
