/*
 * Defines the light and dark colour tables and switches the application between them. m_mode
 * selects the table that colors() returns. The followed changer's signal and setForceLight() both
 * lead to update(), which works out the mode and, if it differs, stores it, restyles the
 * application when that is turned on and then emits changed().
 */
#include "core/theme.h"

#include "core/metrics.h"
#include "core/themeTransition.h"

#include <QApplication>

namespace {

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(opacity);
    return color;
}

const QColor teal(0x00, 0x39, 0x4D);
const QColor deepTeal(0x00, 0x42, 0x5A);
const QColor orange(0xF4, 0x84, 0x1A);
const QColor paleBlue(0xD6, 0xDE, 0xE5);
const QColor grey(0xB3, 0xB3, 0xB3);
const QColor paper(0xF7, 0xF8, 0xFA);
const QColor red(0xD2, 0x06, 0x06);
const QColor white(Qt::white);
const QColor black(Qt::black);

}  // namespace

// A role left out here would stay an invalid QColor, so a field added to ColorScheme needs a value
// both here and in dark().
ColorScheme ColorScheme::light()
{
    ColorScheme s;
    s.isDark = false;
    s.primary = teal;
    s.onPrimary = teal;
    s.primaryContainer = withAlpha(teal, 0.08);
    s.primaryFixed = paleBlue;
    s.onPrimaryFixedVariant = deepTeal;
    s.secondary = orange;
    s.onSecondary = teal;
    s.secondaryFixed = white;
    s.tertiary = black;
    s.error = red;
    s.onError = red;
    s.surface = white;
    s.onSurface = teal;
    s.surfaceVariant = grey;
    s.surfaceDim = QColor(0xE6, 0xE6, 0xE6);
    s.surfaceBright = paleBlue;
    s.onSurfaceVariant = orange;
    s.outline = teal;
    s.outlineVariant = withAlpha(QColor(0x00, 0x38, 0x4D), 0.64);
    s.surfaceTint = grey;
    s.background = paper;
    s.onBackground = white;
    s.screenBackground = paper;
    s.primaryColor = teal;
    s.pageBar = white;
    s.pageBarTitle = black;
    s.textSelection = withAlpha(teal, 0.4);
    s.progressIndicator = orange;
    return s;
}

ColorScheme ColorScheme::dark()
{
    ColorScheme s;
    s.isDark = true;
    s.primary = teal;
    s.onPrimary = deepTeal;
    s.primaryContainer = teal;
    s.primaryFixed = teal;
    s.onPrimaryFixedVariant = deepTeal;
    s.secondary = orange;
    s.onSecondary = orange;
    s.secondaryFixed = orange;
    s.tertiary = white;
    s.error = red;
    s.onError = orange;
    // Text fields stay white with teal text in the dark theme too: palette() pairs surface with
    // onSurface, while text on the page uses outline.
    s.surface = white;
    s.onSurface = teal;
    s.surfaceVariant = white;
    s.surfaceDim = teal;
    s.surfaceBright = orange;
    s.onSurfaceVariant = white;
    s.outline = white;
    s.outlineVariant = white;
    s.surfaceTint = grey;
    s.background = teal;
    s.onBackground = deepTeal;
    s.screenBackground = teal;
    s.primaryColor = paleBlue;
    s.pageBar = paper;
    s.pageBarTitle = white;
    s.textSelection = withAlpha(paper, 0.5);
    s.progressIndicator = paper;
    return s;
}

Theme &Theme::instance()
{
    static Theme theme;
    return theme;
}

const ColorScheme &Theme::colors()
{
    // Both tables are built once and live until the process ends. A reference kept across a theme
    // change still shows the old table, so call colors() again after changed().
    static const ColorScheme light = ColorScheme::light();
    static const ColorScheme dark = ColorScheme::dark();
    return instance().isDark() ? dark : light;
}

void Theme::stopFollowing()
{
    // Without this the previous changer's signal would still trigger update(). m_readMode holds a
    // raw pointer to that changer, so it is cleared as well.
    QObject::disconnect(m_changerConnection);
    m_changer = nullptr;
    m_readMode = nullptr;
}

void Theme::setForceLight(bool forceLight)
{
    m_forceLight = forceLight;
    update();
}

bool Theme::forceLight() const
{
    return m_forceLight;
}

ThemeMode Theme::mode() const
{
    return m_mode;
}

bool Theme::isDark() const
{
    return m_mode == ThemeMode::dark;
}

void Theme::setAppliesToApplication(bool applies)
{
    m_appliesToApplication = applies;
    // Installs the look at once, since update() returns early while the mode stays the same.
    if (applies) {
        apply();
    }
}

void Theme::update()
{
    // m_changer turns null when the changer is destroyed, so m_readMode is not called on a dead
    // object and the last mode stays.
    ThemeMode mode = m_changer ? m_readMode() : m_mode;
    if (m_forceLight) {
        mode = ThemeMode::light;
    }
    if (mode == m_mode) {
        return;
    }
    // Must be stored before apply(), which picks its table through colors(). The cross-fade starts
    // while the old palette is still installed.
    m_mode = mode;
    if (m_appliesToApplication) {
        crossFadeTheme(utils::rootWindow());
        apply();
    }
    Q_EMIT changed();
}

void Theme::apply() const
{
    const ColorScheme &scheme = colors();
    QApplication::setPalette(palette(scheme));
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        app->setStyleSheet(styleSheet(scheme));
    }
}
