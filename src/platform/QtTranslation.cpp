/*
 * Keeps at most one Qt translator installed, owned by a static pointer and replaced on each
 * language change.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

std::unique_ptr<QTranslator> &installedTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool useQtTranslation(bool german) {
    std::unique_ptr<QTranslator> &installed = installedTranslator();
    // The old translator is removed from the application before it is destroyed; switching to
    // English leaves none installed.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    QLocale::setDefault(QLocale(german ? QLocale::German : QLocale::English));
    if (!german)
        return true;
    auto translator = std::make_unique<QTranslator>();
    // If loading fails, the new translator is dropped uninstalled, while the default locale has
    // already become German.
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace platform
