// How a palette dresses the standard widgets: the application QPalette and one style sheet.
// The look is a touch point of sale: flat surfaces, generous rounding, thin scroll bars, no
// bevels; custom-painted kit widgets read the roles directly.

#include "core/theme.h"

#include <algorithm>

namespace {

QString css(const QColor &color)
{
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : QStringLiteral("rgba(%1, %2, %3, %4)")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha());
}

QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// Placeholders of the style sheet template, filled from the scheme.
QString fill(QString sheet, const ColorScheme &s)
{
    const QList<std::pair<QString, QColor>> roles = {
        {QStringLiteral("@screen"), s.screenBackground},
        {QStringLiteral("@card"), s.onBackground},
        {QStringLiteral("@outline"), s.outline},
        {QStringLiteral("@outlineFaint"), faded(s.outline, 0.16)},
        {QStringLiteral("@scrollHandle"), Theme::scrollHandle(s)},
        {QStringLiteral("@fieldEdge"), faded(s.outline, 0.56)},  // 3:1 on the screen, as a field's edge needs
        {QStringLiteral("@outlineHover"), faded(s.outline, 0.08)},
        {QStringLiteral("@accent"), s.secondary},
        {QStringLiteral("@fieldText"), s.onSurface},
        {QStringLiteral("@field"), s.surface},
        {QStringLiteral("@hint"), kitColors::unselected},
        {QStringLiteral("@selection"), s.textSelection},
        {QStringLiteral("@progress"), s.progressIndicator},
        {QStringLiteral("@error"), s.error},
        {QStringLiteral("@tipText"), Qt::white},
        {QStringLiteral("@tip"), s.primary},
    };
    // Longer names first, so "@outline" does not eat "@outlineFaint".
    QList<std::pair<QString, QColor>> sorted = roles;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[name, color] : sorted) {
        sheet.replace(name, css(color));
    }
    return sheet;
}

const char *const sheetTemplate =
    "QToolTip { background: @tip; color: @tipText; border: none; border-radius: 6px;"
    " padding: 6px 10px; }"
    "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox {"
    " background: @field; color: @fieldText; border: 1px solid @outlineFaint;"
    " border-radius: 12px; padding: 10px 14px; selection-background-color: @selection;"
    // Selected text keeps the field's colour: the selection is a light tint, and white on it
    // (the palette's highlighted text) could not be read.
    " selection-color: @fieldText; }"
    "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 1px solid @accent; }"
    // The kit's field paints its own fill and outline; its line edit only draws the text. Here
    // once for every field: a sheet of its own would be parsed again for each field made.
    "MyTextField, MyTextField:focus { background: transparent; border: none; padding: 0px;"
    " margin: 0px; color: @outline; selection-background-color: @selection; }"
    // A note of several lines stands on a page as the kit's cards do, in the theme's ink, its
    // edge strong enough to find (the plain field's white box would glare on the dark page).
    "MyTextArea { background: @card; color: @outline; border: 1px solid @fieldEdge; }"
    "MyTextArea:focus { border: 1px solid @accent; }"
    "QComboBox { background: @card; color: @outline; border: 1px solid @outlineFaint;"
    " border-radius: 12px; padding: 8px 14px; min-height: 24px; }"
    // Without a rule of its own the style draws the arrow's box as a raised square over the
    // rounded corner.
    "QComboBox::drop-down { border: none; background: transparent; width: 28px; }"
    "QComboBox::down-arrow { image: url(@comboArrow); width: 20px; height: 20px; }"
    "QComboBox QAbstractItemView { background: @card; color: @outline; border: none;"
    " selection-background-color: @outlineHover; selection-color: @outline; outline: 0; }"
    "QPushButton { background: @card; color: @outline; border: 1px solid @outlineFaint;"
    " border-radius: 12px; padding: 10px 18px; font-weight: 700; }"
    "QPushButton:hover { background: @outlineHover; }"
    "QPushButton:disabled { color: @hint; }"
    "QMenu { background: @card; color: @outline; border: 1px solid @outlineFaint;"
    " border-radius: 12px; padding: 6px; }"
    "QMenu::item { padding: 10px 18px; border-radius: 8px; }"
    "QMenu::item:selected { background: @outlineHover; }"
    "QScrollArea { background: transparent; border: none; }"
    "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
    "QScrollBar:horizontal { background: transparent; height: 8px; margin: 2px; }"
    "QScrollBar::handle { background: @scrollHandle; border-radius: 2px; min-height: 32px;"
    " min-width: 32px; }"
    "QScrollBar::handle:hover { background: @outline; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
    "QProgressBar { background: @outlineFaint; border: none; border-radius: 3px;"
    " max-height: 6px; text-align: center; color: transparent; }"
    "QProgressBar::chunk { background: @progress; border-radius: 3px; }";

}  // namespace

QPalette Theme::palette(const ColorScheme &s)
{
    const QColor text = s.outline;  // text on the screen's background
    QPalette p;
    p.setColor(QPalette::Window, s.screenBackground);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, s.background);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, kitColors::unselected);
    p.setColor(QPalette::Button, s.onBackground);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Highlight, s.secondary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, s.secondary);
    p.setColor(QPalette::LinkVisited, s.secondary);
    p.setColor(QPalette::ToolTipBase, s.primary);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Light, s.onBackground.lighter(120));
    p.setColor(QPalette::Midlight, s.onBackground);
    p.setColor(QPalette::Mid, kitColors::unselected);
    p.setColor(QPalette::Dark, s.surfaceTint.darker(130));
    p.setColor(QPalette::Shadow, faded(kitColors::brand, 0.24));
    // Inactive controls show at 38 %, as the kit's buttons do.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, faded(p.color(QPalette::Active, role), 0.38));
    }
    return p;
}

QColor Theme::scrollHandle(const ColorScheme &scheme)
{
    // A scroll bar is the only way to content below on a touch screen without a drag: its
    // handle stands out from the screen by 3:1 (the edge of a control).
    return faded(scheme.outline, 0.56);
}

QString Theme::styleSheet(const ColorScheme &scheme)
{
    // A style sheet's image has one colour: the arrow comes drawn in each theme's outline.
    const QString arrow = scheme.isDark ? QStringLiteral(":/assets/icons/combo-arrow-dark.svg")
                                        : QStringLiteral(":/assets/icons/combo-arrow-light.svg");
    return fill(QString::fromLatin1(sheetTemplate), scheme).replace(QStringLiteral("@comboArrow"), arrow);
}
