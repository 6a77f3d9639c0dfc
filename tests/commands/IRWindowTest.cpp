/*
 * Drives the IR control window with no controller port through its own widgets and checks what the
 * slot list, the file list, the message boxes, the scripted file dialogs and the project record
 * hold afterwards. The helpers at the top build IR code files byte by byte: a header record, then
 * one fixed-size record per entry, each entry chosen by a kind letter and its 1-based number.
 * IRWindowFiles adds scripted file dialogs so export and import run unattended, and its
 * exportThreeSlots gives several tests the same three-entry file. Most tests set the record or
 * slot codes before open(), act on buttons, rows or menus, then compare.
 */
#include "IRSamples.h"
#include "IRWindowFixture.h"

#include "commands/IRCodeFile.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "commands/IRWindowState.h"
#include "commands/NumberRanges.h"
#include "controls/ScriptedFileDialogs.h"
#include "platform/Encoding.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <vector>

namespace {

using platform::vbNo;
using platform::vbYes;

// Builds a code of length bytes, all equal to fill except the first, which holds the length
// itself. For example, codeOf(12, 'x') is the byte 12 followed by eleven 'x'. length must be at
// least 1 for code[0] to exist.
QByteArray codeOf(int length, char fill) {
    QByteArray code(length, fill);
    code[0] = char(length);
    return code;
}

// One entry of an IR code file as this program exports it. Kinds: 'c' a sound entry, 'm' one without a
// model, 'e' one without a code, 'b' one whose code is only blanks, 'd' one damaged (its length byte says
// more than the code field holds), 'x' one damaged and without a model, 't' one whose code is nine TAB
// bytes, 'n' one whose model ends in a no-break space (0xA0).
struct FileEntry {
    QByteArray model;
    QByteArray function;
    QByteArray code;
    // Written into the code-length field as is, so it may disagree with code.size(): the damaged
    // kinds set 0xE7, and the empty-code kind sets 0.
    quint8 lengthByte;
};

// Derives an entry from its kind and number alone, so a test can rebuild the expected entry later
// from the same two values. The code is codeOf(8 + number % 50, 'A' + number % 26). For example,
// number 3 gives 11 bytes: the byte 11, then ten 'D'.
FileEntry fileEntry(char kind, int number) {
    const QByteArray function = "Taste " + QByteArray::number(number);
    const QByteArray code = codeOf(8 + number % 50, char('A' + number % 26));
    switch (kind) {
    case 'm':
        // An empty model, so the name field starts with thirteen blanks.
        return {{}, function, code, quint8(code.size())};
    case 'e':
        return {"Loewe", function, {}, 0};
    case 'b':
        return {"Loewe", function, QByteArray(32, ' '), 32};
    case 'd':
        // The code bytes stay sound, so only the length byte marks the entry as damaged.
        return {"Loewe", function, code, 0xE7};
    case 'x':
        return {{}, function, code, 0xE7};
    case 't':
        return {"Loewe", function, QByteArray(9, '\t'), 9};
    case 'n':
        return {"Sony\xA0", function, code, quint8(code.size())};
    default:
        return {"Loewe", function, code, quint8(code.size())};
    }
}

// Overwrites bytes.size() bytes at the field's offset. The record keeps its size as long as the
// bytes fit, so the rest of a field stays as blank fill.
void putField(QByteArray &record, modIRControl::IrcField field, const QByteArray &bytes) {
    record.replace(field.offset, bytes.size(), bytes);
}

// Writes the entries of the kinds given, in their order, as an IR code file exported by this program.
QString writeIrcFile(const QString &path, const QByteArray &kinds) {
    namespace Header = modIRControl::IrcHeaderField;
    namespace Entry = modIRControl::IrcEntryField;
    // Every record, the header included, starts as IrcRecordSize blanks, so any byte that no field
    // sets reads as padding.
    QByteArray header(modIRControl::IrcRecordSize, ' ');
    putField(header, Header::Model, "QLV 730 with IRControl");
    putField(header, Header::Tag, "IRC_");
    // The count goes into the first of two bytes, with a zero byte after it, so this helper holds
    // at most 255 entries. The long-file test's 82 entries give the bytes 82 and 0.
    putField(header, Header::EntryCount, QByteArray(1, char(kinds.size())) + QByteArray(1, '\0'));
    QByteArray file = header;
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        // Entries are numbered from 1, the same way the tests number them when they rebuild
        // entries with fileEntry.
        const FileEntry entry = fileEntry(kinds[k], int(k) + 1);
        QByteArray record(modIRControl::IrcRecordSize, ' ');
        // The model is cut or padded to exactly 13 bytes, then one blank, then the function, so
        // both share the single name field.
        putField(record, Entry::Name, entry.model.leftJustified(13, ' ', true) + ' ' + entry.function);
        // The length byte is set on its own after the blank fill, so a damaged kind can give a
        // value that disagrees with the code's real size.
        record[Entry::CodeLength.offset] = char(entry.lengthByte);
        putField(record, Entry::Code, entry.code);
        file += record;
    }
    QFile out(path);
    // These are EXPECT and not ASSERT, because a fatal assertion cannot return from a function
    // that yields a value; a failed open or a short write still fails the test.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_EQ(out.write(file), file.size());
    // Returning the path lets a test write a file and import it in one expression.
    return path;
}

// Colours packed the way modIRControl::rgb packs them, so they compare directly with the
// learn-mode caption colours.
constexpr quint32 black = modIRControl::rgb(0, 0, 0);
constexpr quint32 darkRed = modIRControl::rgb(200, 0, 0);
constexpr quint32 blue = modIRControl::rgb(0, 0, 200);

} // namespace

