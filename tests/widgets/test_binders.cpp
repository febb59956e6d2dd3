// Views bound to model controls: a change by code reaches the widget and runs the handler only as
// the model's firing rule says; one user action on the widget runs the handler once.

#include "widgets/binders.h"
#include "widgets/colours.h"
#include "widgets/listwidgets.h"
#include "widgets/timerdriver.h"
#include "widgets/updownwidget.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace plotar;

namespace {

// A shown top-level widget to put the views in, so that clicks and keys reach them. A test
// declares it after the models its views are bound to: the views go first, while their models
// still exist.
struct Host {
    // Focus and focus events need an active window, hence the wait. A window that does not become
    // active fails the test, but the test body still runs on.
    Host()
    {
        window->resize(400, 300);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Returns the widget in its own type, so a bind call can be wrapped in it. A child made after
    // its parent was shown stays hidden until show(). The geometry is set on the widget only, in
    // pixels; the model is not told here.
    template <class W>
    W* place(W* w, QRect r = {10, 10, 150, 22})
    {
        w->setGeometry(r);
        w->show();
        return w;
    }
    // Owns the views made with it as their parent: they are deleted together with the window.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

// Takes pixels and gives the model its own unit, 15 to the pixel: 10, 20, 100, 22 becomes 150,
// 300, 1500, 330.
void Place(Control& c, int x, int y, int w, int h)
{
    c.move(x * 15.0, y * 15.0, w * 15.0, h * 15.0);
}

}  // namespace

TEST(Binders, CheckBoxByCodeAndByClickAndKey)
{
    CheckBox model(QStringLiteral("chk"), QStringLiteral("Suspend"));
    Host host;
    int clicks = 0;
    auto wired63 = model.onClick([&] { ++clicks; });
    Place(model, 10, 10, 120, 20);
    QCheckBox* box = BindCheckBox(model, host.window.get());
    EXPECT_EQ(box->text(), QStringLiteral("Suspend"));

    // Code: the model's handler runs once for the change; the widget follows without a user path.
    model.setValue(1);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(model.value(), 1);

    // The point lies near the left edge, on the indicator. A check box answers only within its
    // indicator and text, so the middle of a wide one could miss.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(model.value(), 0);
    EXPECT_FALSE(box->isChecked());

    box->setFocus();
    // The key takes the same path as the mouse: press and release together make one click, and the
    // value goes from 0 back to 1.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(model.value(), 1);
    EXPECT_TRUE(box->isChecked());
}

TEST(Binders, CommonAspectsFollowTheModel)
{
    Label model(QStringLiteral("lbl"), QStringLiteral("Gun:"));
    Host host;
    QLabel* label = BindLabel(model, host.window.get());
    // Placed only after binding, so the geometry below shows that a later move is followed and
    // that 15 model units come back as one pixel.
    Place(model, 10, 20, 100, 22);
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 22));
    EXPECT_EQ(label->objectName(), QStringLiteral("lbl"));

    model.setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    model.hide();
    // isHidden() reads the label's own flag; isVisible() would also depend on the window around
    // it.
    EXPECT_TRUE(label->isHidden());
    model.show();
    EXPECT_FALSE(label->isHidden());
    model.setToolTip(QStringLiteral("The group ID"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("The group ID"));
    // Markup and an ampersand in a caption must appear as typed. With Qt's automatic text format
    // the tags would turn into bold type.
    model.setCaption(QStringLiteral("<b>Spit & Hurri</b>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>Spit & Hurri</b>"));
    model.setForeColour(Rgb(200, 0, 0));
    // The colour group is named because a palette holds separate colours for active, inactive and
    // disabled widgets.
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(200, 0, 0));
    model.setCursor(MouseCursor::Cross);
    EXPECT_EQ(label->cursor().shape(), Qt::CrossCursor);
}

