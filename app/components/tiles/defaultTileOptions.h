#pragma once
// What a standard list row is built from, and the width arithmetic that makes rows line up
// across screens of different widths. The options are written with designated initializers in
// the order declared here:
//     new DefaultTile({.leadingType = LeadingType::none, .title = name, .trailingWidth = 24})

#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "components/widgets/myTextSpan.h"
#include "core/enums.h"
#include "core/metrics.h"
#include "core/theme.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QMarginsF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

// The leading element by kind (LeadingType, core/enums.h): svg a shipped SVG
// "assets/icons/<svg>.svg"; svgNetwork the SVG at the address `svg`; icon `icon`; image a shipped
// picture "assets/images/<image>"; networkImage the picture at `image`, a faint fill while there
// is no address; networkImageFilled the same in a larger box, nothing without an address;
// networkImageTyped the picture with a badge (`badgeImage` or `icon`); checkBox a ticked or
// empty square; loading a spinner, and the row takes no taps; widget `leadingElement`.

struct DefaultTileOptions {
    LeadingType leadingType = LeadingType::none;
    QString svg{};
    QString image{};
    QString badgeImage{};
    QWidget *leadingElement = nullptr;  // taken over
    std::optional<QChar> icon{};
    QString title{};
    QFont::Weight titleWeight = QFont::Medium;
    QFont::Weight subTitleWeight = QFont::Normal;
    std::optional<QFont::Weight> hintWeight{};  // none: light
    QString subTitle{};  // empty: none
    QString hint{};
    qreal hintSize = 10;
    QVariant value = false;  // handed to onHintTap
    std::function<void(const QVariant &)> onHintTap{};
    QWidget *trailing = nullptr;  // taken over
    QChar trailingIcon = Icons::arrowRight;
    qreal trailingWidth = 0;  // the trailing widget's room; 0: the width it asks for (its size hint)
    utils::CornerRadii borderRadius{};
    QColor borderColor = Qt::transparent;
    std::function<void()> onTap{};
    std::function<void()> onTrailingIconTap{};
    std::function<void()> onLongPress{};
    bool showTrailingIcon = false;
    QMargins margin{};
    std::optional<QColor> titleColor{};      // none: the theme's outline
    std::optional<QColor> subTitleColor{};   // none: the theme's outline
    std::optional<QColor> hintColor{};       // none: 0xFFB3B3B3
    std::optional<QColor> backgroundColor{};  // none: the theme's on-background
    QColor leadingBackgroundColor = Qt::transparent;
    QColor iconColor = kitColors::accent;
    QColor badgeColor = kitColors::brand;
    std::optional<QColor> trailingIconColor{};  // none: the theme's outline-variant
    QMargins padding = QMargins(0, 16, 0, 16);  // around the title block
    qreal width = 0;  // 0: the safe width of `context`'s window
    qreal gap = 2;    // above the subtitle and above the hint
    qreal leadingRadius = 15;
    qreal leadingSize = 60;
    qreal titleSize = 16;
    qreal inset = 32;
    bool ticked = false;
    BorderStyle borderStyle = BorderStyle::none;
    qreal trailingIconSize = 22;
    QMargins trailingIconPadding = QMargins(4, 16, 16, 16);
    bool showDivider = false;
    std::optional<QColor> dividerColor{};  // none: brand teal at 8 %
    int richTitleMaxLines = 3;
    QList<MyTextSpan> richTitle{};  // replaces the title lines when not empty
    qreal noLeadingWidth = 24;
    const QWidget *context = nullptr;  // where the safe width is measured; none: the root window
};

// The widths a row is laid out with, for a safe width S.
struct TileMetrics {
    qreal safeWidth = 0;           // S, the width the row is laid out for
    qreal rowWidth = 0;            // W = S − inset − 2 × border
    qreal trailingArrowWidth = 0;  // E: the arrow with its padding, or a 16 gap
    qreal titleWidth = 0;          // W − leading − E − trailingWidth
    qreal leadingWidth = 0;        // leadingSize, or noLeadingWidth without a leading element
    QMarginsF leadingMargin{};     // around the leading box
    qreal leadingSide = 0;         // the square box; 0 without a leading element

    // S is options.width, or `safeWidth` when that is 0.
    static TileMetrics of(const DefaultTileOptions &options, qreal safeWidth);
};

// The room the trailing widget gets: the width given, else the width the widget asks for, so
// that a switch or a value handed over without a width still shows (0 without a widget).
qreal trailingWidthOf(const DefaultTileOptions &options);
