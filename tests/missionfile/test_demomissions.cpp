// The missions the build puts in the stand-in game folder open on the demo catalogue without a
// message, save again to the same bytes, leave the catalogue as it was, and between them show a
// new user what a mission can hold.

#include "missionfile/missionwriter.h"
#include "missionfile/openmission.h"
#include "state/catalogue.h"
#include "state/lookups.h"
#include "support/fixturefiles.h"
#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace plotar;
using plotar::test::ReadFile;
using plotar::test::TestApp;

namespace {

// The missions are listed by name from the demo folder under the build directory. Without a built
// demo the list is empty and a loop over it would check nothing, so the tests assert first that it
// is not.
struct DemoFolders {
    DemoFolders()
    {
        const QDir build(qEnvironmentVariable("PLOTAR_BUILD_DIR"));
        demo = build.filePath(QStringLiteral("demo"));
        missions = QDir(demo.filePath(QStringLiteral("game/missions")))
                       .entryInfoList({QStringLiteral("*.mis")}, QDir::Files, QDir::Name);
    }
    QDir demo;
    QFileInfoList missions;
};

// The program on a copy of the demo catalogue, its lists filled as the editing window fills them.
struct DemoApp {
    // The catalogue is copied to a temporary folder before it is opened, so whatever a test stores
    // goes into the copy and the demo stays as built.
    explicit DemoApp(const DemoFolders& folders)
    {
        catalogue = scratch.filePath(QStringLiteral("CFS Missions.mdb"));
        EXPECT_TRUE(QFile::copy(folders.demo.filePath(QStringLiteral("Plotar/Plotar Data/CFS Missions.mdb")), catalogue));
        EXPECT_EQ(OpenDatabase(t.app, catalogue), CatalogueOpen::Opened);
        auto& f = t.app.frm;
        for (ComboBox* box : {&f.cmbRunways, &f.cmbStartAtRwy, &f.cmbEndAtRwy, &f.cmbGrndAirfield})
            FillAirfieldList(t.app, *box);
        FillListFromSQL(t.app, f.cmbMovingType, kAllAircraftSQL + kAircraftOrderSQL);
        FillListFromSQL(t.app, f.lstGrnUnits,
                        QStringLiteral("SELECT LayoutName,ID FROM GrndNames WHERE GUType=1 ORDER BY LayoutName;"));
        t.app.vars.gMetric = true;
        t.app.vars.gMapFolder = folders.demo.filePath(QStringLiteral("Plotar/Plotar Maps")) + QLatin1Char('/');
        t.app.vars.gCFSFolder = scratch.path() + QLatin1Char('/');
    }
    // The working directory is restored before the members are destroyed. The temporary folder is
    // therefore no longer the current one when it is removed, even if the program had changed into
    // it.
    ~DemoApp() { QDir::setCurrent(startFolder); }

    // Initialised before the constructor's body runs, so it holds the directory from before the
    // program was used.
    QString startFolder = QDir::currentPath();
    QTemporaryDir scratch;
    QString catalogue;
    // Declared after the temporary folder and so destroyed before it, while the catalogue's file
    // still exists.
    TestApp t;
};

}  // namespace

TEST(DemoMissions, EachOpensAndSavesAgainToTheSameBytes)
{
    const DemoFolders folders;
    ASSERT_FALSE(folders.missions.isEmpty()) << "build the demo installation first";
    for (const QFileInfo& file : folders.missions) {
        SCOPED_TRACE(file.fileName().toStdString());
        // A new program and a new catalogue copy for each mission keep one mission's lists and
        // rows out of the next.
        DemoApp d(folders);
        auto& v = d.t.app.vars;
        const QByteArray catalogueBefore = ReadFile(d.catalogue);
        ASSERT_TRUE(OpenMissionFromPath(d.t.app, file.absoluteFilePath()));
        EXPECT_TRUE(d.t.messages->asked.empty()) << d.t.messages->asked.front().text.toStdString();

        // The save path is turned to the temporary folder, so the demo mission is not overwritten
        // and remains the reference for the comparison.
        v.gMissionPath = QDir(d.scratch.path()).filePath(file.fileName());
        v.gMissionFileName = file.fileName();
        ASSERT_EQ(SaveMissionFile(d.t.app), SaveResult::Saved);
        EXPECT_EQ(ReadFile(v.gMissionPath), ReadFile(file.absoluteFilePath()));

        // Known layouts only: opening a demo mission stores nothing new in the catalogue.
        d.t.app.db.close();
        EXPECT_EQ(ReadFile(d.catalogue), catalogueBefore);
    }
}

TEST(DemoMissions, ASmallOneLayoutsOfBothKindsAndManyGroups)
{
    const DemoFolders folders;
    ASSERT_FALSE(folders.missions.isEmpty()) << "build the demo installation first";
    // The starting values are the opposite extremes, so the first mission replaces them.
    int fewestGroups = kGroupSlots, mostGroups = 0;
    bool bothKinds = false;
    for (const QFileInfo& file : folders.missions) {
        DemoApp d(folders);
        ASSERT_TRUE(OpenMissionFromPath(d.t.app, file.absoluteFilePath())) << file.fileName().toStdString();
        const auto& f = d.t.app.frm;
        fewestGroups = std::min(fewestGroups, f.lstGroupName.count());
        mostGroups = std::max(mostGroups, f.lstGroupName.count());
        bool landscape = false, airfield = false;
        // The row's number tells the kind: 10000 and above is an airfield layout, anything below a
        // landscape one. The conditional picks which of the two flags is set.
        for (const ListRow& row : f.lstGUAdded.rows())
            (row.datum >= 10000 ? airfield : landscape) = true;
        // The flags start anew for each mission, so both kinds must occur together in one mission,
        // not merely somewhere in the set.
        bothKinds = bothKinds || (landscape && airfield);
    }
    EXPECT_LE(fewestGroups, 2);
    EXPECT_GE(mostGroups, 10);
    EXPECT_TRUE(bothKinds);
}

TEST(DemoMissions, EachReadsAsAnIniFileWithEverySectionItHeads)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const DemoFolders folders;
    ASSERT_FALSE(folders.missions.isEmpty()) << "build the demo installation first";
    // The script turns interpolation off so that percent signs in texts are plain characters.
    // Repeated sections are merged rather than refused, so a name headed twice makes the printed
    // number smaller than the number of headings. A missing version raises an error and gives a
    // nonzero exit code.
    const QString script = QStringLiteral(
        "import configparser, sys\n"
        "p = configparser.ConfigParser(strict=False, interpolation=None)\n"
        "p.read_file(open(sys.argv[1], encoding='cp1252', newline=''))\n"
        "print(len(p.sections()), p['mission']['version'])\n");
    for (const QFileInfo& file : folders.missions) {
        SCOPED_TRACE(file.fileName().toStdString());
        const QByteArray bytes = ReadFile(file.absoluteFilePath());
        // Headings are counted as brackets at the start of a line. The first has no line end
        // before it and is added separately: two matches plus the opening one make 3.
        const auto headers = bytes.count("\r\n[") + (bytes.startsWith('[') ? 1 : 0);
        QProcess run;
        run.start(python, {QStringLiteral("-c"), script, file.absoluteFilePath()});
        // This also fails when the interpreter cannot be started, not only when it takes over 30
        // seconds.
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).trimmed(),
                  QStringLiteral("%1 0.1").arg(headers));
    }
}