TEST(Binders, ColoursAndSystemColours)
{
    // Each role gets its own made-up colour, so a result tells which role was read, and the
    // unequal channels show a swap of red and blue.
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(1, 2, 3));
    pal.setColor(QPalette::ButtonText, QColor(4, 5, 6));
    pal.setColor(QPalette::Base, QColor(7, 8, 9));
    EXPECT_EQ(ToQColor(kButtonFace, pal), QColor(1, 2, 3));
    EXPECT_EQ(ToQColor(kButtonText, pal), QColor(4, 5, 6));
    EXPECT_EQ(ToQColor(kWindowBackground, pal), QColor(7, 8, 9));
    // Plain colours do not depend on the palette passed in.
    EXPECT_EQ(ToQColor(kRed, pal), QColor(255, 0, 0));
    // 0xE0 is 224. Its three bytes are equal, so the order of the channels is proved by the next
    // line, not by this one.
    EXPECT_EQ(ToQColor(0xE0E0E0u, pal), QColor(224, 224, 224));
    EXPECT_EQ(ToQColor(Rgb(10, 20, 30), pal), QColor(10, 20, 30));
}

TEST(Binders, ButtonClickRunsHandlerOnce)
{
    CommandButton model(QStringLiteral("btn"), QStringLiteral("Path(s)..."));
    Host host;
    int clicks = 0;
    auto wired131 = model.onClick([&] { ++clicks; });
    // The arguments are copied into the list, so they can be examined after the click is over.
    std::vector<MouseEventArgs> downs;
    auto wired133 = model.onMouseDown([&](const MouseEventArgs& e) { downs.push_back(e); });
    QPushButton* button = host.place(BindButton(model, host.window.get()));
    // Both modifier keys are held to show that their codes add up: Shift 1 and Control 2 give 3.
    // The point is in the button's own pixels, so (4, 6) reaches the handler as 4 * 15 = 60 and 6
    // * 15 = 90.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(4, 6));
    EXPECT_EQ(clicks, 1);
    // Stops the test here if the count is wrong, since the lines below index the first element.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, 1);
    EXPECT_EQ(downs[0].shift, 3);
    EXPECT_DOUBLE_EQ(downs[0].x, 60);
    EXPECT_DOUBLE_EQ(downs[0].y, 90);
    // Disabling goes through the model; the widget must then swallow the click, and the count
    // stays at 1.
    model.setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The codes for buttons and for modifiers are single bits, so a combination is their sum: left 1
// and right 2 give 3, Shift 1 and Alt 4 give 5.
TEST(Binders, MouseAndKeyCodes)
{
    EXPECT_EQ(MouseButtonCode(Qt::LeftButton), 1);
    EXPECT_EQ(MouseButtonCode(Qt::RightButton), 2);
    EXPECT_EQ(MouseButtonCode(Qt::MiddleButton), 4);
    EXPECT_EQ(MouseButtonsCode(Qt::LeftButton | Qt::RightButton), 3);
    EXPECT_EQ(ShiftCode(Qt::ShiftModifier), 1);
    EXPECT_EQ(ShiftCode(Qt::ControlModifier), 2);
    EXPECT_EQ(ShiftCode(Qt::AltModifier), 4);
    EXPECT_EQ(ShiftCode(Qt::ShiftModifier | Qt::AltModifier), 5);
    // Letters and digits have their upper-case ASCII codes: A is 65 and 7 is 55.
    EXPECT_EQ(WindowsKeyCode(Qt::Key_A), 65);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_7), 55);
    // Keys without a character need translating: Qt numbers them from 0x01000000 up, far from the
    // Windows codes expected here.
    EXPECT_EQ(WindowsKeyCode(Qt::Key_Return), 13);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_Down), 40);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_F1), 112);
}