// Seeds slot 3's names and an otherwise unused byte, and marks slot 5 as failed, before the window
// opens, so the first view can be checked against the record and against the state table.
TEST_F(IRWindowOffline, openingShowsEveryControlTextAndEverySlotAndKeepsTheRecord) {
    slot(3).Reserved3 = 7;
    // The leading blanks are gone from the shown row, as the Text(3) check shows, while the record
    // comparison proves the stored name keeps them.
    slot(3).Model = QStringLiteral("  Loewe");
    slot(3).Function = QStringLiteral("Power");
    modIRControl::IRSlotState[5] = modIRControl::SlotLearnFailed;
    // A full copy of the record, so any write made during opening shows up as a difference.
    const project::ProjectDataRecord before = project::ProjectData;
    open();

    // An empty list means every control that the language text names exists on the form.
    EXPECT_EQ(modLanguage::FormTextControlsMissing(window()), QStringList());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("QLV IR-Control"));
    EXPECT_EQ(control<QPushButton>("cmdIRCSaveQLV")->text(), QStringLiteral("IR-Daten in den QLV speichern"));
    EXPECT_EQ(control<QLabel>("lblQLVIRDataCaption")->text(), QStringLiteral(" QLV IR-Data"));
    EXPECT_EQ(project::ProjectData, before) << "opening changes nothing in the record, Reserved3 included";

    // 96 slots, captioned with two-digit numbers from 00 to 95.
    ASSERT_EQ(slotList().ListCount(), 96);
    EXPECT_EQ(slotList().Caption(0), QStringLiteral("IR Command 00"));
    EXPECT_EQ(slotList().Caption(95), QStringLiteral("IR Command 95"));
    EXPECT_EQ(slotList().Text(3), QStringLiteral("Loewe"));
    EXPECT_EQ(slotList().SecondText(3), QStringLiteral("Power"));
    EXPECT_EQ(slotList().MaxLength(3), 16);
    EXPECT_EQ(slotList().MaxLength2(3), 16);
    // Only the slot whose state is SlotLearnFailed gets the error picture; its neighbour shows the
    // OK picture.
    EXPECT_EQ(slotList().PictureID(5), frmIRControl::PictureError);
    EXPECT_EQ(slotList().PictureID(4), frmIRControl::PictureOk);
    EXPECT_EQ(slotList().HeadCaption(4), QStringLiteral("IR Lernmodus"));
    EXPECT_EQ(fileList().ListCount(), 0);
    EXPECT_EQ(slotList().ListIndex(), 0);

    // Without a port nothing that talks to the controller can start, and the rows get no test buttons.
    for (const char *name : {"cmdIRCLearn", "cmdIRCLearnAll", "cmdIRCLoadQLV", "cmdIRCSaveQLV", "cmdIRCStop"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    // File work, the info box and closing need no port, so these five buttons stay enabled.
    for (const char *name : {"cmdIRCLoad", "cmdIRCExport", "cmdIRCRemoveAll", "cmdInfo", "cmdQuit"})
        EXPECT_TRUE(control<QPushButton>(name)->isEnabled()) << name;
    // Rows get no test button offline, but their learn-mode menu stays usable.
    EXPECT_FALSE(slotList().EnabledButton());
    EXPECT_TRUE(slotList().EnabledMenu());
    EXPECT_TRUE(control<QCheckBox>("chkFastTransfer")->isChecked());
    EXPECT_FALSE(control<QPushButton>("cmdZEBBusIRCmd")->isVisible());
    screenshot(QStringLiteral("irwindow"));
}

// Each pictured button's icon is drawn at device pixel ratio 2.0 and compared with every earlier
// one, so a shared or missing picture fails. The accessible name must equal the caption.
TEST_F(IRWindowOffline, everyButtonButCloseShowsItsOwnPictureBeforeItsCaption) {
    open();
    const char *pictured[] = {"cmdIRCLoad",     "cmdIRCAdded",     "cmdIRCAddedAll", "cmdIRCExport",
                              "cmdIRCRemove",   "cmdIRCRemoveAll", "cmdInfo",        "cmdEIBIRCmd",
                              "cmdZEBBusIRCmd", "cmdIRCLearn",     "cmdIRCLearnAll", "cmdIRCLoadQLV",
                              "cmdIRCSaveQLV",  "cmdIRCStop"};
    QList<QImage> pictures;
    for (const char *name : pictured) {
        SCOPED_TRACE(name);
        auto *button = control<QPushButton>(name);
        // At ratio 2.0 the pixmap has twice the icon size in pixels, which the next check relies
        // on.
        const QImage picture = button->icon().pixmap(button->iconSize(), 2.0).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), button->iconSize() * 2) << "drawn for the screen's density";
        // QList::contains compares QImage by pixel content, so two buttons drawing the same
        // picture are caught even if their icons are separate objects.
        EXPECT_FALSE(pictures.contains(picture)) << "a picture of its own";
        pictures << picture;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), button->text());
        // The bus button is hidden offline, and a hidden button has no laid-out width worth
        // checking.
        if (button->isVisible()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << "picture and caption fit";
        }
    }
    // Close is the one button without a picture.
    EXPECT_TRUE(control<QPushButton>("cmdQuit")->icon().isNull());
}

// Stored bytes 0 and 1 both show mode 1 in black. Byte 7, outside 0 to 4, shows an empty caption
// in the system window-text colour.
TEST_F(IRWindowOffline, learnModeByteChoosesCaptionAndColour) {
    const struct {
        quint8 stored;
        QString caption;
        quint32 colour;
    } cases[] = {
        {0, QStringLiteral("1 Normal"), black},
        {1, QStringLiteral("1 Normal"), black},
        {2, QStringLiteral("2 Schwierig"), darkRed},
        {3, QStringLiteral("3 Normal wiederholt"), blue},
        {4, QStringLiteral("4 Schwierig wiederholt"), darkRed},
        {7, QString(), SysColor::WindowText},
    };
    // Case i goes into slot i, so six slots are seeded before opening.
    for (size_t i = 0; i < std::size(cases); ++i)
        slot(int(i)).LearnMode = cases[i].stored;
    open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(slotList().Caption2(int(i)), cases[i].caption) << int(cases[i].stored);
        EXPECT_EQ(slotList().Caption2ForeColor(int(i)), cases[i].colour) << int(cases[i].stored);
    }
    // Slot 0 holds byte 0 yet shows "1 Normal"; the byte must stay 0 after it has been shown.
    EXPECT_EQ(slot(0).LearnMode, 0) << "showing mode 1 does not rewrite the byte";
}

