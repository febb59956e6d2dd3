// Feeds arbitrary bytes to the mission-file reader as the program reads a file: the whole load,
// the refresh of the editing window with its handlers and the catalogue look-ups and writes
// included, on a catalogue of its own. Any crash, hang or sanitizer report is a finding.

#include "editor/windowhandlers.h"
#include "maps/briefingmaps.h"
#include "missionfile/loadmission.h"
#include "state/catalogue.h"
#include "state/geodesy.h"
#include "state/mission.h"
#include "state/sqlscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace plotar;

namespace {

struct Harness {
    QTemporaryDir dir;
    App app;
    std::unique_ptr<WindowHandlers> handlers;
    int lastCatalogueLayout = 0;
};

Harness* gHarness = nullptr;

QString Read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz_reader: cannot read %s\n", qPrintable(path));
        std::abort();
    }
    return QString::fromUtf8(f.readAll());
}

void MakeCatalogue(const QString& path)
{
    const QString source = QStringLiteral(PLOTAR_SOURCE_DIR);
    const QStringList statements = SplitSqlScript(Read(source + QStringLiteral("/data/catalogue/schema.sql")) +
                                                  QLatin1Char('\n') + Read(source + QStringLiteral("/tests/data/missions/writer.sql")) + QLatin1Char('\n') +
                                                  Read(source + QStringLiteral("/tests/data/missions/catalogue.sql")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-maker"));
        db.setDatabaseName(path);
        if (!db.open())
            std::abort();
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                std::fprintf(stderr, "fuzz_reader: %s failed\n", qPrintable(sql));
                std::abort();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fuzz-maker"));
}

// The eight map pictures as files that hold only a bitmap header, all that the map code reads.
QString MakeMapPictures(const QString& folder)
{
    QDir().mkpath(folder);
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    const auto put = [&header](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put(2, 54);
    put(10, 54);
    put(14, 40);
    put(18, 576);
    put(22, 360);
    header[26] = 1;
    header[28] = 24;
    for (const BriefingMap& m : BriefingMaps()) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(m.pictureFile));
        if (!f.open(QIODevice::WriteOnly) || f.write(header) != header.size())
            std::abort();
    }
    return folder + QLatin1Char('/');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication qapp(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    gHarness = new Harness;
    Harness& h = *gHarness;
    const QString catalogue = h.dir.filePath(QStringLiteral("CFS Missions.mdb"));
    MakeCatalogue(catalogue);
    if (OpenDatabase(h.app, catalogue) != CatalogueOpen::Opened)
        std::abort();
    // A scratch catalogue that no one else opens: nothing needs to reach the disk before the
    // next input, and no statement needs to take the file's lock again.
    QSqlQuery(h.app.db.gDB()).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    QSqlQuery(h.app.db.gDB()).exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    // No game folder: a load would make it the current folder, where libFuzzer keeps its files.
    h.app.vars.gMapFolder = MakeMapPictures(h.dir.filePath(QStringLiteral("maps")));
    h.handlers = std::make_unique<WindowHandlers>(h.app);
    Snapshot rs(h.app.db, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM GrndNames"));
    rs.first();
    h.lastCatalogueLayout = rs.value(0).toInt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& h = *gHarness;
    App& app = h.app;
    // Every input reads into the same catalogue: the layouts an earlier one stored go again.
    bool stored = false;
    {
        Snapshot rs(app.db, QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM GrndNames"));
        rs.first();
        stored = rs.value(0).toInt() > h.lastCatalogueLayout;
    }
    if (stored)
        ExecuteStatement(app.db, QStringLiteral("DELETE FROM GrndNames WHERE ID > ?"), {h.lastCatalogueLayout});
    // The first byte also picks the distance units, so the speeds are converted on half the runs.
    app.vars.gMetric = size == 0 || (data[0] & 1) == 0;
    ApplyUnitModel(app);
    app.vars.gMissionPath = h.dir.filePath(QStringLiteral("Fuzz.mis"));
    app.vars.gMissionFileName = QStringLiteral("Fuzz.mis");
    app.vars.gRecentFiles.clear();
    // The window clears a map picture when its page is shown; no page is shown here, so the
    // drawings of one input would pile up under the next.
    app.frm.mapGroundUnits.cls();
    app.frm.mapWayPoints.cls();
    NewMission(app);
    LoadMissionBytes(app, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
