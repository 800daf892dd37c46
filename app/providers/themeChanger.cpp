#include "providers/themeChanger.h"

#include "core/preferences.h"

ThemeChanger::ThemeChanger(QObject *parent) : QObject(parent)
{
}

ThemeMode ThemeChanger::themeMode() const
{
    return themeMode_;
}

bool ThemeChanger::isDark() const
{
    return themeMode_ == ThemeMode::dark;
}

void ThemeChanger::setThemeMode(ThemeMode mode)
{
    if (mode == themeMode_) {
        return;
    }
    themeMode_ = mode;
    Q_EMIT changed();
}

void ThemeChanger::toggleTheme()
{
    themeMode_ = isDark() ? ThemeMode::light : ThemeMode::dark;
    Preferences::instance().setBool(preferenceKeys::isDark, isDark());
    Q_EMIT changed();
}
