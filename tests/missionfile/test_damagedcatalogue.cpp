// Reading a mission with a damaged catalogue: a layout new to the catalogue would be stored, and
// is refused with a message instead.

#include "missionfile/readerfixture.h"
#include "state/mission.h"

using namespace plotar;
using namespace plotar::test;

TEST(ReadLayouts, ADamagedCatalogueIsNotWrittenByALoad)
{
    ReaderApp t;
    t.app.db.close();
    EmptyUnitTypeIndex(t.catalogue.path);
    ASSERT_EQ(OpenDatabase(t.app, t.catalogue.path), CatalogueOpen::Opened);
    ASSERT_TRUE(t.app.db.damaged());
    const QByteArray before = t.CatalogueBytes();
    const int layouts = t.Count(QStringLiteral("SELECT Count(*) FROM GrndNames"));
    t.messages->asked.clear();

    // A layout the catalogue does not hold, which the load would store as new.
    QString text = QStringLiteral(
        "[mission]\nmap=Map3Bob\n\n"
        "[unit.0]\nid=2000\n; Ground Layout=77,0,360\ntype_id=4003\nposition_lat=N51 30.0000\n"
        "position_lon=W0 10.0000\nposition_pbh=0.0,0.0,0.0\npoints=1\ndamage=0\n\n"
        "[strings]\n");
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    t.app.vars.gMissionFileName = QStringLiteral("Snippet.mis");
    NewMission(t.app);
    LoadMissionBytes(t.app, text.toLatin1());

    ASSERT_FALSE(t.messages->asked.empty());
    EXPECT_TRUE(t.MessageTitle().endsWith(QStringLiteral("Load Mission File Error ***")));
    EXPECT_TRUE(t.Message().contains(QLatin1String(kDamagedCatalogue))) << t.Message().toStdString();
    EXPECT_EQ(t.Count(QStringLiteral("SELECT Count(*) FROM GrndNames")), layouts);
    EXPECT_EQ(t.CatalogueBytes(), before);
}
