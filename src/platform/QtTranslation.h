#pragma once

// Qt's own texts (standard buttons such as Yes and No, the file dialog) follow the program's language:
// German from Qt's translations, English as Qt has them built in. So do the forms of dates and times that
// the default QLocale() gives.
namespace platform {

// Replaces the translation installed before and makes German or English the default locale. False when
// German was asked for and Qt's German texts are not installed (Debian ships them in
// qt6-translations-l10n); Qt then keeps its English texts.
[[nodiscard]] bool useQtTranslation(bool german);

} // namespace platform
