// The byte entry of a row: the description, ASCII and HEX boxes, their keys and the code table.
#include "commands/frmUserCmd.h"

#include "commands/PictureToggle.h"
#include "commands/frmAscCode.h"
#include "controls/EntryBox.h"
#include "controls/FocusToEnd.h"
#include "controls/KeyCodes.h"
#include "controls/ScopedFlag.h"
#include "link/HexText.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QScrollBar>

namespace {

// KeyUp codes that txtUserASC_KeyUp ignores, together with Enter.
constexpr int ctrlKey = 17;
constexpr int backspace = 8;
// The characters txtUserHEX_KeyPress lets through, compared after upper-casing, so a typed "a"
// passes like "A"; the space is the separator between byte pairs.
const QString hexCharacters = QStringLiteral("0123456789ABCDEF ");

} // namespace

void frmUserCmd::focusToEnd(EntryBox *box) {
    modHelp::FocusToEnd(box);
}

// Enter walks Info, then ASCII, then HEX of the same row, then Info of the next row; from the HEX
// box of the last row it goes to the first row and turns the page, from page 9 back to 0, so row 3
// on page 9 leads to row 0 on page 0.
void frmUserCmd::enterWalk(int row, Box from) {
    switch (from) {
    case InfoBox:
        focusToEnd(m_rows[row].txtUserASC);
        break;
    case AsciiBox:
        focusToEnd(m_rows[row].txtUserHEX);
        break;
    case HexBox:
        if (row < RowCount - 1) {
            focusToEnd(m_rows[row + 1].txtInfo);
        } else {
            focusToEnd(m_rows[0].txtInfo);
            const int page = pageScroll->value();
            pageScroll->setValue(page == LastPage ? 0 : page + 1);
        }
        break;
    }
}

// Touches the toggle only when its state differs, so setting the same state again sets nothing.
void frmUserCmd::setRS232(int row, bool checked) {
    PictureToggle &toggle = *m_rows[row].chkOutRS232;
    if (toggle.isChecked() != checked)
        toggle.setChecked(checked);
}

void frmUserCmd::showAsciiOfHex(int row) {
    m_rows[row].txtUserASC->setTextUnlessSame(modHelp2::HexToAscii(m_rows[row].txtUserHEX->text(), true));
}

// Returning 0 swallows Enter after it moved the focus; every other key comes back unchanged and is
// typed.
int frmUserCmd::txtInfo_KeyPress(int index, int keyAscii) {
    if (keyAscii != keyCodes::Enter)
        return keyAscii;
    enterWalk(index, InfoBox);
    return 0;
}

int frmUserCmd::txtUserASC_KeyPress(int index, int keyAscii) {
    if (keyAscii != keyCodes::Enter)
        return keyAscii;
    enterWalk(index, AsciiBox);
    return 0;
}

void frmUserCmd::txtUserASC_KeyUp(int index, int keyCode) {
    Row &row = m_rows[index];
    // A key that did not edit the text (an arrow, Shift, End) must not rebuild the bytes from it: the
    // ASCII view shows 00 as "|" and would turn every 00 into 7C.
    if (keyCode == ctrlKey || keyCode == keyCodes::Enter || !row.asciiEdited)
        return;
    // Cleared before rebuilding, so the next key that edits nothing finds it false and leaves the
    // bytes alone.
    row.asciiEdited = false;
    // The box takes only characters the code page holds, so each has its byte.
    if (const std::optional<QString> hex = modHelp2::AsciiToHex(row.txtUserASC->text(), false))
        row.txtUserHEX->setTextUnlessSame(*hex);
    const QString ascii = row.txtUserASC->text();
    if (ascii.contains(QLatin1Char('|')))
        platform::MsgBox(modLanguage::LanguageText[msg::AsciiChangedNulls],
                         platform::vbExclamation | platform::vbMsgBoxSetForeground, platform::programTitle);
    // The RS232 output follows the text: on while it holds characters, off once it is emptied.
    setRS232(index, !ascii.isEmpty());
}

int frmUserCmd::txtUserHEX_KeyPress(int index, int keyAscii) {
    if (keyAscii == keyCodes::Enter) {
        enterWalk(index, HexBox);
        return 0;
    }
    {
        // The flag is set only while the toggle is checked, so its handler stores nothing; the row
        // is stored on the Change and KeyUp path.
        const controls::ScopedFlag checking(SuppressEvents);
        setRS232(index, true);
    }
    // Backspace always passes; any other key must be a hex digit or the space, else 0 drops it.
    const bool passes = keyAscii == backspace || hexCharacters.contains(QChar(keyAscii).toUpper());
    return passes ? keyAscii : 0;
}

void frmUserCmd::txtUserHEX_Change(int index) {
    EntryBox &hex = *m_rows[index].txtUserHEX;
    const QString filtered = modHelp2::FilterHexChars(hex.text(), false);
    if (filtered != hex.text()) {
        // The caret stays behind the characters it was behind: those dropped before it no longer count.
        const int caret = int(modHelp2::FilterHexChars(hex.text().left(hex.cursorPosition()), false).size());
        hex.setText(filtered);
        hex.setCursorPosition(caret);
    }
    // Code 0 is not Enter, so this refreshes the ASCII view and stores the row unless events are
    // suppressed, without regrouping the pairs.
    txtUserHEX_KeyUp(index, 0);
}

void frmUserCmd::txtUserHEX_KeyUp(int index, int keyCode) {
    showAsciiOfHex(index);
    if (keyCode == keyCodes::Enter)
        txtUserHEX_LostFocus(index);
    if (!SuppressEvents)
        SaveUsrCmdRow(index);
}

void frmUserCmd::txtUserHEX_LostFocus(int index) {
    EntryBox &hex = *m_rows[index].txtUserHEX;
    hex.setTextUnlessSame(modHelp2::FormatHexPairs(hex.text(), false));
}

void frmUserCmd::txtUserHEX_DblClick(int index) {
    const EntryBox &hex = *m_rows[index].txtUserHEX;
    const qsizetype length = hex.selectedText().size();
    // Only one selected pair, alone (2 characters) or with its space (3), stands for one byte.
    if (length != 2 && length != 3)
        return;
    // Each byte takes three characters ("41 42 43"), so a selection starting at 3 gives 3 / 3.0 =
    // 1, the second character of the ASCII box.
    const int byte = qRound(hex.selectionStart() / 3.0);
    EntryBox &ascii = *m_rows[index].txtUserASC;
    ascii.setFocus(Qt::OtherFocusReason);
    ascii.setSelection(byte, 1);
}

void frmUserCmd::cmdAscHex_Click(int index) {
    {
        // The dialog lives in its own block and is destroyed before AscCodeResult is read.
        frmAscCode table(this);
        table.exec();
    }
    const QString result = AscCodeResult.trimmed();
    // An empty result leaves the row as it was.
    if (result.isEmpty())
        return;
    m_rows[index].txtUserHEX->setTextUnlessSame(modHelp2::FormatHexPairs(result, false));
    setRS232(index, true);
}
