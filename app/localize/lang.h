#pragma once
// Every text the interface shows is a translation key looked up in the current language.
//
// Write a key in code as a plain literal, first argument of the call:
//     Lang::get(u"close_app"_s)
//     Lang::getDynamic(u"any_days_ago"_s, QString::number(days))
// (`using namespace Qt::StringLiterals;`; QStringLiteral("key") and "key" are accepted too).
// The localize test scans app/ for these literals and fails when such a key is missing from a
// translation file or has an empty text there, so keep the literal inside the call. Keys built at run time (an enum value's name) are not seen by the scan: add
// them to mn.json and the other files by hand.

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// Translation key → text of one language.
using TranslationTable = QHash<QString, QString>;
// Language code → its table.
using Translations = QHash<QString, TranslationTable>;

class Lang {
public:
    // The translations of one locale, read from the process-wide tables.
    explicit Lang(const QLocale &locale);

    // The key's text in this locale's language; nothing when the language or the key is missing.
    std::optional<QString> getString(const QString &key) const;

    // The key's text in the current language (`currentLanguageCode`), else "Хэл олдсонгүй".
    // There is no fall-back to another language.
    static QString get(const QString &key);
    // `get`, then every "#key_1" replaced by k1 and every "#key_2" by k2.
    static QString getDynamic(const QString &key, const QString &k1, const QString &k2 = QString());

    // A locale is supported when its language code is one of `utils::languages`.
    static bool isSupported(const QLocale &locale);

    // Replaces the tables every lookup reads: those of `initializeI18n` at start-up, or a
    // test's own.
    static void install(Translations translations);

private:
    QString m_languageCode;
};

// One language the language sheet offers.
struct Language {
    QString displayName;
    QString nameKey;  // translation key of the language's name in the current language
    QString code;
};

// The languages the sheet shows, in this order, each under its own name for itself; the others
// of `utils::languages` are loaded and supported but not offered.
inline const QList<Language> languagesa = {
    {QStringLiteral("Монгол хэл"), QStringLiteral("mongolian"), QStringLiteral("mn")},
    {QStringLiteral("English"), QStringLiteral("english"), QStringLiteral("en")},
    {QStringLiteral("中文"), QStringLiteral("chinese"), QStringLiteral("zh")},
    {QStringLiteral("Русский"), QStringLiteral("russian"), QStringLiteral("ru")},
    {QStringLiteral("한국어"), QStringLiteral("korean"), QStringLiteral("ko")},
    {QStringLiteral("日本語"), QStringLiteral("japanese"), QStringLiteral("ja")},
};
