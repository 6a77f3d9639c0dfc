#include "controls/KeptValues.h"

#include "controls/ModalStack.h"
#include "controls/ReadOnlyBox.h"
#include "controls/RunGateState.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <type_traits>

namespace runs {

namespace {

// Set while a value is being put back: what that changes is the program's own.
bool puttingBack = false;

// One operation at a time, at one gate: whether a change of the control comes from anything but the program,
// and so is put back.
bool fromOutside(const QWidget &control) {
    if (puttingBack || detail::runsOwnCode() || detail::setByRunInEvents(control))
        return false;
    return covered(control) ||
           (detail::holdStands() && (!control.isEnabled() || readOnlyBox::isReadOnly(control)));
}

template <class Control, class Read, class Write, class Signal>
void keep(Control &control, Read read, Write write, Signal changed) {
    using Shown = std::decay_t<std::invoke_result_t<Read, Control &>>;
    QObject::connect(&control, changed, &control,
                     [&control, read, write, shown = Shown((control.*read)())]() mutable {
                         if (puttingBack)
                             return;
                         if (!fromOutside(control)) {
                             shown = (control.*read)();
                             return;
                         }
                         puttingBack = true;
                         (control.*write)(shown);
                         puttingBack = false;
                     });
}

// A list's check marks, each item's as the program set it last. The items a list has change as the program
// fills it: what it shows is taken anew then.
void keepCheckMarks(QListWidget &list) {
    struct Marks {
        QHash<const QListWidgetItem *, Qt::CheckState> shown;
        void takeFrom(const QListWidget &list) {
            shown.clear();
            for (int row = 0; row < list.count(); ++row)
                shown.insert(list.item(row), list.item(row)->checkState());
        }
    };
    auto marks = std::make_shared<Marks>();
    marks->takeFrom(list);
    const auto takeAnew = [&list, marks] { marks->takeFrom(list); };
    QAbstractItemModel *model = list.model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &list, takeAnew);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &list, takeAnew);
    QObject::connect(model, &QAbstractItemModel::modelReset, &list, takeAnew);
    QObject::connect(&list, &QListWidget::itemChanged, &list, [&list, marks](QListWidgetItem *item) {
        if (puttingBack)
            return;
        if (!fromOutside(list) || !marks->shown.contains(item)) {
            marks->shown.insert(item, item->checkState());
            return;
        }
        puttingBack = true;
        item->setCheckState(marks->shown.value(item));
        puttingBack = false;
    });
}

} // namespace

void keepShownValue(QWidget &control) {
    if (auto *box = qobject_cast<QLineEdit *>(&control)) {
        keep(*box, &QLineEdit::text, &QLineEdit::setText, &QLineEdit::textChanged);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(&control)) {
        keep(*text, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText,
             &QPlainTextEdit::textChanged);
    } else if (auto *bar = qobject_cast<QAbstractSlider *>(&control)) {
        keep(*bar, &QAbstractSlider::value, &QAbstractSlider::setValue, &QAbstractSlider::valueChanged);
    } else if (auto *list = qobject_cast<QComboBox *>(&control)) {
        keep(*list, &QComboBox::currentIndex, &QComboBox::setCurrentIndex, &QComboBox::currentIndexChanged);
    } else if (auto *button = qobject_cast<QAbstractButton *>(&control)) {
        // Only a checkable button tells of its toggles.
        keep(*button, &QAbstractButton::isChecked, &QAbstractButton::setChecked, &QAbstractButton::toggled);
    } else if (auto *rows = qobject_cast<QListWidget *>(&control)) {
        keep(*rows, &QListWidget::currentRow, qOverload<int>(&QListWidget::setCurrentRow),
             &QListWidget::currentRowChanged);
        keepCheckMarks(*rows);
    }
}

} // namespace runs
