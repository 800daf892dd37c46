/*
 * Keeps two translators installed in the application: Qt's own for the language, when its file
 * loads, and one that answers from the program's tables. Qt asks the most recently installed
 * translator first, so the tables win and Qt's file fills their gaps. A language change removes
 * both and installs a new pair, because each is bound to the language it was made for.
 */
#include "localize/qtTexts.h"

#include "localize/currentLanguage.h"
#include "localize/lang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// Reads Qt's texts from our translation tables, in the language it was made for.
class TranslationFileTranslator : public QTranslator {
public:
    explicit TranslationFileTranslator(const QString &languageCode, QObject *parent)
        : QTranslator(parent), m_lang(QLocale(languageCode))
    {
    }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (!context || !sourceText) {
            return {};
        }
        // An empty text sends Qt on to the next translator.
        return m_lang.getString(qtTextKey(context, sourceText)).value_or(QString());
    }

    // Nothing is loaded into the base class, which would therefore report itself empty; Qt then
    // installs the translator without sending the LanguageChange event that makes widgets refresh
    // their texts.
    bool isEmpty() const override { return false; }

private:
    Lang m_lang;
};

// A QPointer because the application owns the translator: once that deletes it, this reads as null
// and `drop` leaves it alone.
QPointer<QTranslator> &installedQt()
{
    static QPointer<QTranslator> translator;
    return translator;
}

QPointer<QTranslator> &installedOurs()
{
    static QPointer<QTranslator> translator;
    return translator;
}

void drop(QPointer<QTranslator> &translator)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void installFor(const QString &languageCode)
{
    drop(installedOurs());
    drop(installedQt());
    auto *qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QLocale(languageCode), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        installedQt() = qt;
    } else {
        // `installedQt` is already null here, cleared by the delete in `drop`, so only our
        // translator serves this language.
        delete qt;
    }
    // Installed last, so asked first.
    auto *ours = new TranslationFileTranslator(languageCode, QCoreApplication::instance());
    QCoreApplication::installTranslator(ours);
    installedOurs() = ours;
}

}  // namespace

QString qtTextKey(const char *context, const char *sourceText)
{
    // Context "QPlatformTheme" with text "Cancel" gives "qt/QPlatformTheme/Cancel".
    return QStringLiteral("qt/") + QString::fromUtf8(context) + QLatin1Char('/') + QString::fromUtf8(sourceText);
}

void followLanguageInQtTexts()
{
    static bool following = false;
    if (following) {
        return;
    }
    following = true;
    installFor(currentLanguageCode());
    QObject::connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged,
                     QCoreApplication::instance(), [](const QString &code) { installFor(code); });
}
