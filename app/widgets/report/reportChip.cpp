#include "widgets/report/reportChip.h"

#include "components/icons/icons.h"

namespace {

ButtonOptions chipLook(bool highlighted)
{
    const std::optional<QColor> label = highlighted ? std::optional<QColor>(Qt::white) : std::nullopt;
    return {.backgroundColor = highlighted ? std::optional<QColor>(kitColors::brand) : std::nullopt,
            .fontColor = label,
            .fontSize = 14,
            .titlePadding = QMargins(8, 10, 0, 10),
            .trailingIcon = Icons::arrowDown,
            .trailingIconColor = label,
            .trailingIconSize = 20,
            .trailingPadding = QMargins(2, 10, 8, 10),
            .mainAxisAlignment = MainAxisAlignment::center,
            .mainAxisSize = MainAxisSize::max,
            .borderColor = kitColors::brand,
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
    if (highlighted == m_highlighted) {
        return;
    }
    m_highlighted = highlighted;
    restyle(chipLook(highlighted));
}
