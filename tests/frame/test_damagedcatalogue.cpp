// The windows that write the catalogue stay shut while it is damaged, each telling the reason.

#include "frame/cataloguewindows.h"
#include "frame/guoffsets.h"

#include "editor/cataloguefixture.h"
#include "editor/groundfixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plotar;

namespace {

// Damages the open catalogue's file and opens it again, with the messages of the open cleared.
void Damage(test::TestApp& t, const QString& path)
{
    t.app.db.close();
    test::EmptyUnitTypeIndex(path);
    ASSERT_EQ(OpenDatabase(t.app, path), CatalogueOpen::Opened);
    ASSERT_TRUE(t.app.db.damaged());
    t.messages->asked.clear();
}

}  // namespace

TEST(DamagedCatalogue, TheCatalogueWindowsAndTheOffsetsWindowAreRefused)
{
    qApp->setQuitOnLastWindowClosed(false);
    {
        test::CatalogueWindowApp t;
        Damage(t, t.catalogue.path);
        QMdiArea area;
        CatalogueWindows windows(t.app, &area);
        Connections wiring = windows.wire();
        t.app.menus(QStringLiteral("mnuAddAC")).userClick();
        t.app.menus(QStringLiteral("mnuGULayout")).userClick();
        EXPECT_TRUE(area.subWindowList().isEmpty());
        EXPECT_FALSE(t.app.vars.gAircraftWinOpen);
        EXPECT_FALSE(t.app.vars.gGrndNamesWinOpen);
        ASSERT_EQ(t.messages->asked.size(), 2u);
        for (const auto& told : t.messages->asked)
            EXPECT_EQ(told.text, DamagedCatalogueText(t.app.db));
    }
    {
        test::GroundApp t;
        Damage(t, t.catalogue.path);
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("Plotar.ini")), QSettings::IniFormat);
        QWidget frame;
        GUOffsetsHost host(t.app, settings, &frame, [] {});
        t.app.services.LoadGUOffsets();
        EXPECT_EQ(host.window(), nullptr);
        EXPECT_FALSE(t.app.vars.gGUOffsetsOpen);
        ASSERT_EQ(t.messages->asked.size(), 1u);
        EXPECT_EQ(t.messages->asked[0].text, DamagedCatalogueText(t.app.db));
    }
}
