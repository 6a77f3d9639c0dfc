#include "controls/ReadOnlyBox.h"

#include <QLineEdit>
#include <QPalette>

namespace readOnlyBox {

void apply(QLineEdit &box) {
    box.setReadOnly(true);
    box.setFocusPolicy(Qt::NoFocus);
    QPalette palette = box.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    box.setPalette(palette);
}

} // namespace readOnlyBox
