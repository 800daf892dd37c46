#include "components/widgets/radioIcon.h"

#include "components/widgets/svgIcon.h"

namespace {

QString assetFor(bool selected)
{
    return selected ? QStringLiteral("assets/icons/radio-icon.svg")
                    : QStringLiteral("assets/icons/circle-icon.svg");
}

}  // namespace

RadioIcon::RadioIcon(bool selected, QWidget *parent) : QWidget(parent)
{
    setFixedSize(iconSize, iconSize);
    setSelected(selected);
}

void RadioIcon::setSelected(bool selected)
{
    if (icon_ && selected == selected_) {
        return;
    }
    selected_ = selected;
    delete icon_;
    icon_ = new SvgIcon(assetFor(selected), false, iconSize, 0, this);
    icon_->show();
}

QString RadioIcon::iconPath() const
{
    return icon_->path();
}
