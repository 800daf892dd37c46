/*
 * Works on plain lists of ingredient icons, where an icon's size letter is also its choice.
 * chosenInCatalogue() carries a product's sizes over to the catalogue's groups by name,
 * itemOnTap() changes the sizes within one group, and chosenIcons() gathers the selected icons of
 * the groups. The last two functions turn rows into a sheet size and a letter into a drawing size.
 */
#include "widgets/products/modals/ingredChoice.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal ingredSizeCap = 0.9;

}  // namespace

// The groups come by value because their icons are changed here and then moved into the answer.
QList<ProductIngredGroup> chosenInCatalogue(QList<ProductIngredGroup> groups, const QList<ProductIngred> &chosen)
{
    QList<ProductIngredGroup> kept;
    for (ProductIngredGroup &group : groups) {
        if (group.files.isEmpty()) {
            continue;
        }
        for (ProductIngred &icon : group.files) {
            const auto first = std::find_if(chosen.cbegin(), chosen.cend(),
                                            [&icon](const ProductIngred &mine) { return mine.name == icon.name; });
            if (first != chosen.cend()) {
                icon.size = first->size;
            }
        }
        kept.append(std::move(group));
    }
    return kept;
}

QList<ProductIngred> chosenIcons(const QList<ProductIngredGroup> &groups)
{
    QList<ProductIngred> icons;
    for (const ProductIngredGroup &group : groups) {
        icons.append(group.selected());
    }
    return icons;
}

IngredTap itemOnTap(QList<ProductIngred> &files, const QString &name, const QString &letter, int selection)
{
    const auto toggle = [&letter](ProductIngred &icon) {
        icon.size = icon.size == letter ? QString() : letter;
    };
    if (selection == 1) {
        for (ProductIngred &icon : files) {
            if (icon.name == name) {
                toggle(icon);
            } else {
                icon.size = QString();
            }
        }
        return IngredTap::changed;
    }
    const auto tapped = std::find_if(files.begin(), files.end(), [&name](const ProductIngred &icon) { return icon.name == name; });
    if (tapped == files.end()) {
        return IngredTap::changed;
    }
    // The tapped icon is left out of the count, so changing its size takes no extra place. With a
    // limit of 2 and a and b chosen, tapping c is refused, while moving a to another size counts b
    // alone and passes. Tapping the present size skips the check, so clearing works at the limit.
    if (tapped->size != letter) {
        const auto others = std::count_if(files.cbegin(), files.cend(), [&name](const ProductIngred &icon) {
            return icon.isChosen() && icon.name != name;
        });
        if (others >= selection) {
            return IngredTap::overLimit;
        }
    }
    toggle(*tapped);
    return IngredTap::changed;
}

SheetSize ingredModalSize(int rows, qreal height)
{
    if (height <= 0) {
        return {0.5, 0.5 * 2 / 3, 0.5};
    }
    // Four rows in a window 800 high need 256 + 76 + 16 = 348, a share of 0.435 with a least size
    // of 0.29.
    const qreal share = std::min(ingredSizeCap, (ingredRowHeight * rows + ingredHeaderHeight + 0 + 16) / height);
    return {share, share * 2 / 3, share};
}

IngredLook ingredLook(const QString &size)
{
    if (size == u"s"_s) {
        return {12, 4};
    }
    if (size == u"m"_s) {
        return {18, 5};
    }
    return {24, 6};
}