TEST(Binders, TextBoxEditsAndCodeSets)
{
    TextBox model(QStringLiteral("txtAlt"));
    Host host;
    QStringList seen;
    // Stores the text as the handler sees it, which proves that the model is already up to date
    // when the handler runs.
    auto wired169 = model.onChange([&] { seen << model.text(); });
    int clicks = 0;
    auto wired171 = model.onClick([&] { ++clicks; });
    auto* edit = host.place(qobject_cast<QLineEdit*>(BindTextBox(model, host.window.get())));
    ASSERT_NE(edit, nullptr);

    model.setText(QStringLiteral("4000"));
    EXPECT_EQ(edit->text(), QStringLiteral("4000"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("4000")});

    edit->setFocus();
    // With the whole text selected, the first key replaces "4000" in one edit. The handler
    // therefore sees "1" and then "12", with no empty text in between.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12"));
    EXPECT_EQ(model.text(), QStringLiteral("12"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("4000"), QStringLiteral("1"), QStringLiteral("12")}));

    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // A handler that rewrites what was typed: the box shows the handler's text.
    wired169.disconnect();
    // The comparison ends the recursion: setText() by code runs the change handler again, and by
    // then the text is upper case already.
    auto wired189 = model.onChange([&] {
        if (model.text() != model.text().toUpper())
            model.setText(model.text().toUpper());
    });
    // The earlier click fell to the right of the short text and left the caret at its end, so the
    // letter follows "12". The handler turns "12n" into "12N" while the key is still being
    // handled, and the box must take that over.
    QTest::keyClicks(edit, QStringLiteral("n"));
    EXPECT_EQ(model.text(), QStringLiteral("12N"));
    EXPECT_EQ(edit->text(), QStringLiteral("12N"));

    // The arguments are a start and a length: from position 1, two characters of "12N" are "2N".
    model.setSelection(1, 2);
    EXPECT_EQ(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("2N"));
    // A text box paints its background from the Base role, not from Window.
    model.setBackColour(kRed);
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), QColor(255, 0, 0));

    // A focus request from code, and the box's own focus event.
    int focused = 0;
    auto wired205 = model.onGotFocus([&] { ++focused; });
    // Another widget takes the focus first; without that the box might hold it already and the
    // request would cause no focus event.
    auto* other = host.place(new QLineEdit(host.window.get()), {10, 40, 150, 22});
    other->setFocus();
    model.setFocus();
    EXPECT_TRUE(edit->hasFocus());
    // One request gives one event: the model's request and the widget's focus event must not both
    // be counted.
    EXPECT_EQ(focused, 1);
}

