#include "controls/SharedDrawingsStyle.h"
#include "harness/PaletteRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A palette of its own, as a window gives a control it colours: other colours in each colour group.
QPalette colouredPalette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, QColor(255, 255, 160));
    palette.setColor(QPalette::Base, QColor(255, 255, 224));
    palette.setColor(QPalette::ButtonText, QColor(200, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(190, 190, 120));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 60, 60));
    return palette;
}

struct ControlKind {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

const ControlKind kinds[] = {
    {"combo box",
     [] {
         auto list = std::make_unique<QComboBox>();
         list->addItems({QStringLiteral("Keine Wartezeit"), QStringLiteral("Warte 1 sek")});
         return list;
     }},
    {"scroll bar", [] { return std::make_unique<QScrollBar>(Qt::Vertical); }},
    {"spin box", [] { return std::make_unique<QSpinBox>(); }},
    {"push button", [] { return std::make_unique<QPushButton>(QStringLiteral("Schliessen")); }},
    {"tool button", [] { return std::make_unique<QToolButton>(); }},
};

// The control of that kind with its own coloured palette, drawn by style.
QImage drawn(const ControlKind &kind, QStyle &style, bool enabled) {
    const std::unique_ptr<QWidget> control = kind.make();
    control->setStyle(&style);
    control->setPalette(colouredPalette());
    control->setEnabled(enabled);
    control->resize(120, 60);
    return control->grab().toImage();
}

} // namespace

// Each control that has its own palette has its own palette object; the style's drawings of the second one
// are kept under the first one's key.
TEST(SharedDrawingsStyle, controlsWithEqualPalettesOfTheirOwn_areDrawnWithOnePaletteObject) {
    for (const ControlKind &kind : kinds) {
        auto *recorder = new harness::PaletteRecorder;
        SharedDrawingsStyle style(recorder);

        (void)drawn(kind, style, true);
        const QSet<qint64> first = recorder->keys;
        (void)drawn(kind, style, true);

        EXPECT_FALSE(first.isEmpty()) << kind.name;
        EXPECT_EQ(recorder->keys, first) << kind.name;
    }
}

// What the style draws with the shared palette object is what it draws with the control's own: the same
// colours, in the colour group of the control's state.
TEST(SharedDrawingsStyle, aControlDrawnWithTheSharedPalette_looksAsWithItsOwn) {
    for (const ControlKind &kind : kinds) {
        for (const bool enabled : {true, false}) {
            SharedDrawingsStyle shared(QStyleFactory::create(QStringLiteral("Fusion")));
            const std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Fusion")));
            // The first control leaves its palette object to the style; the second is drawn with it.
            (void)drawn(kind, shared, enabled);

            EXPECT_EQ(drawn(kind, shared, enabled), drawn(kind, *own, enabled))
                << kind.name << (enabled ? " enabled" : " disabled");
        }
    }
}

// Qt's message boxes and file dialog ask the style for their signs and buttons at every opening.
TEST(SharedDrawingsStyle, theStylesOwnIcons_areMadeOnce) {
    SharedDrawingsStyle style;
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical, QStyle::SP_FileDialogBack,
          QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogContentsView}) {
        EXPECT_EQ(style.standardIcon(icon).cacheKey(), style.standardIcon(icon).cacheKey()) << int(icon);
    }
}
