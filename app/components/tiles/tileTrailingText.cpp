/*
 * Gives MyText a fixed set of options for a row's value; the one decision made here is the colour,
 * where the brand colour is passed on as no colour at all.
 */
#include "components/tiles/tileTrailingText.h"

#include "core/theme.h"

namespace {

std::optional<QColor> trailingColorOf(const std::optional<QColor> &color)
{
    // None stands for the theme's outline, MyText's own default.
    if (!color || *color == kitColors::brand) {
        return std::nullopt;
    }
    return color;
}

}  // namespace

TileTrailingText::TileTrailingText(const QString &text, std::optional<QColor> color, int maxLines,
                                   QWidget *parent)
    : MyText(text,
             {.fontWeight = QFont::Medium,
              .fontSize = 16,
              .color = trailingColorOf(color),
              .textAlign = Qt::AlignRight,
              .maxLines = maxLines},
             parent)
{
}