// Menu entry 0 is the heading, and entries 1 to 4 are the modes.
TEST_F(IRWindowOffline, learnModeMenuSetsCaptionColourAndStoredByte) {
    open();
    EXPECT_EQ(slotList().MenuCaption(0), QStringLiteral("IR Lernmodus"));
    EXPECT_EQ(slotList().MenuCaption(3), QStringLiteral("3 Normal wiederholt"));

    // The second argument is the chosen menu entry: 3 sets the caption, the blue colour and the
    // stored byte all at once.
    window().tlbQLVIRData_AfterMenuShow(10, 3);
    EXPECT_EQ(slotList().Caption2(10), QStringLiteral("3 Normal wiederholt"));
    EXPECT_EQ(slotList().Caption2ForeColor(10), blue);
    EXPECT_EQ(slot(10).LearnMode, 3);

    // Choice 0 means the menu closed with nothing picked, so the previous mode stays in the row
    // and in the record.
    window().tlbQLVIRData_AfterMenuShow(10, 0);
    EXPECT_EQ(slotList().Caption2(10), QStringLiteral("3 Normal wiederholt")) << "closed without a choice";
    EXPECT_EQ(slot(10).LearnMode, 3);
}

// Row 10 moves the selection to 11, while row 95 has no next row and keeps it. Each case opens and
// closes its own window.
TEST_F(IRWindowOffline, removeEmptiesTheSelectedSlotAndMovesOnUnlessOnTheLast) {
    const struct {
        int row;
        int selectedAfter;
    } cases[] = {{10, 11}, {95, 95}};
    for (const auto &c : cases) {
        // The row gets a real code, so the removal has something to empty.
        ASSERT_TRUE(modIRControl::SetSlotCode(c.row, codeOf(12, 'x')));
        slot(c.row).LearnMode = 2;
        slot(c.row).Model = QStringLiteral("Sony");
        slot(c.row).Function = QStringLiteral("Mute");
        open();
        slotList().setListIndex(c.row);
        click("cmdIRCRemove");
        EXPECT_TRUE(modIRControl::GetSlotCode(c.row).isEmpty()) << c.row;
        EXPECT_EQ(slotList().Text(c.row), QString()) << c.row;
        EXPECT_EQ(slotList().SecondText(c.row), QString()) << c.row;
        EXPECT_EQ(slotList().ListIndex(), c.selectedAfter);
        EXPECT_EQ(slot(c.row).LearnMode, 2) << "the learn mode stays";
        EXPECT_TRUE(harness::boxes().shown().isEmpty()) << "no question is asked";
        // Quit is what writes the row names back, so the emptied function shows in the record only
        // after it.
        click("cmdQuit");
        EXPECT_EQ(slot(c.row).Function.withoutPadding(), QString()) << "closing stores the emptied names";
        close();
    }
}

// Slots 0, 40 and 95 carry a code, learn mode 4, a name and a failed state, so the reset is
// checked at both ends and in the middle.
TEST_F(IRWindowOffline, newListWithoutPortEmptiesEverySlotAndAsksNoSecondQuestion) {
    for (int i : {0, 40, 95}) {
        ASSERT_TRUE(modIRControl::SetSlotCode(i, codeOf(20, 'c')));
        slot(i).LearnMode = 4;
        slot(i).Reserved3 = 9;
        slot(i).Function = QStringLiteral("Play");
        modIRControl::IRSlotState[size_t(i)] = modIRControl::SlotLearnFailed;
    }
    open();
    slotList().setListIndex(40);
    // Yes answers the first question. The second box is a message with the same text the offline
    // controller runs show, and no second question is asked.
    harness::boxes().answer(vbYes);
    click("cmdIRCRemoveAll");

    EXPECT_EQ(harness::boxes().texts(), (QStringList{text(816), text(788)}));
    ASSERT_EQ(slotList().ListCount(), 96);
    // After the reset every slot shows its default caption, mode 1 and the OK picture. The stored
    // learn-mode byte, code length and slot state are all 0.
    for (int i = 0; i < 96; ++i) {
        EXPECT_EQ(slotList().Caption(i), QStringLiteral("IR Command %1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(slotList().Caption2(i), QStringLiteral("1 Normal")) << i;
        EXPECT_EQ(slotList().SecondText(i), QString()) << i;
        EXPECT_EQ(slotList().PictureID(i), frmIRControl::PictureOk) << i;
        EXPECT_EQ(slot(i).CodeLen, 0) << i;
        EXPECT_EQ(slot(i).LearnMode, 0) << i;
        EXPECT_EQ(modIRControl::IRSlotState[size_t(i)], 0) << i;
    }
    // The selection returns to row 0, even though it was on 40.
    EXPECT_EQ(slotList().ListIndex(), 0);
}

// Answering No leaves the slot code at its 20 bytes, and only the question appears.
TEST_F(IRWindowOffline, newListAnsweredNoChangesNothing) {
    ASSERT_TRUE(modIRControl::SetSlotCode(7, codeOf(20, 'c')));
    open();
    harness::boxes().answer(vbNo);
    click("cmdIRCRemoveAll");
    EXPECT_EQ(slot(7).CodeLen, 20);
    EXPECT_EQ(harness::boxes().texts(), QStringList{text(816)});
}

TEST_F(IRWindowOffline, infoBoxListsTheLearnModesAndTheVersionOrQuestionMarks) {
    const struct {
        QString version;
        QString ending;
    } cases[] = {
        {QString(), QStringLiteral("IRVersion: ???")},
        {QStringLiteral("         "), QStringLiteral("IRVersion: ???")},
        {QStringLiteral("IR V2.01"), QStringLiteral("IRVersion:IR V2.01 ")},
    };
    open();
    for (const auto &c : cases) {
        // The version is set on the open window's record before each click, so the box is built
        // anew from it every time.
        project::ProjectData.ControllerState.IRVersion = c.version;
        harness::boxes().clear();
        click("cmdInfo");
        ASSERT_EQ(harness::boxes().shown().size(), 1);
        const auto &box = harness::boxes().shown().front();
        EXPECT_TRUE(box.text.endsWith(c.ending)) << box.text.toStdString();
        // Lines in the box are separated by CR LF, starting with the first learn mode.
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("IR-Lernmode 1\r\n")));
        EXPECT_TRUE(box.text.contains(QStringLiteral("IR-Lernmode 4\r\n")));
        EXPECT_EQ(platform::iconOf(box.style), platform::vbInformation);
    }
}

