/*
 * Holds one language code for the process; the setter stores the new code before it signals, so
 * slots calling `currentLanguageCode` already read it.
 */
#include "localize/currentLanguage.h"

namespace {

QString &code()
{
    static QString current = QStringLiteral("mn");
    return current;
}

}  // namespace

QString currentLanguageCode()
{
    return code();
}

void setCurrentLanguageCode(const QString &newCode)
{
    if (code() == newCode) {
        return;
    }
    code() = newCode;
    Q_EMIT LanguageNotifier::instance().languageChanged(newCode);
}

LanguageNotifier &LanguageNotifier::instance()
{
    static LanguageNotifier notifier;
    return notifier;
}
