/*
 * Builds the chip's two looks as complete sets of button options and swaps one for the other. The
 * constructor starts with the plain look, and setHighlighted keeps the flag and hands the button
 * the new look.
 */
#include "widgets/report/reportChip.h"

#include "components/icons/icons.h"

namespace {

// The accent stands out on both themes' backgrounds; the brand's dark teal reads on it.
ButtonOptions chipLook(bool highlighted)
{
    // No value here means a plain chip sets no label or arrow colour of its own.
    const std::optional<QColor> label = highlighted ? std::optional<QColor>(kitColors::brand) : std::nullopt;
    return {.backgroundColor = highlighted ? std::optional<QColor>(kitColors::accent) : std::nullopt,
            .fontColor = label,
            .fontSize = 14,
            .fontWeight = highlighted ? QFont::Bold : QFont::Medium,
            .titlePadding = QMargins(8, 8, 0, 8),
            .trailingIcon = Icons::arrowDown,
            .trailingIconColor = label,
            .trailingIconSize = 20,
            .trailingPadding = QMargins(2, 10, 8, 10),
            .mainAxisAlignment = MainAxisAlignment::center,
            .mainAxisSize = MainAxisSize::max,
            .borderColor = kitColors::accent,
            .borderWidth = highlighted ? 0.0 : 1.0,
            .borderStyle = highlighted ? BorderStyle::none : BorderStyle::solid,
            .elevation = highlighted ? 2.0 : 0.0};
}

}  // namespace

ReportChip::ReportChip(std::function<void()> onTap, QWidget *parent)
    : Button(std::move(onTap), chipLook(false), parent)
{
    setFixedHeight(chipHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReportChip::setHighlighted(bool highlighted)
{
    // Restyling runs on a real change only; the first call can rely on this because the flag
    // starts false and the constructor applied the plain look.
    if (highlighted == m_highlighted) {
        return;
    }
    m_highlighted = highlighted;
    restyle(chipLook(highlighted));
}