TEST(Binders, PlaceholderIsShownButNeverText)
{
    TextBox date(QStringLiteral("txtDate"));
    Host host;
    int changes = 0;
    auto wired218 = date.onChange([&] { ++changes; });
    auto* edit = host.place(qobject_cast<QLineEdit*>(BindTextBox(date, host.window.get())));
    // The hint goes to the widget's placeholder and leaves the model's text empty, so code that
    // reads the text cannot take the hint for a date.
    date.setPlaceholder(QStringLiteral("mm/dd/yy"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("mm/dd/yy"));
    EXPECT_TRUE(edit->text().isEmpty());
    // Entering the box must neither turn the hint into text nor count as a change.
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(date.text().isEmpty());
    EXPECT_EQ(changes, 0);
    // The typed character is the whole text; nothing of the hint is left before or after it.
    QTest::keyClicks(edit, QStringLiteral("0"));
    EXPECT_EQ(date.text(), QStringLiteral("0"));
}

TEST(Binders, MultiLineTextBox)
{
    // The second argument asks for several lines, and the binder then makes a QPlainTextEdit where
    // the other text boxes get a QLineEdit.
    TextBox model(QStringLiteral("txtSummary"), true);
    Host host;
    int changes = 0;
    auto wired235 = model.onChange([&] { ++changes; });
    auto* edit = qobject_cast<QPlainTextEdit*>(BindTextBox(model, host.window.get()));
    // Checked before the widget is placed, because place() uses the pointer at once.
    ASSERT_NE(edit, nullptr);
    host.place(edit, {10, 10, 200, 80});
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(edit->acceptDrops());
    model.setText(QStringLiteral("Escort the bombers"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Escort the bombers"));
    EXPECT_EQ(changes, 1);
    edit->setFocus();
    // Moves the caret to the end, so the key lands after the last word wherever the set by code
    // left the caret.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("!"));
    EXPECT_EQ(model.text(), QStringLiteral("Escort the bombers!"));
    EXPECT_EQ(changes, 2);
}

TEST(Binders, SingleListByCodeAndByMouse)
{
    ListBox model(QStringLiteral("lstGroupName"));
    Host host;
    std::vector<int> clicks;
    // Records the index as read inside the handler, so a click reported before the model's index
    // was updated would show up as a wrong number.
    auto wired256 = model.onClick([&] { clicks.push_back(model.listIndex()); });
    std::vector<MouseEventArgs> downs;
    auto wired258 = model.onMouseDown([&](const MouseEventArgs& e) { downs.push_back(e); });
    int doubles = 0;
    auto wired260 = model.onDoubleClick([&] { ++doubles; });
    auto* list = host.place(new ListWidget(model, host.window.get()), {10, 10, 150, 120});
    // The 7 is the number stored with the row; the widget keeps it under Qt::UserRole.
    for (const char* name : {"Red", "Blue", "Green", "Yellow"})
        model.addItem(QLatin1String(name), 7);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 7);
    // Filling the list is no choice by anyone, so it must not run the handler.
    EXPECT_TRUE(clicks.empty());

    // Choosing a row by code does run the handler, once, just as setting the check box does.
    model.setListIndex(2);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(list->item(2)->isSelected());
    EXPECT_EQ(clicks, std::vector<int>{2});

    // Emptying and removing rows run nothing, though Qt's selection moves.
    model.removeItem(0);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(clicks.size(), 1u);

    // Works out the position on each call, because rows shift when others are removed. It is in
    // the viewport's coordinates, so the mouse events below go to the viewport and not to the list
    // itself.
    const auto rowCentre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), ListWidget::kRowPixels);
    clicks.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(clicks, std::vector<int>{0});
    // A click on the row already chosen clicks it again, once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
    // A Ctrl click cannot take the only row away.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(0));
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(model.listIndex(), 0);

    // A right press selects nothing; the model learns where it was, row by row.
    clicks.clear();
    // Both records are emptied so that the right press can be counted by itself.
    downs.clear();
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, rowCentre(2));
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, rowCentre(2));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(model.listIndex(), 0);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, 2);
    // rowAt() takes the height in the model's unit, exactly as the handler received it; a menu for
    // the row under the mouse can be built on this without changing the choice.
    EXPECT_EQ(model.rowAt(downs[0].y), 2);
    // Below the rows: nothing changes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 100));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list->currentRow(), 0);

    // A double click: the first click chooses the row, the second press is the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(doubles, 1);
    // `clicks` was emptied before the right press, and neither that press nor the click below the
    // rows added to it. The single 1 comes from the first click, so the double click added none.
    EXPECT_EQ(clicks, std::vector<int>{1});

    list->setFocus();
    clicks.clear();
    // The arrow key moves the choice from row 1 to row 2 and counts as one click.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(clicks, std::vector<int>{2});

    model.clear();
    EXPECT_EQ(list->count(), 0);
    // Still the one click from the arrow key: emptying the list takes the choice away without
    // running the handler.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST(Binders, ExtendedListSelectsRangesOnce)
{
    // The second argument allows several rows to be selected at once.
    ListBox model(QStringLiteral("lstPilotName"), true);
    Host host;
    int clicks = 0;
    auto wired329 = model.onClick([&] { ++clicks; });
    auto* list = host.place(new ListWidget(model, host.window.get()), {10, 10, 150, 120});
    for (int i = 0; i < 5; ++i)
        model.addItem(QStringLiteral("Pilot %1").arg(i + 1));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    const auto rowCentre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(clicks, 1);
    // Shift extends the selection from the row clicked before, 1, to row 3. Two more rows become
    // selected, yet the handler runs once for the user's one action.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(3));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(model.selectedRows(), (std::vector<int>{1, 2, 3}));
    // With several rows selected, the index is that of the row last acted on.
    EXPECT_EQ(model.listIndex(), 3);
    // Control takes row 2 out of the range and leaves 1 and 3. Taking a row out is a click too.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(model.selectedRows(), (std::vector<int>{1, 3}));

    // Code selects rows one at a time; the widget shows each.
    model.setSelected(4, true);
    EXPECT_TRUE(list->item(4)->isSelected());
    EXPECT_EQ(clicks, 4);
    // A plain click drops rows 1, 3 and 4 and selects row 0. Four rows change state, and the
    // handler still runs once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(model.selectedRows(), std::vector<int>{0});
}

