#include "components/lists/planRowsModel.h"

#include "components/destructiveText.h"
#include "localize/lang.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The most left that still reads as running low.
constexpr qint64 planLowStock = 10;
const QColor planPlentyColor(0xF4, 0x84, 0x1A);

}  // namespace

qint64 planRemaining(const Product &product)
{
    // The back office's figures are outside input: far-apart ones stop at the ends.
    qint64 remaining = 0;
    if (__builtin_sub_overflow(product.saleQty, product.soldQty, &remaining)) {
        return product.soldQty < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return remaining;
}

QColor planRemainingColor(qint64 remaining)
{
    // The red reads on either theme's card.
    return remaining <= planLowStock ? destructiveText() : planPlentyColor;
}

QHash<int, QByteArray> PlanRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"},
            {Qt::AccessibleTextRole, "spoken"},
            {SaleTextRole, "sale"},
            {SoldTextRole, "sold"},
            {RemainingTextRole, "remaining"},
            {RemainingColorRole, "remainingColor"},
            {ImageUrlRole, "image"}};
}

void PlanRowsModel::retranslate()
{
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1),
                           {Qt::AccessibleTextRole, SaleTextRole, SoldTextRole});
    }
}

// A plan row without its own id falls back to the product's, so the list stays keyed.
QString PlanRowsModel::idOf(const Product &product) const
{
    const QString planItemId = product.planItemId.value_or(QString());
    return planItemId.isEmpty() ? product.id : planItemId;
}

QVariant PlanRowsModel::value(const Product &product, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return product.name;
    case Qt::AccessibleTextRole:
        return QStringList{product.name, value(product, SaleTextRole).toString(),
                           value(product, SoldTextRole).toString(), value(product, RemainingTextRole).toString()}
            .join(u", "_s);
    case SaleTextRole: return QVariant(Lang::get(u"sale_qty"_s) + u": "_s + QString::number(product.saleQty));
    case SoldTextRole: return QVariant(Lang::get(u"sold_qty"_s) + u": "_s + QString::number(product.soldQty));
    case RemainingTextRole: return QVariant(QString::number(planRemaining(product)) + u"ш"_s);
    case RemainingColorRole: return planRemainingColor(planRemaining(product));
    case ImageUrlRole: return product.imageUrl.value_or(QString());
    default: return {};
    }
}
