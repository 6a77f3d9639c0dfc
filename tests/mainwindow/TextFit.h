#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Texts that do not fit their controls: for every visible control under the window that shows a text of
// the program (labels, buttons, check and option buttons, group box titles, tab heads, combo boxes'
// entries, the column headers of text lists), the text's width by the control's own font metrics against the
// room the control and its style give it. One line per text that does not fit, naming the control, the text
// and both widths.
namespace textfit {

[[nodiscard]] QStringList cutTexts(const QWidget &window);

} // namespace textfit
