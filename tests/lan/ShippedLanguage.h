#pragma once

#include <QtGlobal>

// The shipped language file beside the program with one of its languages loaded, as the program does at
// start-up; the built-in German again when it goes.
class ShippedLanguage {
public:
    explicit ShippedLanguage(qint16 language);
    ~ShippedLanguage();
    ShippedLanguage(const ShippedLanguage &) = delete;
    ShippedLanguage &operator=(const ShippedLanguage &) = delete;
};
