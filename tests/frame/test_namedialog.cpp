// The name dialog's window: shown for a request at its list's level, Enter adds, typing enables
// Replace, and every way of closing it runs the dialog's Close.

#include "editor/formationsfixture.h"
#include "frame/namedialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace plotar;
using namespace plotar::test;

namespace {

class NameDialogWindow : public FormationsFixture {
protected:
    void SetUp() override
    {
        FormationsFixture::SetUp();
        qApp->setQuitOnLastWindowClosed(false);
        frame.setGeometry(100, 50, 700, 500);
        frame.show();
        window = std::make_unique<frmNewRecord>(page.names, t.app, &frame);
        // One group with two pilots: the name proposed for a new group is therefore Group2, and
        // pilot index 1 is B.
        addGroup(QStringLiteral("Red"), kCompact, {"A", "B"});
        chooseGroup(0);
    }
    void TearDown() override
    {
        // The dialog window was built on the fixture's page and app, so it has to go before the
        // fixture takes those down.
        window.reset();
        FormationsFixture::TearDown();
    }
    // Finds the real widget behind a control of the dialog, so the tests can type and click as a
    // user does and not set the control directly.
    QLineEdit* nameBox() const { return qobject_cast<QLineEdit*>(window->widgetFor(page.names.txtNewRecord)); }
    QPushButton* button(const CommandButton& b) const { return qobject_cast<QPushButton*>(window->widgetFor(b)); }

    QWidget frame;
    std::unique_ptr<frmNewRecord> window;
};

TEST_F(NameDialogWindow, OpensLevelWithItsListAndEnterAdds)
{
    f().btnGroupName.userClick();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Enter Group Name"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    const QRect outer = frame.frameGeometry();
    // Centred across the frame's outer rectangle but a fixed distance down from its top: 80 for
    // the group list here, 272 for the pilot list below, so that it opens level with the list it
    // serves.
    EXPECT_EQ(window->x(), outer.x() + outer.width() / 2 - frmNewRecord::kWidthPixels / 2);
    EXPECT_EQ(window->y(), outer.y() + 80);
    EXPECT_FALSE(window->widgetFor(page.names.cmbPilotName)->isVisible());
    ASSERT_NE(nameBox(), nullptr);
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Group2"));
    // The proposed name is fully selected, so the first key typed replaces it.
    EXPECT_EQ(nameBox()->selectedText(), QStringLiteral("Group2"));

    nameBox()->setFocus();
    QTest::keyClick(nameBox(), Qt::Key_Return);
    // Enter adds the proposal and leaves the dialog open with the next number, 3 after Group2,
    // ready for another.
    EXPECT_EQ(Texts(f().lstGroupName), (QStringList{"Red", "Group2"}));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Group3"));

    // A pilot request re-targets the dialog, which moves down to the pilot list.
    f().btnPilotName.userClick();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Enter Pilot Name"));
    EXPECT_EQ(window->y(), outer.y() + 272);
    EXPECT_TRUE(window->widgetFor(page.names.cmbPilotName)->isVisible());
}

TEST_F(NameDialogWindow, TypingEnablesReplaceWhichRenamesTheEntry)
{
    f().lstPilotName.userSelect(1);
    f().lstPilotName.userDoubleClick();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(nameBox()->text(), QStringLiteral("B"));
    QPushButton* replace = button(page.names.btnReplace);
    EXPECT_FALSE(replace->isEnabled());

    nameBox()->selectAll();
    QTest::keyClicks(nameBox(), QStringLiteral("Bob"));
    EXPECT_TRUE(replace->isEnabled());
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_EQ(Texts(f().lstPilotName), (QStringList{"A", "Bob"}));
    EXPECT_EQ(pilot(0, 1).PilotName, QStringLiteral("Bob"));
    // Replacing uses up the edit, so the button is off until the text changes again.
    EXPECT_FALSE(replace->isEnabled());

    // An empty pilot name can be neither added nor put in place of one.
    nameBox()->selectAll();
    QTest::keyClick(nameBox(), Qt::Key_Delete);
    EXPECT_FALSE(button(page.names.btnAddRecord)->isEnabled());
    // Enter does not go through a click on the disabled Add button, so the empty name has to be
    // refused on this path too.
    QTest::keyClick(nameBox(), Qt::Key_Return);
    EXPECT_EQ(f().lstPilotName.count(), 2);

    QTest::mouseClick(button(page.names.btnCancel), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(app().vars.gNameDlgOpen);
}

TEST_F(NameDialogWindow, EscapeAndTheWindowsCloseRunTheDialogsClose)
{
    f().btnGroupName.userClick();
    QTest::keyClick(nameBox(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(app().vars.gNameDlgOpen);
    EXPECT_TRUE(f().btnGroupName.enabled());

    f().btnGroupName.userClick();
    ASSERT_TRUE(window->isVisible());
    // Closing the window directly, not by key or button, must also clear gNameDlgOpen; a stale
    // flag would say that the dialog is still up.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(app().vars.gNameDlgOpen);
}

}  // namespace
