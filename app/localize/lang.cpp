/*
 * Looks keys up in one process-wide set of tables that stays empty until `install` fills it. A
 * Lang object fixes its language when built and reports a miss as nullopt, while the static `get`
 * reads the current language at each call and turns a miss into the fallback text.
 */
#include "localize/lang.h"

#include "core/utils.h"
#include "localize/currentLanguage.h"

namespace {

const QString missingText = QStringLiteral("Хэл олдсонгүй");

Translations &installedTranslations()
{
    static Translations tables;
    return tables;
}

std::optional<QString> lookUp(const QString &languageCode, const QString &key)
{
    const auto table = installedTranslations().constFind(languageCode);
    if (table == installedTranslations().cend()) {
        return std::nullopt;
    }
    const auto text = table->constFind(key);
    if (text == table->cend()) {
        return std::nullopt;
    }
    return *text;
}

// The canonical code: deprecated ISO 639 codes ("iw", "in") come back as their current ones.
QString languageCodeOf(const QLocale &locale)
{
    return QLocale::languageToCode(locale.language());
}

}  // namespace

Lang::Lang(const QLocale &locale) : m_languageCode(languageCodeOf(locale)) {}

std::optional<QString> Lang::getString(const QString &key) const
{
    return lookUp(m_languageCode, key);
}

QString Lang::get(const QString &key)
{
    return lookUp(currentLanguageCode(), key).value_or(missingText);
}

// With k1 "3", "#key_1 days" becomes "3 days". A "#key_2" in the text disappears when k2 is left
// out, since its default is an empty string.
QString Lang::getDynamic(const QString &key, const QString &k1, const QString &k2)
{
    return get(key)
        .replace(QLatin1String("#key_1"), k1)
        .replace(QLatin1String("#key_2"), k2);
}

bool Lang::isSupported(const QLocale &locale)
{
    return utils::languages.contains(languageCodeOf(locale));
}

void Lang::install(Translations translations)
{
    installedTranslations() = std::move(translations);
}
