/*
 * Builds a complete installation in a temporary folder before each test and hands the app ports
 * whose files and sounds the test controls. SetUp makes the folders first, then the files in them,
 * and last a settings file whose paths point into the same tree. A test that needs other settings
 * calls writeLaterRun again before it starts the program. Afterwards stored and iniBytes read the
 * file from disk, so they show what was really saved.
 */
#pragma once
// An installation made by hand for the start-up and the frame: a picture folder with the splash
// and summary pictures, a small catalogue, a game folder with its four effect sounds, and a
// settings file of a later run. The current folder is put back after each test.

#include "frame/startup.h"
#include "state/settings.h"
#include "support/recorders.h"
#include "support/sqlfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>

namespace plotar::test {

// Lets events run for a while.
inline void RunEventsFor(int ms)
{
    // Each pass handles what is pending, for 10 ms at most, and returns at once when nothing is,
    // so the loop stays busy until the time is up. With 0 ms no events are handled.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline void WriteCatalogue(const QString& path, int missionRows)
{
    // The statements run in order, so each table comes before its rows. The aircraft rows name
    // three columns and leave the rest to the defaults: Allegiance 1 and no weapons.
    QStringList sql{
        "CREATE TABLE Airfields (Recnum INTEGER, RwyID INTEGER PRIMARY KEY, RwyLat REAL, RwyLon REAL, TypeID INTEGER,"
        " Elevation INTEGER, ROT REAL, Name TEXT)",
        "INSERT INTO Airfields VALUES (1, 11, 50.86, -0.76, 1, 50, 90, 'Tangmere'),"
        " (2, 12, 51.33, 0.03, 1, 600, 30, 'Biggin Hill')",
        "CREATE TABLE Aircraft (AcID INTEGER PRIMARY KEY, ShortName TEXT, Family INTEGER, Allegiance INTEGER DEFAULT 1, "
        "Gun INTEGER DEFAULT 0, Cannon INTEGER DEFAULT 0, Rockets INTEGER DEFAULT 0, Bombs INTEGER DEFAULT 0)",
        "INSERT INTO Aircraft (AcID, ShortName, Family) VALUES (5, 'Spitfire9', 1), (7, 'Bf109f', 1)",
        "CREATE TABLE GrndNames (ID INTEGER PRIMARY KEY, LayoutName TEXT, GUType INTEGER)",
        "CREATE TABLE tblMissions (FileName TEXT)",
    };
    // Two rows give m0.mis and m1.mis; 0 leaves the table there but empty.
    for (int i = 0; i < missionRows; ++i)
        sql << QStringLiteral("INSERT INTO tblMissions VALUES ('m%1.mis')").arg(i);
    WriteSqlFile(path, sql);
}

inline void WritePicture(const QString& path)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The ASSERT macros return from the function without a value, so a helper that uses them has
    // to return void.
    ASSERT_TRUE(image.save(path, "BMP"));
}

class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // A test's windows close without ending the test program.
        qApp->setQuitOnLastWindowClosed(false);
        QDir r(root.path());
        // mkpath also creates the parents, so "game" and its two subfolders need no entry of their
        // own.
        for (const char* d : {"maps", "data", "game/sound", "game/missions", "elsewhere", "settings"})
            ASSERT_TRUE(r.mkpath(QLatin1String(d)));
        WritePicture(path("maps/Splash.bmp"));
        WritePicture(path("maps/Summary.bmp"));
        WritePicture(path("maps/Map1.bmp"));
        WriteCatalogue(path("data/CFS Missions.mdb"), 2);
        // Four bytes are enough for the files to exist under the expected names; they hold no
        // sound that could be played.
        for (const char* wav : {"Checkbox.wav", "Click.wav", "xflak.wav", "whlhit2.wav"}) {
            QFile f(path("game/sound/") + QLatin1String(wav));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("RIFF");
        }
        // The fixture keeps its own share of both objects, so a test can script the files and look
        // at the sounds while the app uses them.
        t.app.ports.files = files;
        t.app.ports.sound = sound;
        t.host->folder = folder("game");
        writeLaterRun({});
    }
    // Runs before root is destroyed, so the program has left the temporary folder by the time it
    // is removed.
    void TearDown() override { QDir::setCurrent(savedCurrent); }

    QString path(const char* relative) const { return root.filePath(QLatin1String(relative)); }
    // Folder settings end in a slash, which path leaves out.
    QString folder(const char* relative) const { return path(relative) + QLatin1Char('/'); }
    QString iniPath() const { return path("settings/Plotar.ini"); }
    std::unique_ptr<QSettings> store() const { return std::make_unique<QSettings>(iniPath(), QSettings::IniFormat); }

    // A settings file as a run before this one left it; `values` replace or add keys.
    void writeLaterRun(const std::map<QString, QString>& values)
    {
        std::map<QString, QString> keys{
            {QStringLiteral("Path"), folder("game")},
            {QStringLiteral("Plotar DB"), path("data/CFS Missions.mdb")},
            {QStringLiteral("Plotar Map"), folder("maps")},
            {QStringLiteral("Last Tab"), QStringLiteral("1")},
            {QStringLiteral("ACListSize"), QStringLiteral("1")},
            {QStringLiteral("MDI Left"), QStringLiteral("300")},
            {QStringLiteral("MDI Top"), QStringLiteral("450")},
            {QStringLiteral("ToolTips On"), QStringLiteral("True")},
            {QStringLiteral("Sound On"), QStringLiteral("True")},
            {QStringLiteral("Auto Update"), QStringLiteral("False")},
            {QStringLiteral("Measurement"), QStringLiteral("True")},
            {QStringLiteral("ShowDataWin"), QStringLiteral("True")},
        };
        // Applied after the defaults, so a test's value wins over the one above for the same key.
        for (const auto& [k, v] : values)
            keys[k] = v;
        // Without this, keys from an earlier call or from the program would survive next to the
        // new ones.
        QFile::remove(iniPath());
        QSettings s(iniPath(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Plotar Options"));
        for (const auto& [k, v] : keys)
            s.setValue(k, v);
        s.endGroup();
        // Puts the values on disk now, so that the next reader of the file finds them.
        s.sync();
    }
    // A key as the settings file holds it now.
    QString stored(const QString& key) const
    {
        // Opened anew for each call. A missing key gives an empty string.
        QSettings s(iniPath(), QSettings::IniFormat);
        return s.value(QStringLiteral("Plotar Options/") + key).toString();
    }
    QByteArray iniBytes() const
    {
        // A missing or unreadable file gives an empty array, the same as an empty file.
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Read when the fixture is constructed, before SetUp or a test can change the current folder.
    const QString savedCurrent = QDir::currentPath();
    QTemporaryDir root;
    TestApp t;
    std::shared_ptr<ScriptedFiles> files = std::make_shared<ScriptedFiles>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
};

}  // namespace plotar::test
