/*
 * Computes the widths of a list row from its options and a safe width, so that the title gets what
 * the leading, arrow and trailing parts leave over.
 */
#include "components/tiles/defaultTileOptions.h"

#include <QWidget>

namespace {

QMarginsF leadingMarginOf(LeadingType type)
{
    switch (type) {
    case LeadingType::none:
        return {};
    case LeadingType::networkImageFilled:
        return {8, 0, 12, 0};
    case LeadingType::networkImageTyped:
        return {18, 0, 12, 0};
    default:
        return {18, 13, 12, 13};
    }
}

}  // namespace

TileMetrics TileMetrics::of(const DefaultTileOptions &options, qreal safeWidth)
{
    const qreal safe = options.width != 0 ? options.width : safeWidth;
    const qreal border = options.borderStyle == BorderStyle::solid ? 1 : 0;
    const QMargins &arrow = options.trailingIconPadding;

    TileMetrics metrics;
    metrics.safeWidth = safe;
    metrics.rowWidth = safe - options.inset - 2 * border;
    metrics.trailingArrowWidth = options.showTrailingIcon
                                     ? options.trailingIconSize + arrow.left() + arrow.right()
                                     : 16;
    const bool none = options.leadingType == LeadingType::none;
    metrics.leadingWidth = none ? options.noLeadingWidth : options.leadingSize;
    // With a safe width of 360, a leading element, the arrow and otherwise default options: 360 -
    // 32 = 328 for the row, then 328 - 60 - 42 = 226 for the title.
    metrics.titleWidth = metrics.rowWidth - metrics.leadingWidth - metrics.trailingArrowWidth
                         - trailingWidthOf(options);
    metrics.leadingMargin = leadingMarginOf(options.leadingType);
    // A default 60 box with side margins of 18 and 12 leaves 30; networkImageFilled, with 8 and
    // 12, leaves 40.
    metrics.leadingSide = none ? 0
                               : options.leadingSize - metrics.leadingMargin.left()
                                     - metrics.leadingMargin.right();
    return metrics;
}

qreal trailingWidthOf(const DefaultTileOptions &options)
{
    if (options.trailingWidth > 0 || !options.trailing) {
        return options.trailingWidth;
    }
    const QWidget *trailing = options.trailing;
    // The minimum sizes count too, as a size hint may be smaller.
    const QSize asked = trailing->sizeHint().expandedTo(trailing->minimumSizeHint()).expandedTo(trailing->minimumSize());
    return qMax(0, asked.width());
}
