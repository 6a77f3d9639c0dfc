/*
 * Builds the main window's plain controls and their look. Each control is made through make, so it
 * is named at creation. Pictures are looked up under the ":/pictures/" resource prefix and
 * rendered for the label's pixel ratio. The colour helpers change a copy of the control's palette.
 */
#include "mainwindow/WizardControls.h"

#include "controls/SvgPicture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

namespace wizard {

namespace {

// Only the bare file name is passed around, so "arrow.svg" becomes ":/pictures/arrow.svg".
QString resourcePath(const QString &file) {
    return QStringLiteral(":/pictures/") + file;
}

} // namespace

QSize naturalSize(const QString &file) {
    return controls::svgSize(resourcePath(file));
}

void setPicture(QLabel &control, const QString &file, QSize size) {
    control.setPixmap(controls::svgPicture(resourcePath(file), control.devicePixelRatioF(), size));
    // The bare file name, without the resource prefix, stays on the control as a property.
    control.setProperty("pictureFile", file);
}

QLabel *picture(QWidget *parent, const QString &name, int index, const QString &file) {
    QLabel *control = make<QLabel>(parent, name, index);
    setPicture(*control, file);
    // The label is fixed to the picture's natural size, so the layout cannot stretch or squeeze
    // the pixmap.
    control->setFixedSize(naturalSize(file));
    return control;
}

QGroupBox *frame(QWidget *parent, const QString &name, int index) {
    return make<QGroupBox>(parent, name, index);
}

QGroupBox *separator(QWidget *parent, const QString &name) {
    QGroupBox *line = make<QGroupBox>(parent, name);
    // Two pixels high, for the one-pixel top and bottom borders in the mid and light palette
    // colours that make the etched line.
    line->setFixedHeight(2);
    line->setStyleSheet(QStringLiteral("QGroupBox { border: none; border-top: 1px solid palette(mid);"
                                       " border-bottom: 1px solid palette(light); margin: 0; padding: 0; }"));
    return line;
}

QColor greyTextColour() {
    // The application's palette, not the control's, so the grey is the same for every hint.
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

void showTransferLook(QLabel &hint, QLabel &available, QLabel &unavailable, bool canStart) {
    setTextColour(hint, canStart ? hintRed : greyTextColour());
    // Exactly one of the two pictures is visible for either value of canStart.
    available.setVisible(canStart);
    unavailable.setVisible(!canStart);
}

void setTextColour(QWidget &control, const QColor &colour) {
    // All three text roles are set, so the colour shows on labels, buttons and text boxes alike;
    // the other roles of the control's palette stay.
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    control.setPalette(palette);
}

QFont boldFont(const QWidget &control) {
    QFont font = control.font();
    font.setBold(true);
    return font;
}

} // namespace wizard
