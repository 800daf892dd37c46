#pragma once
// The value text at the end of a list row: medium 16, aligned to the end; the brand teal (the
// default) is drawn in the theme's outline colour so it follows the dark theme.

#include "components/widgets/myText.h"

#include <optional>

class TileTrailingText : public MyText {
    Q_OBJECT
public:
    explicit TileTrailingText(const QString &text, std::optional<QColor> color = std::nullopt,
                              int maxLines = 1, QWidget *parent = nullptr);
};
