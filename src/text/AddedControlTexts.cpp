#include "text/AddedControlTexts.h"

namespace modLanguage {

namespace {

using platform::NoIndex;
constexpr auto Caption = platform::ControlProperty::Caption;
constexpr auto ToolTip = platform::ControlProperty::ToolTip;
constexpr auto WindowTitle = platform::ControlProperty::WindowTitle;

// clang-format off
constexpr AddedControlText entries[] = {
    {1006, "frmWizard", "cmdNavi", 0, ToolTip},
    {1007, "frmWizard", "cmdNavi", 1, ToolTip},
    {1008, "frmWizard", "cmdNavi", 2, ToolTip},
    {1009, "frmWizard", "CmdHelp", NoIndex, ToolTip},
    {1010, "frmWizard", "PicGermanyShow", NoIndex, ToolTip},
    {1013, "frmFileInfo", nullptr, NoIndex, WindowTitle},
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
    {1126, "frmSearchLAN", nullptr, NoIndex, WindowTitle},
    {1127, "frmSearchLAN", "lblStart", NoIndex, Caption},
    {1128, "frmSearchLAN", "lblEnd", NoIndex, Caption},
    {1129, "frmSearchLAN", "Label2", NoIndex, Caption},
    {1130, "frmSearchLAN", "cmdDHCPServer", NoIndex, Caption},
};
// clang-format on

} // namespace

std::span<const AddedControlText> AddedControlTextTable() {
    return entries;
}

} // namespace modLanguage
