#pragma once
// The application's two themes. Screens read colours by role (`Theme::colors().outline`), never
// by hexadecimal value, so that the light and the dark palette both apply. The current theme is
// also installed as the application's QPalette and one style sheet; custom-painted widgets read
// `Theme::colors()` in their paint code and repaint on `Theme::changed()` (or on the palette
// change every widget receives).
//
// Start-up wires it once:
//     Theme::instance().follow(themeChanger);
//     Theme::instance().setAppliesToApplication(true);
// and the app mode keeps `setForceLight(mode == AppMode::kiosk)` up to date.

#include "core/themeMode.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>

// The colour roles of one palette.
struct ColorScheme {
    bool isDark = false;  // brightness
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor primaryFixed;
    QColor onPrimaryFixedVariant;
    QColor secondary;  // the accent
    QColor onSecondary;
    QColor secondaryFixed;
    QColor tertiary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor surfaceVariant;
    QColor surfaceDim;
    QColor surfaceBright;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor surfaceTint;
    QColor background;
    QColor onBackground;
    QColor screenBackground;  // a page's background
    QColor primaryColor;
    QColor pageBar;       // the top app bar's fill
    QColor pageBarTitle;  // its title, bold 16

    // Dark-only extras; in the light theme these follow the toolkit's usual choices.
    QColor textSelection;      // selected text's background
    QColor progressIndicator;  // spinners and progress bars

    static ColorScheme light();
    static ColorScheme dark();
};

// Fixed colours of the kit that do not change with the theme.
namespace kitColors {
inline const QColor brand = QColor(0x00, 0x39, 0x4D);           // 0xFF00394D, recoloured in SVGs
inline const QColor accent = QColor(0xF4, 0x84, 0x1A);          // selected marks, check boxes
inline const QColor unselected = QColor(0xB3, 0xB3, 0xB3);      // unselected icons
inline const QColor lightGrey = QColor(0xE6, 0xE6, 0xE6);       // logo circle, grab handle
inline const QColor paleGrey = QColor(0xD9, 0xD9, 0xD9);        // off switches, image stand-ins
inline const QColor destructive = QColor(0xD2, 0x06, 0x06);     // errors and destructive actions
inline const QColor statusBar = QColor(0xF7, 0xF8, 0xFA);
}  // namespace kitColors

class Theme : public QObject {
    Q_OBJECT
public:
    // The process-wide theme; light until it follows a ThemeChanger.
    static Theme &instance();
    // The palette in force now.
    static const ColorScheme &colors();

    // Follows `changer`'s mode from now on: an object with a `changed()` signal and a
    // `themeMode()`, such as the ThemeChanger. Null stops following and keeps the current mode.
    template <typename Changer>
    void follow(Changer *changer)
    {
        stopFollowing();
        if (changer) {
            m_changer = changer;
            m_readMode = [changer] { return changer->themeMode(); };
            m_changerConnection = connect(changer, &Changer::changed, this, &Theme::update);
        }
        update();
    }
    void follow(std::nullptr_t)
    {
        stopFollowing();
        update();
    }
    // While on, the theme is light whatever the changer holds (the kiosk's rule); off again
    // brings back the changer's choice.
    void setForceLight(bool forceLight);
    bool forceLight() const;

    ThemeMode mode() const;
    bool isDark() const;

    // The QPalette and the style sheet of a scheme; `apply` installs the current ones on the
    // application (also done on every change once `setAppliesToApplication(true)`, with a
    // 200 ms cross-fade of the root window).
    static QPalette palette(const ColorScheme &scheme);
    static QString styleSheet(const ColorScheme &scheme);
    // A scroll bar's handle at rest.
    static QColor scrollHandle(const ColorScheme &scheme);
    void setAppliesToApplication(bool applies);
    void apply() const;

Q_SIGNALS:
    void changed();

private:
    Theme() = default;
    void stopFollowing();
    void update();

    QPointer<QObject> m_changer;
    std::function<ThemeMode()> m_readMode;
    QMetaObject::Connection m_changerConnection;
    bool m_forceLight = false;
    bool m_appliesToApplication = false;
    ThemeMode m_mode = ThemeMode::light;
};