// Row 0, selected on opening, gets a function name before the four runs. The box list then holds
// one message per run, in call order, and the learn-all run shows a text of its own.
TEST_F(IRWindowOffline, runsThatNeedTheControllerSayThereIsNoConnection) {
    open();
    slotList().setSecondText(0, QStringLiteral("Power"));
    window().cmdIRCLearn_Click();
    window().cmdIRCLearnAll_Click();
    window().cmdIRCLoadQLV_Click();
    window().cmdIRCSaveQLV_Click();
    EXPECT_EQ(harness::boxes().texts(), (QStringList{text(788), text(801), text(788), text(788)}));
}

// The 16 held bytes hold NULs, blanks, a 0xFF, a TAB and a no-break space. The shown name keeps
// only "TV", the TAB and the no-break space.
TEST_F(IRWindowOffline, closingAndTheBusButtonCopyTheRowNamesIntoTheRecord) {
    // A name the row shows as the record holds it keeps its bytes, those of unused memory among them.
    const QByteArray held("\0 TV\xFF\t\xA0      \0\0", 16);
    // Model and function of slot 5 get the same bytes, so both can be checked against held after
    // closing.
    modIRControl::TakeNameBytes(slot(5).Model, held);
    modIRControl::TakeNameBytes(slot(5).Function, held);
    open();
    EXPECT_EQ(slotList().Text(5), platform::fromAnsi("TV\t\xA0"));
    slotList().setText(4, QStringLiteral("Bang & Olufsen X"));
    slotList().setSecondText(4, QStringLiteral("Lauter"));
    // The bus button opens the bus IR command window modally, with the names already in the record.
    QString busWindow;
    QString modelWhileOpen;
    // The bus button blocks until its modal window closes, so this zero-delay timer runs inside
    // that window's event loop. It records the window's name and slot 4's model, then closes the
    // window.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        busWindow = dialog->objectName();
        // Read while the bus window is open, this proves the row names reach the record before the
        // window opens, not after it closes.
        modelWhileOpen = slot(4).Model.withoutPadding();
        dialog->close();
    });
    click("cmdEIBIRCmd");
    EXPECT_EQ(busWindow, QStringLiteral("frmIREIB"));
    EXPECT_EQ(modelWhileOpen, QStringLiteral("Bang & Olufsen X"));
    EXPECT_EQ(slot(4).Model.withoutPadding(), QStringLiteral("Bang & Olufsen X"));
    EXPECT_EQ(slot(4).Function.withoutPadding(), QStringLiteral("Lauter"));
    slotList().setSecondText(4, QStringLiteral("Leiser"));
    // Slot 5's function gets the shown text with blanks around it. Closing must still keep the
    // held bytes, because the text without the blanks matches what was shown.
    slotList().setSecondText(5, platform::fromAnsi(" TV\t\xA0  "));
    window().close();
    EXPECT_EQ(slot(4).Function.withoutPadding(), QStringLiteral("Leiser"));
    // The model row was never edited, so its stored bytes, including NULs and 0xFF, come back
    // unchanged.
    EXPECT_EQ(platform::toAnsi(slot(5).Model.value()), held);
    EXPECT_EQ(platform::toAnsi(slot(5).Function.value()), held) << "blanks around the shown name aside";
}

// Nothing reaches the controller as "?": a model or function name takes no character the controller's
// code page cannot hold, whichever way it comes into the row. The row keeps its name, and a message in
// the language in use names the characters it did not take.
TEST_F(IRWindowOffline, namesTakeNoCharacterTheControllerCannotHoldAndTheUserLearnsWhich) {
    slot(3).Model = QStringLiteral("Sony");
    slot(3).Function = QStringLiteral("Power");
    open();
    // Finds the line edit of row 3 among the list's children by its "index" property, and returns
    // nullptr if there is none.
    const auto box = [this](const char *name) {
        for (auto *found : slotList().findChildren<QLineEdit *>(QLatin1String(name)))
            if (found->property("index").toInt() == 3)
                return found;
        return static_cast<QLineEdit *>(nullptr);
    };
    box("txtText")->setFocus(Qt::OtherFocusReason);
    // A key event that carries Ω as its text, as typing would send it.
    QTest::sendKeyEvent(QTest::Click, box("txtText"), Qt::Key_unknown, QString::fromUtf8("\u03A9"),
                        Qt::NoModifier);
    QCoreApplication::processEvents();
    // The message names the refused character together with its code point.
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{QString::fromUtf8("Das Zeichen \u03A9 (U+03A9) kann der QLV nicht speichern; die "
                                            "Eingabe wurde nicht \u00FCbernommen.")});
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().last().style), platform::vbExclamation);

    // In English, from the shipped language file beside the program.
    ASSERT_TRUE(QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")),
                            QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"))));
    modLanguage::LoadLanguage(2);
    harness::boxes().clear();
    // The pasted text holds two CJK characters, a blank and a character outside the BMP, which
    // QString stores as a surrogate pair. The message lists that character once with its full code
    // point, keeps the order, and leaves out the accepted blank.
    QApplication::clipboard()->setText(QString::fromUtf8("\u4E2D\u6587 \U0001F4FA"));
    box("txtText2")->setFocus(Qt::OtherFocusReason);
    box("txtText2")->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(
        harness::boxes().texts(),
        QStringList{QString::fromUtf8("The QLV cannot store the characters \u4E2D (U+4E2D), \u6587 (U+6587), "
                                      "\U0001F4FA (U+1F4FA); the entry was not taken.")});

    // The whole entry was refused, so both rows still show their old names.
    EXPECT_EQ(slotList().Text(3), QStringLiteral("Sony"));
    EXPECT_EQ(slotList().SecondText(3), QStringLiteral("Power"));
    // Closing stores the unchanged names, so nothing refused reaches the record.
    window().close();
    EXPECT_EQ(slot(3).Model.withoutPadding(), QStringLiteral("Sony"));
    EXPECT_EQ(slot(3).Function.withoutPadding(), QStringLiteral("Power"));
}