TEST(Binders, ComboByCodeAndByUser)
{
    ComboBox model(QStringLiteral("cmbSkill"));
    Host host;
    std::vector<int> clicks;
    auto wired360 = model.onClick([&] { clicks.push_back(model.listIndex()); });
    std::vector<int> highlighted;
    auto wired362 = model.onHighlight([&](int row) { highlighted.push_back(row); });
    int drops = 0;
    auto wired364 = model.onDropDown([&] { ++drops; });
    // The rows are added before the widget exists, so its constructor has to copy what the model
    // already holds.
    for (const char* s : {"Rookie", "Veteran", "Ace"})
        model.addItem(QLatin1String(s), 40);
    auto* combo = host.place(new ComboWidget(model, host.window.get()));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->itemData(1).toInt(), 40);
    // A plain QComboBox chooses its first row as soon as it gets one; here no row may be chosen
    // until the model says so.
    EXPECT_EQ(combo->currentIndex(), -1);

    model.setListIndex(1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(clicks, std::vector<int>{1});

    combo->setFocus();
    // On the closed box the arrow key chooses directly, from row 1 to row 2, without dropping the
    // list.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(model.listIndex(), 2);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));

    // A wheel over the closed box changes nothing.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(model.listIndex(), 2);

    // Opens the list by a direct call, so the count does not depend on where the arrow is drawn.
    combo->showPopup();
    EXPECT_EQ(drops, 1);
    // Raises the signal as if the pointer were over row 0. Highlighting only reports the row; the
    // choice stays at 2.
    emit combo->highlighted(0);
    EXPECT_EQ(highlighted, std::vector<int>{0});
    combo->hidePopup();

    model.clear();
    EXPECT_EQ(combo->count(), 0);
    // The clicks are still those for rows 1 and 2; the highlight, the wheel and the emptying added
    // none.
    EXPECT_EQ(clicks.size(), 2u);
    model.setBackColour(kRed);
    EXPECT_EQ(combo->palette().color(QPalette::Active, QPalette::Button), QColor(255, 0, 0));
    // Going back to the system's window colour must remove the red from the Button role again.
    model.setBackColour(kWindowBackground);
    EXPECT_NE(combo->palette().color(QPalette::Active, QPalette::Button), QColor(255, 0, 0));
}

// The box shows the model's rows, texts and data, after every kind of change to them, the
// chosen row included.
TEST(Binders, ComboFollowsEveryChangeOfItsRows)
{
    ComboBox model(QStringLiteral("cmbStart"));
    Host host;
    auto* combo = host.place(new ComboWidget(model, host.window.get()));
    const auto expectShown = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(combo->count(), model.count());
        for (int i = 0; i < model.count(); ++i) {
            EXPECT_EQ(combo->itemText(i), model.itemText(i)) << "row " << i;
            EXPECT_EQ(combo->itemData(i).toInt(), model.itemData(i)) << "row " << i;
        }
        EXPECT_EQ(combo->currentIndex(), model.listIndex());
    };
    for (int i = 0; i < 6; ++i)
        model.addItem(QStringLiteral("Field %1").arg(i), 100 + i);
    model.setListIndex(4);
    expectShown("filled one row at a time");
    // A datum alone tells the view nothing; it goes with the next change of the rows.
    model.setItemData(2, 7);
    model.addItem(QStringLiteral("Field 6"), 106);
    expectShown("a datum changed, then a row added");
    model.setItemText(1, QStringLiteral("Renamed"));
    expectShown("a text changed in place");
    model.removeItem(3);
    expectShown("a row removed in the middle");
    model.removeItem(model.count() - 1);
    expectShown("the last row removed");
    model.clear();
    model.addItem(QStringLiteral("Field 0"), 9);
    model.addItem(QStringLiteral("Field 0"), 10);
    expectShown("the same text again with other data");
}

// Hiding a box, or leaving it, before its list was ever opened makes no list; once opened and
// closed without a choice, the close is still told.
TEST(Binders, ComboMakesItsListOnlyWhenOpened)
{
    ComboBox model(QStringLiteral("cmbSkill"));
    Host host;
    int closed = 0;
    auto wired = model.onCloseUp([&] { ++closed; });
    model.addItem(QStringLiteral("Rookie"), 40);
    auto* combo = host.place(new ComboWidget(model, host.window.get()));
    combo->hide();
    combo->show();
    combo->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(combo->findChildren<QAbstractItemView*>().isEmpty());
    EXPECT_EQ(closed, 0);

    combo->showPopup();
    combo->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(closed, 1);
}

