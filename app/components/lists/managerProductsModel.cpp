/*
 * Turns a product into the texts and flags its row shows.
 */
#include "components/lists/managerProductsModel.h"

#include "core/myTextFormats.h"

using namespace Qt::StringLiterals;

QHash<int, QByteArray> ManagerProductsModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {PriceRole, "price"}, {ActiveRole, "active"}, {ImageUrlRole, "image"}};
}

QVariant ManagerProductsModel::value(const Product &product, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return product.name;
    // The price is compared as formatted text, so two prices that format alike count as unchanged
    // and cause no redraw.
    case PriceRole: return QVariant(ExtendedDouble::to3digitsTopComma(product.price) + u"₮"_s);
    case ActiveRole: return product.isActive;
    case ImageUrlRole: return product.imageUrl.value_or(QString());
    default: return {};
    }
}