// The file side: export, import into the file list, copying entries into slots.
class IRWindowFiles : public IRWindowOffline {
protected:
    // Names three slots (the third without a model) with codes and exports them.
    QString exportThreeSlots() {
        // The code fill is 'a' plus the slot number, so slot 5 gets 'f' and slot 9 gets 'j', which
        // later tests expect back. "SixteenCharsLong" fills the 16 characters a row allows.
        const struct {
            int slot;
            QString model, function;
            int codeLength;
        } named[] = {
            {2, QStringLiteral("Samsung TV"), QStringLiteral("Power"), 24},
            {5, QStringLiteral("Denon"), QStringLiteral("SixteenCharsLong"), 30},
            {9, QString(), QStringLiteral("Mute"), 12},
        };
        for (const auto &n : named) {
            slot(n.slot).Model = n.model;
            slot(n.slot).Function = n.function;
            EXPECT_TRUE(modIRControl::SetSlotCode(n.slot, codeOf(n.codeLength, char('a' + n.slot))));
        }
        open();
        const QString path = harness::scratchPath(QStringLiteral("three.irc"));
        dialogs.answer(path);
        click("cmdIRCExport");
        // A successful export shows one box: a text, CR LF, then the path.
        EXPECT_EQ(harness::boxes().texts(), QStringList{text(786) + QStringLiteral("\r\n") + path});
        // Cleared so that each test starts with an empty box list.
        harness::boxes().clear();
        return path;
    }
    void import(const QString &path) {
        dialogs.answer(path);
        click("cmdIRCLoad");
    }

    // Holds the paths queued with answer() and records each dialog request, so tests can check
    // titles, filters and the order of save and open.
    ScriptedFileDialogs dialogs;
};

// Export follows slot order, so file rows 0, 1 and 2 hold slots 2, 5 and 9.
TEST_F(IRWindowFiles, exportedSlotsComeBackAsFileRowsSplitIntoModelAndFunction) {
    const QString path = exportThreeSlots();
    import(path);

    // Two requests: the export's save dialog first, then the import's open dialog.
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_TRUE(dialogs.requests()[0].save);
    EXPECT_FALSE(dialogs.requests()[1].save);
    EXPECT_EQ(dialogs.requests()[0].title, QStringLiteral("IR-Code-Datei - Speichern unter"));
    EXPECT_EQ(dialogs.requests()[1].title, QStringLiteral("IR-Code-Datei - Öffnen"));
    EXPECT_EQ(dialogs.requests()[1].nameFilters, QStringList{QStringLiteral("IR-Code-Datei (*.irc)")});
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    ASSERT_EQ(fileList().ListCount(), 3);
    // File-row captions count from 1 without padding, unlike the two-digit slot captions.
    const QStringList captions{fileList().Caption(0), fileList().Caption(1), fileList().Caption(2)};
    EXPECT_EQ(captions, (QStringList{"IR Command 1", "IR Command 2", "IR Command 3"}));
    EXPECT_EQ(fileList().Text(0), QStringLiteral("Samsung TV"));
    EXPECT_EQ(fileList().SecondText(1), QStringLiteral("SixteenCharsLong"));
    EXPECT_EQ(fileList().Text(2), QString());
    EXPECT_EQ(fileList().SecondText(2), QStringLiteral("Mute"));
    // File rows are read-only, so their names can only be copied, not edited.
    EXPECT_TRUE(fileList().TextLocked(0));
    EXPECT_TRUE(fileList().SecondTextLocked(0));
    // The caption shows the path without its ".irc" ending.
    EXPECT_EQ(control<QLabel>("tlbIRCFileDataCaption")->text(),
              QStringLiteral(" Import IRC-Datei:  '") + path.chopped(4) + QLatin1Char('\''));
    EXPECT_EQ(fileList().ListIndex(), 0);
}

// File row 1 (Denon, 30-byte code of 'f') goes to slot 10, and the selection moves to 11. File row
// 2 (Mute, 12 bytes of 'j') goes to slot 95, where the selection stays.
TEST_F(IRWindowFiles, copyOneTakesCodeAndNamesAndMovesOnUnlessOnTheLastSlot) {
    import(exportThreeSlots());
    const struct {
        int fileRow;
        int target;
        int selectedAfter;
    } cases[] = {{1, 10, 11}, {2, 95, 95}};
    for (const auto &c : cases) {
        fileList().setListIndex(c.fileRow);
        slotList().setListIndex(c.target);
        click("cmdIRCAdded");
        EXPECT_EQ(slotList().Text(c.target), fileList().Text(c.fileRow));
        EXPECT_EQ(slotList().SecondText(c.target), fileList().SecondText(c.fileRow));
        EXPECT_EQ(slotList().Caption2(c.target), QStringLiteral("1 Normal"));
        EXPECT_EQ(slot(c.target).LearnMode, 1);
        EXPECT_EQ(slotList().PictureID(c.target), frmIRControl::PictureFromFile);
        EXPECT_EQ(slotList().ListIndex(), c.selectedAfter);
    }
    // The codes are compared byte for byte, so neither the export nor the import may change them.
    EXPECT_EQ(modIRControl::GetSlotCode(10), codeOf(30, 'f')) << "a 30-byte code survives the round trip";
    EXPECT_EQ(modIRControl::GetSlotCode(95), codeOf(12, 'j'));
}

