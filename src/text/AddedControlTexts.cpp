/*
 * Lists, in one constant table, the windows and controls whose texts come from added text numbers,
 * and gives the table out as a span. Each row names a text number, a window, a control (or nullptr
 * for the window itself), a control-array element (or NoIndex) and the property the text goes to.
 * A row's number, when above 0, is the value for the text's %1, so a single text serves a whole
 * row of buttons. The rows hold no state and are never changed while the program runs.
 */
#include "text/AddedControlTexts.h"

namespace modLanguage {

namespace {

using platform::NoIndex;
// Short aliases for the three properties the table sets, so each row names its property without
// writing out platform::ControlProperty.
constexpr auto Caption = platform::ControlProperty::Caption;
// Tooltips make up most rows; where a window title and a button's tooltip share one number, as
// 1013 and 1040 do, one text serves both.
constexpr auto ToolTip = platform::ControlProperty::ToolTip;
// Given only on rows whose control is nullptr (1013, 1033, 1036, 1040 and 1126); that is how a row
// reaches the window rather than one of its controls.
constexpr auto WindowTitle = platform::ControlProperty::WindowTitle;

// clang-format off
constexpr AddedControlText entries[] = {
    {626, "frmWizard", "cmdReset", NoIndex, ToolTip},
    {647, "frmWizard", "txtEIBList", NoIndex, ToolTip},
    {1006, "frmWizard", "cmdNavi", 0, ToolTip},
    {1007, "frmWizard", "cmdNavi", 1, ToolTip},
    {1008, "frmWizard", "cmdNavi", 2, ToolTip},
    {1009, "frmWizard", "CmdHelp", NoIndex, ToolTip},
    {1010, "frmWizard", "PicGermanyShow", NoIndex, ToolTip},
    {1013, "frmFileInfo", nullptr, NoIndex, WindowTitle},
    {1013, "frmWizard", "CmdFileInfo", NoIndex, ToolTip},
    {1014, "frmFileInfo", "txtDescription", NoIndex, ToolTip},
    {1015, "frmWizard", "cmdPortClose", NoIndex, ToolTip},
    {1026, "frmSearchLAN", "Label4", NoIndex, Caption},
    {1027, "frmSearchLAN", "Label1", 0, Caption},
    {1028, "frmSearchLAN", "chkFindAllVelk", NoIndex, Caption},
    {1029, "frmSearchLAN", "cmdSearchMAC", NoIndex, Caption},
    {1030, "frmAscCode", "List1", NoIndex, ToolTip},
    {1031, "frmAscCode", "CmdHex", 1, ToolTip},
    {1032, "frmAscCode", "CmdHex", 2, ToolTip},
    {1033, "frmIREIB", nullptr, NoIndex, WindowTitle},
    {1034, "frmIREIB", "cmdDelList", NoIndex, ToolTip},
    {1036, "frmUserCmd", nullptr, NoIndex, WindowTitle},
    {1039, "frmWizard", "chkPriVideo", NoIndex, ToolTip},
    {1040, "frmAscCode", nullptr, NoIndex, WindowTitle},
    {1040, "frmUserCmd", "cmdAscHex", 0, ToolTip},
    {1040, "frmUserCmd", "cmdAscHex", 1, ToolTip},
    {1040, "frmUserCmd", "cmdAscHex", 2, ToolTip},
    {1040, "frmUserCmd", "cmdAscHex", 3, ToolTip},
    {1070, "frmWizard", "cmdMonitorInput", 0, ToolTip},
    {1071, "frmWizard", "cmdMonitorInput", 1, ToolTip, 1},
    {1071, "frmWizard", "cmdMonitorInput", 2, ToolTip, 2},
    {1071, "frmWizard", "cmdMonitorInput", 3, ToolTip, 3},
    {1071, "frmWizard", "cmdMonitorInput", 4, ToolTip, 4},
    {1071, "frmWizard", "cmdMonitorInput", 5, ToolTip, 5},
    {1071, "frmWizard", "cmdMonitorInput", 6, ToolTip, 6},
    {1071, "frmWizard", "cmdMonitorInput", 7, ToolTip, 7},
    {1071, "frmWizard", "cmdMonitorInput", 8, ToolTip, 8},
    {1071, "frmWizard", "cmdMonitorInput", 9, ToolTip, 9},
    {1071, "frmWizard", "cmdMonitorInput", 10, ToolTip, 10},
    {1072, "frmWizard", "cmdMonitorInput", 11, ToolTip, 1},
    {1072, "frmWizard", "cmdMonitorInput", 12, ToolTip, 2},
    {1072, "frmWizard", "cmdMonitorInput", 13, ToolTip, 3},
    {1072, "frmWizard", "cmdMonitorInput", 14, ToolTip, 4},
    {1072, "frmWizard", "cmdInputSelect", 1, ToolTip, 1},
    {1072, "frmWizard", "cmdInputSelect", 2, ToolTip, 2},
    {1072, "frmWizard", "cmdInputSelect", 3, ToolTip, 3},
    {1072, "frmWizard", "cmdInputSelect", 4, ToolTip, 4},
    {1072, "frmWizard", "faderInputGain", 0, ToolTip, 1},
    {1072, "frmWizard", "faderInputGain", 1, ToolTip, 2},
    {1072, "frmWizard", "faderInputGain", 2, ToolTip, 3},
    {1072, "frmWizard", "faderInputGain", 3, ToolTip, 4},
    {1073, "frmUserCmd", "chkOutRS232", 0, ToolTip},
    {1073, "frmUserCmd", "chkOutRS232", 1, ToolTip},
    {1073, "frmUserCmd", "chkOutRS232", 2, ToolTip},
    {1073, "frmUserCmd", "chkOutRS232", 3, ToolTip},
    {1074, "frmUserCmd", "chkOutLAN", 0, ToolTip},
    {1074, "frmUserCmd", "chkOutLAN", 1, ToolTip},
    {1074, "frmUserCmd", "chkOutLAN", 2, ToolTip},
    {1074, "frmUserCmd", "chkOutLAN", 3, ToolTip},
    {1075, "frmUserCmd", "chkOutExt", 0, ToolTip},
    {1075, "frmUserCmd", "chkOutExt", 1, ToolTip},
    {1075, "frmUserCmd", "chkOutExt", 2, ToolTip},
    {1075, "frmUserCmd", "chkOutExt", 3, ToolTip},
    {1076, "frmUserCmd", "VScroll1", NoIndex, ToolTip},
    {1077, "frmWizard", "cmdRecentFileList", NoIndex, ToolTip},
    {1078, "frmWizard", "optVolCntl", 0, ToolTip},
    {1079, "frmWizard", "optVolCntl", 1, ToolTip},
    {1080, "frmWizard", "imgFlag", NoIndex, Caption},
    {1087, "frmLAN", "chkFactoryPassword", NoIndex, ToolTip},
    {1087, "frmLAN", "chkPassword", NoIndex, ToolTip},
    {1087, "frmLAN", "chkPPPOEPassword", NoIndex, ToolTip},
    {1088, "frmWizard", "cmdAddList", NoIndex, ToolTip},
    {1089, "frmWizard", "cmdRemoveList", NoIndex, ToolTip},
    {1126, "frmSearchLAN", nullptr, NoIndex, WindowTitle},
    {1127, "frmSearchLAN", "lblStart", NoIndex, Caption},
    {1128, "frmSearchLAN", "lblEnd", NoIndex, Caption},
    {1129, "frmSearchLAN", "Label2", NoIndex, Caption},
    {1130, "frmSearchLAN", "cmdDHCPServer", NoIndex, Caption},
    {1156, "frmWizard", "faderVolume", NoIndex, ToolTip},
    {1157, "frmWizard", "faderMiddle", NoIndex, ToolTip},
    {1158, "frmWizard", "faderTreble", NoIndex, ToolTip},
    {1159, "frmSearchLAN", "listIPAdr", NoIndex, ToolTip},
    {1320, "frmWizard", "PBReadQLV", NoIndex, ToolTip},
    {1321, "frmWizard", "PBTransfer", NoIndex, ToolTip},
    {1322, "frmWizard", "PBDUS", NoIndex, ToolTip},
    {1323, "frmWizard", "PBarFuv", NoIndex, ToolTip},
    {1324, "frmUserCmd", "PBRefreshQLVUsercmd", NoIndex, ToolTip},
    {1325, "frmIRControl", "ProgressBar1", NoIndex, ToolTip},
    {1326, "frmIRControl", "ProgressBar2", NoIndex, ToolTip},
    {1327, "frmSearchLAN", "ProgressBar1", NoIndex, ToolTip},
};
// clang-format on

} // namespace

// The span covers the whole constexpr array, which lives for the entire run, so a caller may keep
// it. Ids never decrease along the table, but they repeat. Element 0 of cmdMonitorInput takes 1070
// with no number, and elements 1 to 10 take 1071 with numbers 1 to 10. 1072 goes to elements 11 to
// 14, to cmdInputSelect 1 to 4 and to faderInputGain 0 to 3, each with 1 to 4. With text 1071
// "Ausgang %1", element 3 therefore reads "Ausgang 3". Rows without a number leave any %1 in their
// text unfilled.
std::span<const AddedControlText> AddedControlTextTable() {
    // The array converts to the span implicitly; the span's length is the array's bound, counted
    // from the rows.
    return entries;
}

} // namespace modLanguage
