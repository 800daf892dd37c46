/*
 * Mirrors the selected category's products and their cart quantities in two parallel lists,
 * m_products and m_ordered, which hold one entry per row. followMenu answers menu changes: other
 * products reset the model, the same ones are updated in place. followCart answers cart changes
 * and touches quantities alone. Both rely on the two lists having equal length, so a change of
 * m_products' size must be followed by a fresh orderedQuantities within the same reset.
 */
#include "providers/menuProductsModel.h"

#include "providers/dataProvider.h"
#include "providers/rolesCompare.h"

#include <algorithm>

namespace {

// Every role but the ordered quantity, which comes from the cart.
QVariant menuProductRoleValue(const Product &product, int role)
{
    switch (role) {
    case Qt::DisplayRole: return product.name;
    case MenuProductsModel::ProductIdRole: return product.id;
    case MenuProductsModel::SubTitleRole: return product.getNoteOrSubtitle();
    case MenuProductsModel::PriceRole: return product.price;
    case MenuProductsModel::DiscountedPriceRole: return product.discountedPrice;
    case MenuProductsModel::ImageUrlRole: return product.imageUrl.value_or(QString());
    case MenuProductsModel::ToTakeRole: return product.toTake;
    case MenuProductsModel::BestSellerRole: return product.bestSeller;
    case MenuProductsModel::HasOptionsRole: return product.hasSubProducts;
    default: return {};
    }
}

// The order counts as well as the ids: the same products in another order give false and lead to a
// reset. Lists of different length are unequal too.
bool sameProductIds(const QList<Product> &a, const QList<Product> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const Product &x, const Product &y) { return x.id == y.id; });
}

}  // namespace

// The provider must not be null here, although later calls allow for its end through the QPointer.
// m_products is filled first because orderedQuantities walks it.
MenuProductsModel::MenuProductsModel(DataProvider *provider, QObject *parent)
    : QAbstractListModel(parent), m_provider(provider)
{
    m_products = provider->menu().selectedCategoryItems();
    m_ordered = orderedQuantities();
    connect(provider, &DataProvider::menuChanged, this, &MenuProductsModel::followMenu);
    connect(provider, &DataProvider::cartChanged, this, &MenuProductsModel::followCart);
}

int MenuProductsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_products.size());
}

QVariant MenuProductsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role == OrderedQtyRole) {
        return m_ordered.at(index.row());
    }
    return menuProductRoleValue(m_products.at(index.row()), role);
}

QHash<int, QByteArray> MenuProductsModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"},          {ProductIdRole, "productId"},
            {SubTitleRole, "subTitle"},         {PriceRole, "price"},
            {DiscountedPriceRole, "discountedPrice"}, {ImageUrlRole, "imageUrl"},
            {OrderedQtyRole, "orderedQty"},     {ToTakeRole, "toTake"},
            {BestSellerRole, "bestSeller"},     {HasOptionsRole, "hasOptions"}};
}

void MenuProductsModel::followMenu()
{
    if (!m_provider) {
        return;
    }
    QList<Product> shown = m_provider->menu().selectedCategoryItems();
    if (!sameProductIds(shown, m_products)) {
        beginResetModel();
        m_products = std::move(shown);
        m_ordered = orderedQuantities();
        endResetModel();
        return;
    }
    const QList<int> roles = roleNames().keys();
    // Equal ids mean equal length, so shown.at(row) is in range. The product is replaced even when
    // it looks the same, which keeps product() current for fields that no role shows.
    // menuProductRoleValue gives an empty value for OrderedQtyRole, so quantities play no part in
    // this comparison.
    for (int row = 0; row < m_products.size(); ++row) {
        const bool looksSame = showAlike(roles, m_products.at(row), shown.at(row), menuProductRoleValue);
        m_products[row] = shown.at(row);
        if (!looksSame) {
            Q_EMIT dataChanged(index(row), index(row));
        }
    }
}

void MenuProductsModel::followCart()
{
    if (!m_provider) {
        return;
    }
    const QList<int> ordered = orderedQuantities();
    // If the product in row 3 goes from 1 to 2 units, only row 3 is announced, and only for
    // OrderedQtyRole.
    for (int row = 0; row < m_ordered.size(); ++row) {
        if (ordered.at(row) != m_ordered.at(row)) {
            m_ordered[row] = ordered.at(row);
            Q_EMIT dataChanged(index(row), index(row), {OrderedQtyRole});
        }
    }
}

QList<int> MenuProductsModel::orderedQuantities() const
{
    const QHash<QString, int> units =
        m_provider ? unitsByProduct(m_provider->saleItems()) : QHash<QString, int>();
    QList<int> ordered;
    ordered.reserve(m_products.size());
    for (const Product &product : m_products) {
        // A product that is not in the cart gets 0, and so does every product once the provider is
        // gone.
        ordered.append(units.value(product.id));
    }
    return ordered;
}