// Record 0 is the header, so record 2 is entry 2 (Denon). Its length byte becomes 0xE7.
TEST_F(IRWindowFiles, copyOneOfADamagedEntrySaysSoAndKeepsTheSlot) {
    const QString path = exportThreeSlots();
    {
        // Entry 2's code-length byte says more than its 230-byte code field holds: its code is unknown.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.seek(2 * modIRControl::IrcRecordSize + modIRControl::IrcEntryField::CodeLength.offset));
        ASSERT_EQ(file.write("\xE7", 1), 1);
    }
    import(path);
    // Loading still succeeds, and the one message ends with the damaged entry's number.
    EXPECT_TRUE(harness::boxes().texts().value(0).endsWith(QStringLiteral("werden: 2")))
        << "the load names the damaged entry";
    harness::boxes().clear();
    // Slot 40 gets a code and a name, so the refused copy can be seen to change nothing.
    ASSERT_TRUE(modIRControl::SetSlotCode(40, codeOf(8, 'q')));
    slotList().setSecondText(40, QStringLiteral("Kept"));
    // File row 1 is the damaged entry 2.
    fileList().setListIndex(1);
    slotList().setListIndex(40);
    click("cmdIRCAdded");

    EXPECT_EQ(modIRControl::GetSlotCode(40), codeOf(8, 'q'));
    EXPECT_EQ(slotList().SecondText(40), QStringLiteral("Kept"));
    EXPECT_EQ(slotList().PictureID(40), frmIRControl::PictureOk);
    EXPECT_EQ(slotList().ListIndex(), 40);
    // The message appears, and the selection does not move on.
    EXPECT_EQ(harness::boxes().texts(), QStringList{text(1160)});

    harness::boxes().clear();
    // File row 0 is entry 1, which is sound, so the same slot takes it without a message.
    fileList().setListIndex(0);
    click("cmdIRCAdded");
    EXPECT_EQ(slotList().Text(40), QStringLiteral("Samsung TV")) << "a sound entry is still copied";
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// With no import the file list is empty, so the slot keeps its picture and the selection stays.
TEST_F(IRWindowFiles, copyOneWithoutAnImportCopiesNothing) {
    open();
    slotList().setListIndex(4);
    click("cmdIRCAdded");
    EXPECT_EQ(slotList().PictureID(4), frmIRControl::PictureOk);
    EXPECT_EQ(slotList().ListIndex(), 4);
}

// The file holds Samsung TV and Denon, both with a model, and Mute without one. From slot 20,
// entry 2 would replace slot 21, which holds the name "Taken".
TEST_F(IRWindowFiles, copyAllPassesOverRowsWithoutModelAndAsksBeforeReplacingANamedSlot) {
    import(exportThreeSlots());
    slotList().setSecondText(21, QStringLiteral("Taken"));
    ASSERT_TRUE(modIRControl::SetSlotCode(21, codeOf(8, 'z')));
    slotList().setListIndex(20);
    harness::boxes().answer(vbNo);
    click("cmdIRCAddedAll");

    EXPECT_EQ(slotList().Text(20), QStringLiteral("Samsung TV"));
    // The question quotes the slot's function between two texts.
    EXPECT_EQ(harness::boxes().texts(), (QStringList{text(782) + QStringLiteral(" 'Taken' ") + text(783)}));
    EXPECT_EQ(modIRControl::GetSlotCode(21), codeOf(8, 'z')) << "a refused replacement keeps the slot";
    EXPECT_EQ(slotList().SecondText(21), QStringLiteral("Taken"));
    // After the refusal the box list holds only the question, and the buttons are back in their
    // state for no run.
    EXPECT_TRUE(control<QPushButton>("cmdIRCAddedAll")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdIRCStop")->isEnabled());

    harness::boxes().clear();
    // From 94, entries 1 and 2 fill 94 and 95. The run ends before the model-less entry 3 is
    // reached, so no message about it appears.
    slotList().setListIndex(94);
    click("cmdIRCAddedAll");
    EXPECT_EQ(slotList().Text(94), QStringLiteral("Samsung TV"));
    EXPECT_EQ(slotList().SecondText(95), QStringLiteral("SixteenCharsLong"));
    EXPECT_EQ(slotList().ListIndex(), 95) << "the run ends after the last slot";
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// Entry 1 has one byte changed, entry 3 no model: neither is copied, entry 2 still goes to the slot after
// the first, not into the first one's place, and entry 3 takes no slot.
TEST_F(IRWindowFiles, copyAllKeepsEachEntrysPlaceAndNamesTheDamagedOnes) {
    // Record 1 is entry 1, the one after the header record. One byte at the start of its code
    // field is overwritten.
    const QString path = exportThreeSlots();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(modIRControl::IrcRecordSize + modIRControl::IrcEntryField::Code.offset));
        ASSERT_EQ(file.write("\x19", 1), 1);
    }
    import(path);
    // The import reports entry 1 as damaged while loading.
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{QStringLiteral("Diese Einträge der IR-Datei sind beschädigt und können nicht "
                                         "übernommen werden: 1")});
    harness::boxes().clear();
    // Slots 30 and 32 get codes and models, so it shows which slots the run left alone.
    for (int row : {30, 32}) {
        ASSERT_TRUE(modIRControl::SetSlotCode(row, codeOf(8, 'q')));
        slotList().setText(row, QStringLiteral("Kept %1").arg(row));
    }
    slotList().setListIndex(30);
    // From 30: damaged entry 1 keeps slot 30 as it was and uses up its place, entry 2 goes to 31,
    // and model-less entry 3 takes no slot. The selection ends on 32.
    click("cmdIRCAddedAll");

    // One box joins the damaged-entry summary, a second text and the passed-over summary (1 of 3,
    // number 3) with CR LF.
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{QStringLiteral("1 von 3 Einträgen der IR-Datei sind beschädigt und wurden nicht "
                                         "übernommen: 1\r\n") +
                          text(1095) + QStringLiteral("\r\n") + text(1049).arg(1).arg(3).arg(3)});
    // Slot 32 is untouched, because entry 3 was passed over and took no slot.
    for (int row : {30, 32}) {
        EXPECT_EQ(modIRControl::GetSlotCode(row), codeOf(8, 'q')) << row;
        EXPECT_EQ(slotList().Text(row), QStringLiteral("Kept %1").arg(row)) << row;
        EXPECT_EQ(slotList().PictureID(row), frmIRControl::PictureOk) << row;
    }
    EXPECT_EQ(slotList().Text(31), QStringLiteral("Denon"));
    EXPECT_EQ(modIRControl::GetSlotCode(31), codeOf(30, 'f'));
    EXPECT_EQ(slotList().PictureID(31), frmIRControl::PictureFromFile);
    EXPECT_EQ(slotList().ListIndex(), 32);
}

