/*
 * Builds the selected category's rows by joining each product with the cart's units of it, and
 * turns a row into role values for the view. The constructor fills the rows and then listens to
 * the provider. A menu signal rebuilds the whole list and compares product ids to choose between
 * redrawing and replacing, while a cart signal keeps the products already held and only recounts
 * them.
 */
#include "components/lists/menuProductsModel.h"

#include "core/myTextFormats.h"
#include "providers/dataProvider.h"

#include <algorithm>

namespace {

bool sameProductIds(const QList<MenuProductRow> &a, const QList<MenuProductRow> &b)
{
    // The four-iterator std::equal also compares lengths, and order counts: ids 1, 2 against 2, 1
    // are different lists. A new price or name under the same ids still counts as the same list.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const MenuProductRow &x, const MenuProductRow &y) {
                          return x.product.id == y.product.id;
                      });
}

}  // namespace

MenuProductsModel::MenuProductsModel(DataProvider &provider, QObject *parent)
    : KeyedListModel(parent), m_provider(&provider)
{
    // Filled here from the provider's present state, since the signals below report only later
    // changes.
    reset(shownRows());
    connect(&provider, &DataProvider::menuChanged, this, &MenuProductsModel::followMenu);
    connect(&provider, &DataProvider::cartChanged, this, &MenuProductsModel::followCart);
}

QVariant MenuProductsModel::value(const MenuProductRow &row, int role) const
{
    const Product &product = row.product;
    switch (role) {
    case Qt::DisplayRole: return product.name;
    case Qt::AccessibleTextRole:
        return product.name + QStringLiteral(", ")
            + ExtendedDouble::toMoneyWithCurrency(product.discountedPrice);
    case ProductIdRole: return product.id;
    case SubTitleRole: return product.getNoteOrSubtitle();
    case PriceRole: return product.price;
    case DiscountedPriceRole: return product.discountedPrice;
    case ImageUrlRole: return product.imageUrl.value_or(QString());
    case OrderedQtyRole: return row.orderedQty;
    case ToTakeRole: return product.toTake;
    case BestSellerRole: return product.bestSeller;
    case HasOptionsRole: return product.hasSubProducts;
    case TemplateRole: return static_cast<int>(product.model);
    default: return {};
    }
}

QHash<int, QByteArray> MenuProductsModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"},          {Qt::AccessibleTextRole, "spoken"},
            {ProductIdRole, "productId"},       {SubTitleRole, "subTitle"},
            {PriceRole, "price"},               {DiscountedPriceRole, "discountedPrice"},
            {ImageUrlRole, "imageUrl"},         {OrderedQtyRole, "orderedQty"},
            {ToTakeRole, "toTake"},             {BestSellerRole, "bestSeller"},
            {HasOptionsRole, "hasOptions"},     {TemplateRole, "template"}};
}

QList<MenuProductRow> MenuProductsModel::shownRows() const
{
    // The QPointer turns null once the provider is destroyed, and the list is then empty.
    if (!m_provider) {
        return {};
    }
    const QHash<QString, int> units = unitsByProduct(m_provider->saleItems());
    QList<MenuProductRow> rows;
    for (Product &product : m_provider->menu().selectedCategoryItems()) {
        // Counted before the row is built, because the id leaves with the moved product. A product
        // not in the cart gets 0, the hash's default.
        const int ordered = units.value(product.id);
        rows.append({std::move(product), ordered});
    }
    return rows;
}

void MenuProductsModel::followMenu()
{
    QList<MenuProductRow> shown = shownRows();
    // Another category is another list; the same products again only redraw what changed.
    if (sameProductIds(shown, records())) {
        update(shown);
    } else {
        reset(std::move(shown));
    }
}

void MenuProductsModel::followCart()
{
    if (!m_provider) {
        return;
    }
    const QHash<QString, int> units = unitsByProduct(m_provider->saleItems());
    QList<MenuProductRow> moved;
    // Products come from the rows, not from the menu, so a cart tap cannot change which rows
    // exist. With units 2 and 0 shown and 2 and 1 now in the cart, only the second row is passed
    // on.
    for (const MenuProductRow &row : records()) {
        const int ordered = units.value(row.product.id);
        if (ordered != row.orderedQty) {
            moved.append({row.product, ordered});
        }
    }
    update(moved);
}
