/*
 * Sizes kitchen order cards: gaps and card width both derive from the column count.
 */
#include "core/css.h"

#include "core/metrics.h"

#include <algorithm>

namespace {

constexpr int chefColumnWidth = 300;
constexpr double chefGridGap = 8;

}  // namespace

int ChefOrderCss::crossAxisCount() const
{
    return std::max(1, static_cast<int>(utils::screenWidth()) / chefColumnWidth);
}

double ChefOrderCss::whiteSpace() const
{
    return (crossAxisCount() + 1) * chefGridGap;
}

double ChefOrderCss::width(const QWidget *context) const
{
    // Root and context windows both 1000 wide: 3 columns, 32 of gaps, (1000 - 32) / 3 ≈ 322.7.
    return (utils::getScreenWidth(context) - whiteSpace()) / crossAxisCount();
}