TEST_F(IRWindowFiles, fileCutShortIsLoadedAsFarAsItGoesAndSaysSo) {
    const QString path = exportThreeSlots();
    QFile file(path);
    // A header and two full entries, plus only 100 bytes of the third.
    ASSERT_TRUE(file.resize(3 * modIRControl::IrcRecordSize + 100));
    import(path);
    // Only the two complete entries become rows, and the message compares them with the header's
    // count of 3.
    EXPECT_EQ(fileList().ListCount(), 2);
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{QStringLiteral("Der Kopf der IR-Datei nennt 3 Einträge, die Datei enthält aber 2. "
                                         "Sie ist womöglich unvollständig oder beschädigt !")});
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().first().style), platform::vbExclamation);
}

// Slot 2's code starts with 05 but is nine bytes long, so its first byte is not its length. Slot
// 4's codeOf code is valid.
TEST_F(IRWindowFiles, exportOfACodeTheFileCannotHoldNamesTheSlotAndLeavesItOut) {
    slot(2).Function = QStringLiteral("Power");
    ASSERT_TRUE(modIRControl::SetSlotCode(2, QByteArray::fromHex("05AABBCCDDEEFF1122")));
    slot(4).Function = QStringLiteral("Mute");
    ASSERT_TRUE(modIRControl::SetSlotCode(4, codeOf(12, 'm')));
    open();
    const QString path = harness::scratchPath(QStringLiteral("odd.irc"));
    dialogs.answer(path);
    click("cmdIRCExport");
    // The note after the path lists the left-out slot numbers in two digits.
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{text(786) + QStringLiteral("\r\n") + path +
                          QStringLiteral("\r\nDiese IR-Befehle wurden nicht exportiert, weil das erste Byte "
                                         "ihres Codes nicht dessen Länge angibt, wie es eine IRC-Datei "
                                         "verlangt: 02")});
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().first().style), platform::vbExclamation);
    // Only the header and slot 4 were written.
    EXPECT_EQ(QFileInfo(path).size(), 2 * modIRControl::IrcRecordSize) << "the header and slot 4";

    harness::boxes().clear();
    // With slot 4's function cleared, nothing is left to write. The box starts with a different
    // text and the path, still ends with the note about slot 2, and no file is created.
    slotList().setSecondText(4, QString());
    const QString none = harness::scratchPath(QStringLiteral("none.irc"));
    dialogs.answer(none);
    click("cmdIRCExport");
    // section(…, 0, 1) keeps the first two CR LF-separated lines.
    EXPECT_EQ(harness::boxes().texts().first().section(QStringLiteral("\r\n"), 0, 1),
              text(787) + QStringLiteral("\r\n") + none);
    EXPECT_TRUE(harness::boxes().texts().first().endsWith(QStringLiteral("verlangt: 02")));
    EXPECT_FALSE(QFileInfo::exists(none));
}

TEST_F(IRWindowFiles, fileOfAnotherMakerShowsMakerAndModelOnEveryRow) {
    const QString path = exportThreeSlots();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray model = QByteArray("RC-5 Remote").leftJustified(30, ' ');
    // The header's 30-byte model field is replaced with another model, padded with blanks.
    bytes.replace(modIRControl::IrcHeaderField::Model.offset, 30, model);
    // The bytes are read and written back at the same size, so the file length and the entries
    // stay as they were.
    file.seek(0);
    file.write(bytes);
    file.close();
    import(path);

    ASSERT_EQ(fileList().ListCount(), 3);
    // The maker text as modIRControl reads it from IrcHeader, trimmed the same way the row shows
    // it.
    const QString maker = modIRControl::IrcText(modIRControl::IrcHeader, modIRControl::IrcHeaderField::Maker);
    EXPECT_EQ(fileList().Text(1), maker.trimmed() + QStringLiteral(" RC-5 Remote"));
    // With a foreign model, the function row holds the entry's whole name field, model part and
    // function part together.
    EXPECT_EQ(fileList().SecondText(1).left(5), QStringLiteral("Denon")) << "the whole entry name";
    EXPECT_TRUE(fileList().SecondText(1).endsWith(QStringLiteral("SixteenCharsLong")));
}

