#include "main.h"

#include "core/config.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"

#include <QDebug>
#include <QLabel>
#include <QWidget>

namespace {

void loadSettings()
{
    QStringList errors;
    Config::install(Config::load(Config::defaultPath(), &errors));
    for (const QString &error : errors) {
        qWarning().noquote() << error;
    }
}

void loadLanguage()
{
    Lang::install(initializeI18n());
    setCurrentLanguageCode(Preferences::instance()
                               .getString(preferenceKeys::language)
                               .value_or(QStringLiteral("mn")));
}

// Until the root shell lands the window shows the word mark.
QWidget *startPage()
{
    auto *page = new QLabel(QStringLiteral("kelm"));
    page->setAlignment(Qt::AlignCenter);
    page->setFont(appFont(48, QFont::Bold));
    return page;
}

}  // namespace

void appMain(QWidget *window, const QStringList &arguments)
{
    Q_UNUSED(arguments);
    loadSettings();
    // The preferences file is repaired before anything opens the store.
    Utils::recoverCorruptedSharedPreferences();
    loadFonts();
    loadLanguage();
    window->setMinimumSize(700, 700);
    utils::setRootWindow(window);
    Navigator::setRoot(new Navigator(window));
    Navigator::root()->replaceAll(startPage());
}
