/*
 * Keeps the theme mode and notifies on change; setThemeMode stores no preference, so a saved
 * choice can be applied without being written again.
 */
#include "providers/themeChanger.h"

#include "core/preferences.h"

ThemeChanger::ThemeChanger(QObject *parent) : QObject(parent)
{
}

ThemeMode ThemeChanger::themeMode() const
{
    return m_themeMode;
}

bool ThemeChanger::isDark() const
{
    return m_themeMode == ThemeMode::dark;
}

void ThemeChanger::setThemeMode(ThemeMode mode)
{
    if (mode == m_themeMode) {
        return;
    }
    m_themeMode = mode;
    Q_EMIT themeModeChanged(m_themeMode);
    Q_EMIT changed();
}

void ThemeChanger::toggleTheme()
{
    m_themeMode = isDark() ? ThemeMode::light : ThemeMode::dark;
    // The mode has already switched, so going from light to dark stores true.
    Preferences::instance().setBool(preferenceKeys::isDark, isDark());
    Q_EMIT themeModeChanged(m_themeMode);
    Q_EMIT changed();
}
