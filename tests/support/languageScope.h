#pragma once
// The interface language for as long as it lives; Mongolian, the program's first, again after.
//
//     const kelmtest::LanguageScope inLanguage(u"en"_s);

#include "localize/currentLanguage.h"

#include <QString>

namespace kelmtest {

class LanguageScope {
public:
    explicit LanguageScope(const QString &code) { setCurrentLanguageCode(code); }
    ~LanguageScope() { setCurrentLanguageCode(QStringLiteral("mn")); }
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;
};

}  // namespace kelmtest
