/*
 * Tests how controls are found by name and index, and how the Caption and Text properties are set.
 * LookupWindow nests array elements Label1(0) and Label1(2) and a plain Label2 inside a frame, and
 * adds a menu with one action. findControl must find each of them at any depth, menus and QActions
 * included. It must find nothing for a missing index, a name of the wrong kind, a name in the
 * wrong case, an empty name, or a control of another window. setControlProperty returns whether
 * the property applied: Caption reaches labels, buttons, frames and menus, and Text reaches edit
 * fields, combo boxes and lists. A property of the wrong kind fails and leaves the control
 * unchanged.
 */
#include "platform/ControlLookup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::ControlProperty;
using platform::findControl;
using platform::NoIndex;
using platform::setControlProperty;

namespace {

// A window with controls nested in a frame, a control array beside a plain control of the same name
// in the frame, and a menu.
class LookupWindow : public ::testing::Test {
protected:
    // Every widget is parented into window, which owns it; the pointer members do not own what
    // they point to.
    LookupWindow() {
        auto *central = new QWidget(&window);
        window.setCentralWidget(central);
        auto *layout = new QVBoxLayout(central);
        frame = new QGroupBox(central);
        frame->setObjectName("Frame1");
        layout->addWidget(frame);
        auto *frameLayout = new QVBoxLayout(frame);
        // Indexes 0 and 2 leave a gap at 1, so a lookup of Label1(1) has to fail instead of
        // falling back to a position; arrayLabels[1] is element 2.
        for (int index : {0, 2}) {
            auto *label = new QLabel(frame);
            // markArrayElement, not setObjectName, makes a label an array element; this is why
            // Label1 without an index finds nothing.
            platform::markArrayElement(*label, "Label1", index);
            frameLayout->addWidget(label);
            arrayLabels.push_back(label);
        }
        plainLabel = new QLabel(frame);
        plainLabel->setObjectName("Label2");
        frameLayout->addWidget(plainLabel);

        menu = window.menuBar()->addMenu("Datei");
        menu->setObjectName("mnuFile");
        action = menu->addAction("Info");
        action->setObjectName("mnuFileinfo");
    }

    QMainWindow window;
    QGroupBox *frame = nullptr;
    std::vector<QLabel *> arrayLabels;
    QLabel *plainLabel = nullptr;
    QMenu *menu = nullptr;
    QAction *action = nullptr;
};

} // namespace

TEST_F(LookupWindow, findsControlsAtAnyDepthByNameAndIndex) {
    EXPECT_EQ(findControl(window, "Frame1"), frame);
    EXPECT_EQ(findControl(window, "Label1", 0), arrayLabels[0]);
    EXPECT_EQ(findControl(window, "Label1", 2), arrayLabels[1]);
    EXPECT_EQ(findControl(window, "Label2"), plainLabel);
    // Menus and menu actions are found as well, not only widgets.
    EXPECT_EQ(findControl(window, "mnuFile"), menu);
    EXPECT_EQ(findControl(window, "mnuFileinfo"), action);
}

TEST_F(LookupWindow, absentNamesIndexesAndKindsOfNameFindNothing) {
    const struct {
        const char *name;
        int index;
    } absent[] = {
        {"Label1", 1},       // an element the array lacks
        {"Label1", NoIndex}, // the array's name without an index is no plain control
        {"Label2", 0},       // a plain control is no array element
        {"label2", NoIndex}, // names compare with case
        {"Frame9", NoIndex}, {"", NoIndex},
    };
    for (const auto &c : absent)
        EXPECT_EQ(findControl(window, c.name, c.index), nullptr) << c.name << "(" << c.index << ")";
}

TEST_F(LookupWindow, aControlOfAnotherWindowIsNotFound) {
    QWidget other;
    // The label belongs to other and is not parented to window, so the lookup in window must not
    // reach it.
    auto *label = new QLabel(&other);
    label->setObjectName("lblOther");
    EXPECT_EQ(findControl(window, "lblOther"), nullptr);
    EXPECT_EQ(findControl(other, "lblOther"), label);
}

TEST(ControlProperty, captionReachesWhatEachCaptionKindShows) {
    QWidget window;
    QLabel label(&window);
    QPushButton button(&window);
    QCheckBox check(&window);
    QRadioButton option(&window);
    QGroupBox frame(&window);
    QMenu menu(&window);
    QAction item(&window);
    // Each control is paired with a getter for what it shows, since the caption ends up in text()
    // or title() depending on the kind of control.
    const std::vector<std::pair<QObject *, std::function<QString()>>> controls = {
        {&label, [&] { return label.text(); }},  {&button, [&] { return button.text(); }},
        {&check, [&] { return check.text(); }},  {&option, [&] { return option.text(); }},
        {&frame, [&] { return frame.title(); }}, {&menu, [&] { return menu.title(); }},
        {&item, [&] { return item.text(); }},
    };
    for (const auto &[control, shown] : controls) {
        EXPECT_TRUE(platform::controlHasProperty(*control, ControlProperty::Caption));
        EXPECT_FALSE(platform::controlHasProperty(*control, ControlProperty::Text));
        // The umlaut and the two trailing blanks must survive unchanged.
        EXPECT_TRUE(setControlProperty(*control, ControlProperty::Caption, "Übergabe  "))
            << control->metaObject()->className();
        EXPECT_EQ(shown(), QString("Übergabe  ")) << control->metaObject()->className();
        // Text does not apply to caption controls, and the check after it shows that the caption
        // is left as it was.
        EXPECT_FALSE(setControlProperty(*control, ControlProperty::Text, "x"));
        EXPECT_EQ(shown(), QString("Übergabe  ")) << control->metaObject()->className();
    }
}

