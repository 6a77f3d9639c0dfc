/*
 * Builds, for each test, a fresh window holding one TextListbox sized to its hint and waits until
 * that window is active, so focus and keys reach the list. Every signal of the list is connected
 * to a lambda that appends its name, with its arguments in parentheses, to events, which
 * takeEvents hands out and empties. Row parts are found by object name and an "index" property
 * holding their row.
 */
#include "TextListboxFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

void TextListboxTest::SetUp() {
    // The window is the list's parent, so resetting the window also deletes the list; list is
    // usable only between SetUp and TearDown.
    window = std::make_unique<QWidget>();
    list = new TextListbox(window.get());
    window->resize(list->sizeHint());
    window->show();
    window->activateWindow();
    // An active window lets the focus checks and the key events sent to the focus widget reach the
    // list's boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    recordEvents();
}

void TextListboxTest::TearDown() {
    window.reset();
}

void TextListboxTest::freshList() {
    // TearDown deletes the old list with its connections, the log is emptied, and SetUp builds and
    // connects a new list.
    TearDown();
    events.clear();
    SetUp();
}

void TextListboxTest::fill(int n) {
    // Adding with autorefresh off and refreshing once shows all n items in one pass; afterwards
    // the last item is selected, which many tests rely on.
    list->setAutorefresh(false);
    for (int i = 0; i < n; ++i)
        list->Additem(QStringLiteral("Caption %1").arg(i), QStringLiteral("Text %1").arg(i),
                      QStringLiteral("Second %1").arg(i), QStringLiteral("Caption2 %1").arg(i));
    list->setAutorefresh(true);
    list->Refresh();
}

QStringList TextListboxTest::takeEvents() {
    // Hands back the log and leaves it empty, so each check sees only the events since the last
    // call.
    return std::exchange(events, {});
}

void TextListboxTest::recordEvents() {
    const auto plain = [this](const char *name) { return [this, name] { events << QLatin1String(name); }; };
    const auto withIndex = [this](const char *name) {
        return [this, name](int index) {
            events << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
        };
    };
    QObject::connect(list, &TextListbox::Click, plain("Click"));
    QObject::connect(list, &TextListbox::Click2, plain("Click2"));
    QObject::connect(list, &TextListbox::DblClick, plain("DblClick"));
    QObject::connect(list, &TextListbox::ClickCaption2, plain("ClickCaption2"));
    QObject::connect(list, &TextListbox::Scroll, plain("Scroll"));
    QObject::connect(list, &TextListbox::HeadCaptionClick, withIndex("HeadCaptionClick"));
    QObject::connect(list, &TextListbox::Button1Click, withIndex("Button1Click"));
    QObject::connect(list, &TextListbox::Button2Click, withIndex("Button2Click"));
    QObject::connect(list, &TextListbox::Button3Click, withIndex("Button3Click"));
    QObject::connect(list, &TextListbox::Button4Click, withIndex("Button4Click"));
    QObject::connect(list, &TextListbox::TextLeaving, withIndex("TextLeaving"));
    QObject::connect(list, &TextListbox::TextLeaving2, withIndex("TextLeaving2"));
    QObject::connect(list, &TextListbox::BeforeMenuShow, withIndex("BeforeMenuShow"));
    QObject::connect(list, &TextListbox::AfterMenuShow, [this](int index, int menuIndex) {
        events << QStringLiteral("AfterMenuShow(%1,%2)").arg(index).arg(menuIndex);
    });
    const auto key = [this](const char *name) {
        return [this, name](int code, int shift, int item) {
            events << QStringLiteral("%1(%2,%3,%4)").arg(QLatin1String(name)).arg(code).arg(shift).arg(item);
        };
    };
    // KeyDown and KeyDown2 pass the code by reference so handlers can change it; connected before
    // any handler a test adds, these adapters log the code as it was before those handlers run.
    QObject::connect(list, &TextListbox::KeyDown,
                     [key](int &code, int shift, int item) { key("KeyDown")(code, shift, item); });
    QObject::connect(list, &TextListbox::KeyDown2,
                     [key](int &code, int shift, int item) { key("KeyDown2")(code, shift, item); });
    QObject::connect(list, &TextListbox::KeyUp, key("KeyUp"));
    QObject::connect(list, &TextListbox::KeyUp2, key("KeyUp2"));
    QObject::connect(list, &TextListbox::KeyPress, [this](int &ascii, int item) {
        events << QStringLiteral("KeyPress(%1,%2)").arg(ascii).arg(item);
    });
    QObject::connect(list, &TextListbox::KeyPress2, [this](int &ascii, int item) {
        events << QStringLiteral("KeyPress2(%1,%2)").arg(ascii).arg(item);
    });
}

// Returns the first descendant with the given object name whose "index" property equals index;
// with none, it records a non-fatal failure and returns null.
template <typename T> T *TextListboxTest::child(const char *name, int index) const {
    for (T *widget : list->findChildren<T *>(QLatin1String(name)))
        if (widget->property("index").toInt() == index)
            return widget;
    ADD_FAILURE() << "no child " << name << "(" << index << ")";
    return nullptr;
}

QLabel *TextListboxTest::caption(int r) const {
    return child<QLabel>("lblText", r);
}
QLineEdit *TextListboxTest::text(int r) const {
    return child<QLineEdit>("txtText", r);
}
QLineEdit *TextListboxTest::text2(int r) const {
    return child<QLineEdit>("txtText2", r);
}
QLabel *TextListboxTest::caption2(int r) const {
    return child<QLabel>("lblText2", r);
}
QLabel *TextListboxTest::image(int r) const {
    return child<QLabel>("picImage", r);
}
QToolButton *TextListboxTest::menuButton(int r) const {
    return child<QToolButton>("cmdMenu", r);
}
QWidget *TextListboxTest::buttonHold(int r) const {
    return child<QWidget>("picButtonHold", r);
}
QLabel *TextListboxTest::header(int k) const {
    return child<QLabel>("lblCaption", k);
}

QPushButton *TextListboxTest::rowButton(int r, int number) const {
    // Row buttons are named cmdButton1 to cmdButton4, so number picks the name and r the row.
    const QByteArray name = "cmdButton" + QByteArray::number(number);
    return child<QPushButton>(name.constData(), r);
}

QScrollBar *TextListboxTest::scrollBar() const {
    return list->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
}

QColor TextListboxTest::imageColour(int r) const {
    const QImage picture = image(r)->pixmap().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

QList<int> TextListboxTest::highlightedRows() const {
    QList<int> rows;
    const QColor highlight = list->palette().color(QPalette::Highlight);
    // A row counts as highlighted when its caption is visible and painted in the list's Highlight
    // colour, which is how the selected caption is drawn.
    for (int r = 0; r < TextListbox::VisibleRows; ++r)
        if (!caption(r)->isHidden() && caption(r)->palette().color(QPalette::Window) == highlight)
            rows << r;
    return rows;
}