TEST_F(IRWindowFiles, unreadableFileOrEmptyExportIsReportedAndChangesNothing) {
    import(exportThreeSlots());
    const QString bad = harness::scratchPath(QStringLiteral("bad.irc"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 300 bytes of 'x' fit no header, so the import refuses the file.
    file.write(QByteArray(300, 'x'));
    file.close();
    import(bad);
    EXPECT_TRUE(harness::boxes().texts().endsWith(text(810) + QStringLiteral("\r\n") + bad));
    // A failed import leaves the previous rows in place.
    EXPECT_EQ(fileList().ListCount(), 3) << "the list keeps the last good import";

    harness::boxes().clear();
    // An empty answer acts as a cancelled dialog.
    dialogs.answer(QString());
    click("cmdIRCLoad");
    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << "a cancelled dialog changes nothing";

    // With every function name cleared, no slot is exported.
    for (int i = 0; i < 96; ++i)
        slotList().setSecondText(i, QString());
    const QString none = harness::scratchPath(QStringLiteral("none.irc"));
    dialogs.answer(none);
    click("cmdIRCExport");
    EXPECT_EQ(harness::boxes().texts().last(), text(787) + QStringLiteral("\r\n") + none);
    EXPECT_FALSE(QFileInfo::exists(none));
    // The empty export reports the path, creates no file and leaves the button usable.
    EXPECT_TRUE(control<QPushButton>("cmdIRCExport")->isEnabled());
}

TEST_F(IRWindowOffline, modalWindowClosesWithItsCloseButtonAndKeepsTypedNames) {
    // showModal blocks, so this timer runs inside the modal loop. It types a function into row 6
    // and clicks Close, which ends showModal.
    QTimer::singleShot(0, [] {
        auto *window = qobject_cast<frmIRControl *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        auto *list =
            qobject_cast<TextListbox *>(platform::findControl(*window, QStringLiteral("tlbQLVIRData")));
        list->setSecondText(6, QStringLiteral("Eject"));
        QTest::mouseClick(
            qobject_cast<QPushButton *>(platform::findControl(*window, QStringLiteral("cmdQuit"))),
            Qt::LeftButton);
    });
    frmIRControl::showModal(nullptr);
    // The typed name reaches the record through the close button, not through a direct call.
    EXPECT_EQ(slot(6).Function.withoutPadding(), QStringLiteral("Eject"));
}

// Copy all places the entries from the selected slot on: a row without a model or a code is passed over
// and takes no slot, a damaged entry keeps its slot as it was and its place, and a code or a model is
// taken with every byte but the padding blanks.
TEST_F(IRWindowFiles, copyAllPassesOverRowsWithoutModelOrCodeAndKeepsTheSlotsOfDamagedEntries) {
    // Each case lists, per entry, the slot it must fill (-1 for none), the entries passed over,
    // the damaged ones and the selection after the run. For example, "cdcc" from 10: entry 2 is
    // damaged and keeps slot 11 empty but still uses it, so entries 3 and 4 go to 12 and 13, and
    // the selection ends on 14. "cxcc" counts the damaged model-less entry as passed over, not as
    // damaged.
    const struct {
        const char *kinds;
        int firstSlot;
        std::vector<int> landsIn; // per entry, where it lands (-1: nowhere)
        std::vector<int> passedOver, damaged;
        int selectedAfter;
    } cases[] = {
        {"cmcc", 10, {10, -1, 11, 12}, {2}, {}, 13},      {"cecc", 10, {10, -1, 11, 12}, {2}, {}, 13},
        {"cbcc", 10, {10, -1, 11, 12}, {2}, {}, 13},      {"mmcm", 0, {-1, -1, 0, -1}, {1, 2, 4}, {}, 1},
        {"cdcc", 10, {10, -1, 12, 13}, {}, {2}, 14},      {"cxcc", 10, {10, -1, 11, 12}, {2}, {}, 13},
        {"cdmc", 10, {10, -1, -1, 12}, {3}, {2}, 13},     {"ctnc", 10, {10, 11, 12, 13}, {}, {}, 14},
        {"cmccc", 94, {94, -1, 95, -1, -1}, {2}, {}, 95},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kinds);
        // Every case starts from the default record in a fresh window, so slots a case does not
        // fill must be empty.
        close();
        project::SetDefaultData();
        open();
        import(writeIrcFile(harness::scratchPath(QStringLiteral("entries.irc")), c.kinds));
        harness::boxes().clear();
        slotList().setListIndex(c.firstSlot);
        click("cmdIRCAddedAll");

        // Marks the slots that must hold entries. Every other slot, including a slot kept by a
        // damaged entry, must stay empty with the OK picture.
        std::vector<bool> filled(96, false);
        for (std::size_t k = 0; k < c.landsIn.size(); ++k) {
            const int target = c.landsIn[k];
            if (target < 0)
                continue;
            filled[std::size_t(target)] = true;
            const FileEntry entry = fileEntry(c.kinds[k], int(k) + 1);
            EXPECT_EQ(modIRControl::GetSlotCode(target), entry.code) << "entry " << k + 1;
            // The model goes through fromAnsi, so the no-break space of kind 'n' must arrive as
            // that same character.
            EXPECT_EQ(slotList().Text(target), platform::fromAnsi(entry.model)) << "entry " << k + 1;
            EXPECT_EQ(slotList().SecondText(target), QString::fromLatin1(entry.function))
                << "entry " << k + 1;
        }
        for (int target = 0; target < 96; ++target) {
            if (filled[std::size_t(target)])
                continue;
            EXPECT_TRUE(modIRControl::GetSlotCode(target).isEmpty()) << "slot " << target;
            EXPECT_EQ(slotList().SecondText(target), QString()) << "slot " << target;
            EXPECT_EQ(slotList().PictureID(target), frmIRControl::PictureOk) << "slot " << target;
        }
        EXPECT_EQ(slotList().ListIndex(), c.selectedAfter);

        // The expected single box: the damaged summary and a second text first, then the
        // passed-over summary, joined by CR LF.
        QStringList lines;
        const int rows = int(std::strlen(c.kinds));
        if (!c.damaged.empty())
            lines << text(1094).arg(c.damaged.size()).arg(rows).arg(modIRControl::numberRanges(c.damaged, 1))
                  << text(1095);
        if (!c.passedOver.empty())
            lines << text(1049)
                         .arg(c.passedOver.size())
                         .arg(rows)
                         .arg(modIRControl::numberRanges(c.passedOver, 1));
        EXPECT_EQ(harness::boxes().texts(),
                  lines.isEmpty() ? QStringList() : QStringList{lines.join("\r\n")});
        // Any damaged entry makes the box an exclamation, and passed-over entries alone make it
        // information.
        if (!lines.isEmpty()) {
            EXPECT_EQ(platform::iconOf(harness::boxes().shown().first().style),
                      c.damaged.empty() ? platform::vbInformation : platform::vbExclamation);
        }
    }
}

// A file of 82 entries whose 26th has no model: entries 27 to 82 go to the slots right after entry 25.
TEST_F(IRWindowFiles, copyAllOfALongFileWithAModelLessRow_putsNoLaterEntryOneSlotLate) {
    // Index 25 is entry 26, the one without a model.
    QByteArray kinds(82, 'c');
    kinds[25] = 'm';
    open();
    import(writeIrcFile(harness::scratchPath(QStringLiteral("long.irc")), kinds));
    harness::boxes().clear();
    slotList().setListIndex(0);
    click("cmdIRCAddedAll");

    for (int number = 1; number <= 82; ++number) {
        if (number == 26)
            continue;
        // Entries before 26 land one slot below their number, and later ones land two below. For
        // example, entry 27 goes to slot 25, and entry 82 goes to slot 80.
        const int target = number < 26 ? number - 1 : number - 2;
        EXPECT_EQ(slotList().SecondText(target), QStringLiteral("Taste %1").arg(number))
            << "entry " << number;
        EXPECT_EQ(modIRControl::GetSlotCode(target), fileEntry('c', number).code) << "entry " << number;
    }
    EXPECT_EQ(slotList().SecondText(80), QStringLiteral("Taste 82"));
    // Slot 81 stays empty, since the 81 usable entries fill slots 0 to 80.
    EXPECT_EQ(slotList().SecondText(81), QString());
    EXPECT_EQ(slotList().ListIndex(), 81);
    // One of 82 entries was passed over: number 26.
    EXPECT_EQ(harness::boxes().texts(), QStringList{text(1049).arg(1).arg(82).arg(26)});
}