TEST(Binders, OptionButtonsChooseOnce)
{
    OptionGroup model(QStringLiteral("OptFamily"), {QStringLiteral("Fighters"), QStringLiteral("Bombers"),
                                                    QStringLiteral("List All")});
    Host host;
    std::vector<int> clicks;
    auto wired409 = model.onClick([&](int i) { clicks.push_back(i); });
    QWidget* parent = host.window.get();
    // Takes one parent for each button, so buttons of one group may sit in different containers;
    // here all three share the window.
    OptionGroupBinder* binder = BindOptionGroup(model, {parent, parent, parent});
    for (int i = 0; i < 3; ++i) {
        // The buttons stand 25 pixels apart: the second is at 10 + 25 * 1 = 35, as checked below.
        model.button(i).move(10 * 15.0, (10 + 25 * i) * 15.0, 100 * 15.0, 20 * 15.0);
        binder->group()->button(i)->show();
    }
    auto* second = qobject_cast<QRadioButton*>(binder->group()->button(1));
    EXPECT_EQ(second->text(), QStringLiteral("Bombers"));
    EXPECT_EQ(second->geometry(), QRect(10, 35, 100, 20));
    // Until a choice is made the group has no button checked, and binding must not make one up.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(binder->group()->button(i)->isChecked());

    model.choose(2);
    EXPECT_TRUE(binder->group()->button(2)->isChecked());
    EXPECT_EQ(clicks, std::vector<int>{2});
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(clicks, (std::vector<int>{2, 1}));
    EXPECT_EQ(model.chosen(), 1);
    // Clicking the button already chosen runs nothing, so the count stays at 2. A list behaves
    // differently: there the same row clicks again.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(clicks.size(), 2u);

    model.button(0).setBackColour(Rgb(0, 128, 0));
    // Without this flag the widget would not fill its own background, and the colour in its
    // palette would not be seen.
    EXPECT_TRUE(binder->group()->button(0)->autoFillBackground());
    EXPECT_EQ(binder->group()->button(0)->palette().color(QPalette::Window), QColor(0, 128, 0));
    model.button(0).setEnabled(false);
    EXPECT_FALSE(binder->group()->button(0)->isEnabled());
}

