/*
 * Checks path lookup that ignores case and the reading of an aircraft's title from its description
 * file. Both work on real temporary files, because the result depends on the names and bytes
 * actually on disk.
 */
#include "support/fixturefiles.h"
#include "state/aircrafttitle.h"
#include "state/gamepath.h"

#include "support/recorders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plotar;
using plotar::test::TestApp;

namespace {

TEST(FindPathNoCase, MatchesEachPartWithoutRegardToCase)
{
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    QDir(game.path()).mkpath(QStringLiteral("Sound"));
    QDir(game.path()).mkpath(QStringLiteral("Missions"));
    test::WriteFile(game.filePath(QStringLiteral("Sound/CLICK.WAV")), "x");
    const QString base = game.path() + QLatin1Char('/');
    // Either separator is accepted and the answer uses forward slashes. Parts with no match keep
    // the spelling asked for, so a path is returned even when nothing exists.
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"sound/click.wav", "Sound/CLICK.WAV"},
        {"sound\\Click.wav", "Sound/CLICK.WAV"},
        {"missions", "Missions"},
        {"MISSIONS/Raid.mis", "Missions/Raid.mis"},  // a missing file keeps its own name
        {"nothing/here.wav", "nothing/here.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPathNoCase(base, QLatin1String(c.asked)), game.filePath(QLatin1String(c.found))) << c.asked;
}

// The key is matched anywhere in a line, so "atc_title=title=odd" yields "title=odd". The byte E9
// is read as Latin-1, and a file without the key gives an empty title and no message.
TEST(GetAircraftTitle, TakesTheTextAfterTheFirstTitleKeyInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        QByteArray content;
        const char* title;
    } cases[] = {
        {"[fltsim.0]\r\nsim=bf109\r\nmodel=\r\npanel=\r\nTitle=Messerschmitt Bf 109E\r\nTITLE=second\r\n",
         "Messerschmitt Bf 109E"},
        {"atc_title=title=odd\n", "title=odd"},
        {"title=Fw 190 A-8", "Fw 190 A-8"},
        {"title=Morane-Saulnier M.S.406 \xe9t\xe9\r\n", "Morane-Saulnier M.S.406 \u00e9t\u00e9"},
        {"[fltsim.0]\r\nsim=x\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        TestApp t;
        const QString path = dir.filePath(QStringLiteral("aircraft.cfg"));
        test::WriteFile(path, c.content);
        EXPECT_EQ(GetAircraftTitle(t.app, path), QString::fromUtf8(c.title)) << c.content.constData();
        EXPECT_TRUE(t.messages->asked.empty());
    }
}

}  // namespace