TEST(ControlProperty, ampersandInButtonCaptionBecomesTheAccessKey) {
    QPushButton button;
    ASSERT_TRUE(setControlProperty(button, ControlProperty::Caption, "&Weiter >"));
    // The ampersand before W makes Alt+W the button's shortcut.
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::ALT | Qt::Key_W));
}

TEST(ControlProperty, singleDashMakesAMenuItemASeparatorAndAnotherCaptionUndoesIt) {
    QAction item;
    // A lone dash turns the action into a separator with empty text; the next caption turns it
    // back into a normal item.
    ASSERT_TRUE(setControlProperty(item, ControlProperty::Caption, "-"));
    EXPECT_TRUE(item.isSeparator());
    EXPECT_EQ(item.text(), QString()) << "a plain line, without the dash beside it";
    ASSERT_TRUE(setControlProperty(item, ControlProperty::Caption, "Datei-Informationen"));
    EXPECT_FALSE(item.isSeparator());
    EXPECT_EQ(item.text(), QString("Datei-Informationen"));
}

TEST(ControlProperty, textFillsTextBoxesAndEditableCombos) {
    QLineEdit line;
    QComboBox editable;
    editable.setEditable(true);
    editable.addItems({"COM1:", "COM2:"});
    editable.setCurrentIndex(1);

    // Text is stored as given, blanks included; Caption fails on a line edit and changes nothing.
    ASSERT_TRUE(setControlProperty(line, ControlProperty::Text, " 192 "));
    EXPECT_EQ(line.text(), QString(" 192 "));
    EXPECT_FALSE(setControlProperty(line, ControlProperty::Caption, "x"));
    EXPECT_EQ(line.text(), QString(" 192 "));

    // The edit field takes any text, also one that no entry bears.
    ASSERT_TRUE(setControlProperty(editable, ControlProperty::Text, "COM7:"));
    // The editable combo shows COM7: although neither of its entries bears that text.
    EXPECT_EQ(editable.currentText(), QString("COM7:"));
}

TEST(ControlProperty, multiLineBoxesShowPlainTextWithCrLfAsOneLineBreak) {
    QPlainTextEdit plain;
    QTextEdit rich;
    // The markup stays as literal text and each CR LF becomes one line break: A, an empty line, B,
    // and an empty last line make four blocks.
    const QString value = QString("<b>A</b>\r\n\r\nB\r\n");
    ASSERT_TRUE(setControlProperty(plain, ControlProperty::Text, value));
    ASSERT_TRUE(setControlProperty(rich, ControlProperty::Text, value));
    EXPECT_EQ(plain.toPlainText(), QString("<b>A</b>\n\nB\n"));
    EXPECT_EQ(rich.toPlainText(), QString("<b>A</b>\n\nB\n"));
    EXPECT_EQ(plain.document()->blockCount(), 4);
}

TEST(ControlProperty, fixedListsSelectOnlyAnEntryThatBearsExactlyTheText) {
    QComboBox fixed;
    fixed.addItems({"Kein Befehl", "Befehl 1"});
    fixed.setCurrentIndex(1);
    QListWidget list;
    list.addItems({"Kein Befehl", "Befehl 1"});
    list.setCurrentRow(1);

    const struct {
        const char *text;
        bool selects;
    } cases[] = {
        {"Kein Befehl ", false}, // a trailing blank is part of the text
        {"kein befehl", false},  // so is the case
        {"", false},
        {"Kein Befehl", true},
    };
    for (const auto &c : cases) {
        // The selection is reset to the second entry before each case, so a failed set shows as an
        // unchanged index.
        fixed.setCurrentIndex(1);
        list.setCurrentRow(1);
        EXPECT_EQ(setControlProperty(fixed, ControlProperty::Text, c.text), c.selects) << c.text;
        EXPECT_EQ(setControlProperty(list, ControlProperty::Text, c.text), c.selects) << c.text;
        EXPECT_EQ(fixed.currentIndex(), c.selects ? 0 : 1) << c.text;
        EXPECT_EQ(list.currentRow(), c.selects ? 0 : 1) << c.text;
        // No entry is added when the text matches none.
        EXPECT_EQ(fixed.count(), 2);
    }
}

TEST(ControlProperty, emptyFixedListStaysEmptyAndUnselected) {
    QComboBox fixed;
    QListWidget list;
    EXPECT_FALSE(setControlProperty(fixed, ControlProperty::Text, "9600"));
    EXPECT_FALSE(setControlProperty(list, ControlProperty::Text, "9600"));
    // -1 means no selection; the failed set does not select anything.
    EXPECT_EQ(fixed.currentIndex(), -1);
    EXPECT_EQ(list.currentRow(), -1);
}
