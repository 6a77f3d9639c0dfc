#include "text/FormLanguage.h"

#include "platform/ControlLookup.h"
#include "text/AddedControlTexts.h"
#include "text/AddedMessages.h"
#include "text/DefaultMessages.h"
#include "text/FormTexts.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QApplication>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

namespace modLanguage {

namespace {

bool belongsTo(const FormTextEntry &entry, const QString &windowName) {
    return windowName == QLatin1String(entry.window);
}

// No value for an id outside the text table: its entry is skipped, German or not. The maker's data and
// the built-in passwords are settings, the same in every language; a language file does not carry them.
// A text that a language file did not give because it stopped early keeps the built-in German.
std::optional<QString> textOf(const FormTextEntry &entry, bool german) {
    if (entry.id < 0 || entry.id > LanguageTextLast)
        return std::nullopt;
    const bool fromLanguage = !german && entry.fromSettings == SettingText::None;
    if (fromLanguage && !(LanguageTextMissing(entry.id) && LanguageText[entry.id].isEmpty()))
        return LanguageText[entry.id];
    const QString text = builtInGermanText(entry);
    // The maker's address block is the one built-in text with line breaks, written as "[CRLF]" markers.
    return entry.fromSettings == SettingText::AddressBlock ? ReplaceCRLFMark(text) : text;
}

void applyEntries(QWidget *window, const QString &windowName, bool german) {
    if (!window)
        return;
    for (const FormTextEntry &entry : FormTextTable()) {
        if (!belongsTo(entry, windowName))
            continue;
        const std::optional<QString> text = textOf(entry, german);
        QObject *control = platform::findControl(*window, QString::fromLatin1(entry.control), entry.index);
        if (!text || !control)
            continue;
        // A control that refuses the value (a fixed list without that entry) keeps its state.
        (void)platform::setControlProperty(*control, entry.property, *text);
    }
}

// Their texts are in the table in every language by now: in German SetDefaultMessages has just put them
// there.
void applyAddedEntries(QWidget *window, const QString &windowName) {
    if (!window)
        return;
    for (const AddedControlText &entry : AddedControlTextTable()) {
        if (windowName != QLatin1String(entry.window))
            continue;
        QObject *control =
            entry.control ? platform::findControl(*window, QString::fromLatin1(entry.control), entry.index)
                          : window;
        const QString &text = LanguageText[entry.id];
        if (control)
            (void)platform::setControlProperty(*control, entry.property,
                                               entry.number > 0 ? text.arg(entry.number) : text);
    }
}

QWidget *loadedWindow(const QString &windowName) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == windowName)
            return window;
    }
    return nullptr;
}

void applyFormLanguage(QWidget *window, const QString &windowName, bool german) {
    ErrorCauseText = LanguageText[msg::ErrorCause];
    applyEntries(window, windowName, german);
    SetDefaultMessages(german);
    applyAddedEntries(window, windowName);
}

QString controlLabel(const char *control, int index) {
    const QString name = QString::fromLatin1(control);
    return index == platform::NoIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

bool lacksControl(const QWidget &window, const char *name, int index, platform::ControlProperty property) {
    const QObject *control = name ? platform::findControl(window, QString::fromLatin1(name), index) : &window;
    return !control || !platform::controlHasProperty(*control, property);
}

// The texts the program takes from a language file: the form table's control texts but those the settings
// give, and every message.
const std::vector<int> &languageTextsShown() {
    static const std::vector<int> ids = [] {
        std::vector<int> shown;
        for (const FormTextEntry &entry : FormTextTable())
            if (entry.fromSettings == SettingText::None)
                shown.push_back(entry.id);
        for (const std::span<const DefaultMessage> table :
             {std::span<const DefaultMessage>(DefaultMessages), AddedMessages})
            for (const DefaultMessage &message : table)
                shown.push_back(message.id);
        return shown;
    }();
    return ids;
}

} // namespace

void SetFormLanguage(const QString &windowName, bool german) {
    applyFormLanguage(loadedWindow(windowName), windowName, german);
}

void SetFormLanguage(QWidget &window, bool german) {
    applyFormLanguage(&window, window.objectName(), german);
}

QString FormText(int id) {
    for (const FormTextEntry &entry : FormTextTable())
        if (entry.id == id)
            return textOf(entry, LanguageID == 0).value_or(QString());
    return {};
}

QString LanguageFileProblem() {
    if (QString problem = LanguageLoadProblem(); !problem.isEmpty())
        return problem;
    return LanguageLinesMissing(languageTextsShown());
}

QStringList FormTextControlsMissing(const QWidget &window) {
    QStringList missing;
    for (const FormTextEntry &entry : FormTextTable()) {
        if (belongsTo(entry, window.objectName()) &&
            lacksControl(window, entry.control, entry.index, entry.property))
            missing << controlLabel(entry.control, entry.index);
    }
    for (const AddedControlText &entry : AddedControlTextTable()) {
        if (window.objectName() == QLatin1String(entry.window) &&
            lacksControl(window, entry.control, entry.index, entry.property))
            missing << (entry.control ? controlLabel(entry.control, entry.index)
                                      : QStringLiteral("(window)"));
    }
    return missing;
}

} // namespace modLanguage