TEST(Binders, UpDownStepsEvenAtTheBounds)
{
    // The range is 0 to 2 and the value starts at 1, so a single step up reaches the bound.
    UpDown model(QStringLiteral("updwnGroupView"), 0, 2, 1);
    UpDown across(QStringLiteral("btnXPos"), -272, 272, 0, true);
    Host host;
    int changes = 0, ups = 0, downs = 0;
    auto wired443 = model.onChange([&] { ++changes; });
    auto wired444 = model.onUpClick([&] { ++ups; });
    auto wired445 = model.onDownClick([&] { ++downs; });
    auto* updown = host.place(new UpDownWidget(model, host.window.get()), {10, 10, 17, 22});
    QTest::mouseClick(updown->upButton(), Qt::LeftButton);
    EXPECT_EQ(model.value(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ups, 1);
    // At the bound the value stays 2 and no change is reported, but the arrow click itself is, so
    // `ups` goes on to 2.
    QTest::mouseClick(updown->upButton(), Qt::LeftButton);
    EXPECT_EQ(model.value(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ups, 2);
    QTest::mouseClick(updown->downButton(), Qt::LeftButton);
    EXPECT_EQ(model.value(), 1);
    EXPECT_EQ(downs, 1);

    auto* horizontal = host.place(new UpDownWidget(across, host.window.get()), {40, 10, 34, 22});
    // Lying on its side, the control has its up arrow on the right, pointing right, and the down
    // arrow steps towards the negative end.
    EXPECT_EQ(horizontal->upButton()->arrowType(), Qt::RightArrow);
    EXPECT_GT(horizontal->upButton()->x(), horizontal->downButton()->x());
    QTest::mouseClick(horizontal->downButton(), Qt::LeftButton);
    EXPECT_EQ(across.value(), -1);

    // A move over an arrow is a move over the control, in its own twips.
    std::vector<MouseEventArgs> moves;
    auto wired468 = model.onMouseMove([&](const MouseEventArgs& e) { moves.push_back(e); });
    // The event is built by hand with no button held and sent straight to the arrow, so the real
    // pointer plays no part.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), updown->downButton()->mapToGlobal(QPointF(3, 4)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(updown->downButton(), &move);
    // Guards the back() calls below, which need at least one entry.
    ASSERT_FALSE(moves.empty());
    EXPECT_DOUBLE_EQ(moves.back().x, 3 * 15.0);
    // The position inside the arrow is shifted by the arrow's own place in the control, so the
    // handler gets one coordinate system for both arrows.
    EXPECT_DOUBLE_EQ(moves.back().y, (updown->downButton()->y() + 4) * 15.0);
}

TEST(Binders, FrameDragDropsOnTheControlUnderTheMouse)
{
    Frame source(QStringLiteral("fraStationary"), QStringLiteral("Stationary Types"));
    Frame target(QStringLiteral("mapTarget"), QStringLiteral("Target"));
    Host host;
    QGroupBox* from = host.place(BindFrame(source, host.window.get()), {10, 10, 100, 60});
    host.place(BindFrame(target, host.window.get()), {200, 10, 150, 150});
    // The models get the same places as the widgets: 3000 / 15 = 200 and 2250 / 15 = 150 match the
    // target's pixels above.
    source.move(150, 150, 1500, 900);
    target.move(3000, 150, 2250, 2250);
    // A drag begins only because this handler asks for it; a press alone would not start one.
    auto wired486 = source.onMouseDown([&](const MouseEventArgs&) { source.drag(); });
    Control* dropped = nullptr;
    QPointF at;
    auto wired489 = target.onDragDrop([&](Control& c, double x, double y) {
        dropped = &c;
        at = {x, y};
    });
    QTest::mousePress(from, Qt::LeftButton, {}, QPoint(20, 20));
    // The release goes to the widget that was pressed, so the drop point is converted to its
    // coordinates. Window point (230, 50) is (220, 40) for the source at (10, 10), well outside
    // its own area.
    const QPoint over = from->mapFromGlobal(host.window->mapToGlobal(QPoint(230, 50)));
    QTest::mouseRelease(from, Qt::LeftButton, {}, over);
    EXPECT_EQ(dropped, &source);
    // The drop is reported relative to the target at (200, 10): 230 - 200 = 30 and 50 - 10 = 40
    // pixels, times 15.
    EXPECT_DOUBLE_EQ(at.x(), 30 * 15.0);
    EXPECT_DOUBLE_EQ(at.y(), 40 * 15.0);
}

TEST(Binders, TimerDriverFollowsTheModel)
{
    Timer model;
    int ticks = 0;
    // Switches the timer off from inside its own third tick, so the driver has to cope with a stop
    // while a tick is being handled.
    auto wired505 = model.onTimer([&] {
        if (++ticks == 3)
            model.setEnabled(false);
    });
    TimerDriver driver(model);
    EXPECT_FALSE(driver.timer()->isActive());
    model.setInterval(5);
    // An interval alone does not start the timer; it runs only when it is enabled as well.
    EXPECT_FALSE(driver.timer()->isActive());
    model.setEnabled(true);
    EXPECT_TRUE(driver.timer()->isActive());
    EXPECT_EQ(driver.timer()->interval(), 5);
    QElapsedTimer clock;
    clock.start();
    // The five-second limit turns a timer that does not run into a failed test rather than an
    // endless loop.
    while (ticks < 3 && clock.elapsed() < 5000)
        QTest::qWait(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(driver.timer()->isActive());
    // Thirty milliseconds are six intervals, enough for a tick after the stop to show itself.
    QTest::qWait(30);
    EXPECT_EQ(ticks, 3);
    // A QTimer with interval 0 fires whenever the event loop is idle. In the model 0 means no
    // ticks, so even when enabled the driver must keep its timer stopped.
    model.setInterval(0);
    model.setEnabled(true);
    EXPECT_FALSE(driver.timer()->isActive());
}
