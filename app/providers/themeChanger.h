#pragma once
// The app-wide choice of the light or the dark theme. Light at creation; start-up sets it from
// the preference "isDark", and a toggle stores the new choice there.

#include "core/currentInstance.h"
#include "core/themeMode.h"

#include <QObject>

class ThemeChanger : public QObject, public CurrentInstance<ThemeChanger> {
    Q_OBJECT
public:
    explicit ThemeChanger(QObject *parent = nullptr);

    ThemeMode themeMode() const;
    bool isDark() const;
    void setThemeMode(ThemeMode mode);

    // Dark becomes light and light dark; stores "isDark" and notifies.
    void toggleTheme();

Q_SIGNALS:
    // After the theme mode changed.
    void changed();
    void themeModeChanged(ThemeMode mode);

private:
    ThemeMode m_themeMode = ThemeMode::light;
};
