/*
 * Clicks named menu items and checks what each click leaves behind: the variable it steps or
 * flips, and the captions, check marks and enabled states that must agree with it. The fixture
 * wires ToolsMenus to a test application once before each test, so a click reaches the handlers
 * and every result is read back from that application. Some tests write a variable directly and
 * then call its setter, because assigning the variable alone does not bring the menus into line.
 */
#include "frame/toolsmenus.h"

#include "state/sound.h"
#include "support/recorders.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plotar;

namespace {

// The order of the members matters: options is built from t.app, so t must come before it. Members
// are destroyed in reverse order, so wiring goes first, while the menus and the application still
// exist.
class ToolsMenusTest : public ::testing::Test {
protected:
    void SetUp() override { wiring = options.wire(); }
    MenuItem& menu(const char* name) { return t.app.menus(QLatin1String(name)); }
    void click(const char* name) { menu(name).userClick(); }

    test::TestApp t;
    ToolsMenus options{t.app};
    Connections wiring;
};

}  // namespace

TEST_F(ToolsMenusTest, ListSizeStepsFromEachStart)
{
    struct Step {
        const char* item;
        double scale;
        bool normal, increase, decrease;
    };
    struct Case {
        double start;
        std::vector<Step> steps;
    };
    // A scale of 0 means normal size and is the only value that checks mnuACListNorm, yet it steps
    // as if it were 1.0: one increase gives 1.25. On the way down 1.0 is a stop of its own, and
    // the next decrease goes to 0.
    const Case cases[] = {
        {0, {{"mnuACListInc", 1.25, false, true, true}, {"mnuACListDec", 1.0, false, true, true},
             {"mnuACListDec", 0, true, true, false}}},
        {1.0, {{"mnuACListInc", 1.25, false, true, true}}},
        // A stored 1.1 never lands on 2.5 by quarters: the last step stops there and disables itself.
        {1.1, {{"mnuACListInc", 1.35, false, true, true}, {"mnuACListInc", 1.6, false, true, true},
               {"mnuACListInc", 1.85, false, true, true}, {"mnuACListInc", 2.1, false, true, true},
               {"mnuACListInc", 2.35, false, true, true}, {"mnuACListInc", 2.5, false, false, true},
               {"mnuACListNorm", 0, true, true, false}}},
        {2.25, {{"mnuACListInc", 2.5, false, false, true}, {"mnuACListDec", 2.25, false, true, true}}},
    };
    for (const Case& c : cases) {
        t.app.vars.gACListScale = c.start;
        for (const Step& s : c.steps) {
            click(s.item);
            SCOPED_TRACE(testing::Message() << "from " << c.start << " after " << s.item);
            EXPECT_NEAR(t.app.vars.gACListScale, s.scale, 1e-6);
            EXPECT_EQ(menu("mnuACListNorm").checked(), s.normal);
            EXPECT_EQ(menu("mnuACListInc").enabled(), s.increase);
            EXPECT_EQ(menu("mnuACListDec").enabled(), s.decrease);
        }
    }
}

TEST_F(ToolsMenusTest, VolumeStepsByTenFromNinetyAndStopsAtTheEnds)
{
    auto sound = std::make_shared<test::RecordingSound>();
    t.app.ports.sound = sound;
    // The recorder's volumes are looked up by sound, 1 and 2 for the two loaded here.
    t.app.vars.gSndCheckbox = sound->load(QStringLiteral("check.wav"));
    t.app.vars.gSndClick = sound->load(QStringLiteral("click.wav"));
    int start = 90;
    SetSoundVolume(t.app, start);

    click("mnuIncVol");
    EXPECT_EQ(sound->volumes[1], 0);
    EXPECT_EQ(sound->volumes[2], 0);
    EXPECT_FALSE(menu("mnuIncVol").enabled());
    EXPECT_TRUE(menu("mnuDecVol").enabled());

    for (int expected : {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}) {
        click("mnuDecVol");
        // Ten percent is 500 units: 90 gives -500, 0 gives -5000, and full volume is 0.
        EXPECT_EQ(sound->volumes[1], expected * 50 - 5000) << expected;
    }
    EXPECT_FALSE(menu("mnuDecVol").enabled());
    EXPECT_TRUE(menu("mnuIncVol").enabled());
    click("mnuDecVol");  // stays at 0
    EXPECT_EQ(sound->volumes[1], -5000);
}

TEST_F(ToolsMenusTest, DistanceUnitsConvertHeldSpeedsBothWays)
{
    auto& v = t.app.vars;
    v.gMetric = true;
    SetDistanceUnits(t.app);
    EXPECT_EQ(menu("mnuDist").caption(), QStringLiteral("Metric &Distance"));
    // A reference into the mission record, so it shows the value each click converts in place.
    auto& speed = t.app.mission.WaypointRec[0][1].WPSpeed;
    speed = 400;
    int redraws = 0;
    t.app.services.DrawPaths = [&] { ++redraws; };

    click("mnuDist");
    EXPECT_FALSE(v.gMetric);
    EXPECT_EQ(menu("mnuDist").caption(), QStringLiteral("Imperial &Distance"));
    EXPECT_EQ(v.gDistUnit, QStringLiteral("Mi."));
    EXPECT_EQ(t.app.frm.lblSpeed.caption(), QStringLiteral("Kts."));
    EXPECT_EQ(speed, 216);  // 400 km/h in knots
    EXPECT_TRUE(menu("mnuDist").checked());  // the check mark never changes

    click("mnuDist");
    EXPECT_TRUE(v.gMetric);
    // Going through 216 whole knots gives about 400.03 km/h, so the way back is only checked to
    // within 1.
    EXPECT_NEAR(speed, 400, 1);
    EXPECT_EQ(v.gDistUnit, QStringLiteral("Km."));
    EXPECT_EQ(redraws, 2);
}

TEST_F(ToolsMenusTest, TogglesFollowTheirCheckMarks)
{
    auto& v = t.app.vars;
    menu("mnuAutoUpdate").setChecked(false);
    click("mnuAutoUpdate");
    EXPECT_TRUE(v.gAutoUpdate);
    EXPECT_TRUE(menu("mnuAutoUpdate").checked());
    click("mnuAutoUpdate");
    EXPECT_FALSE(v.gAutoUpdate);

    ASSERT_TRUE(menu("mnuTooltips").checked());
    click("mnuTooltips");
    EXPECT_FALSE(v.gToolTipsOn);
    EXPECT_FALSE(menu("mnuTooltips").checked());
    click("mnuTooltips");
    EXPECT_TRUE(v.gToolTipsOn);

    v.gSoundOn = true;
    click("mnuSndOn");
    EXPECT_FALSE(v.gSoundOn);
    // The caption names the state that the next click brings, so it reads Enabled while sound is
    // off.
    EXPECT_EQ(menu("mnuSndOn").caption(), QStringLiteral("&Enabled"));
    click("mnuSndOn");
    EXPECT_TRUE(v.gSoundOn);
    EXPECT_EQ(menu("mnuSndOn").caption(), QStringLiteral("Dis&abled"));
}
