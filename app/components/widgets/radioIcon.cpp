/*
 * Shows the selection by swapping a child icon widget for one with the other asset; it paints
 * nothing itself.
 */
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
    // The icon is null during the constructor's call, so the first one is made even when
    // `selected` equals the field's default.
    if (m_icon && selected == m_selected) {
        return;
    }
    m_selected = selected;
    delete m_icon;
    m_icon = new SvgIcon(assetFor(selected), false, iconSize, 0, this);
    // A child added to a parent already on screen stays hidden until shown.
    m_icon->show();
}

QString RadioIcon::iconPath() const
{
    return m_icon->path();
}
