/*
 * Presents the provider's cart lines as rows without storing them, so each read goes to the
 * provider's current list. The provider's paired signals are passed on as the begin and end calls
 * of a row change: the first must come before its list changes and the second after, or views
 * would see a row count that does not fit. data() checks the index and leaves the role to
 * cartLineRoleValue().
 */
#include "components/lists/cartLinesModel.h"

#include "models/cartLine.h"
#include "providers/dataProvider.h"

namespace {

QVariant cartLineRoleValue(const MemberSaleItem &line, int role)
{
    switch (role) {
    case Qt::DisplayRole: return line.itemName;
    case CartLinesModel::ProductIdRole: return line.productId;
    case CartLinesModel::UnitPriceRole: return line.discountedPrice;
    case CartLinesModel::QuantityRole: return line.qty;
    // Worked out from the discounted price at each read: 3 units at 2500 give 7500.
    case CartLinesModel::TotalRole: return line.discountedPrice * line.qty;
    case CartLinesModel::ImageUrlRole: return line.imageUrl.value_or(QString());
    // A line without a set id after normalizing answers an empty string, which CartRootLinesModel
    // takes as belonging to no set.
    case CartLinesModel::SetIdRole: return cartLine::normalized(line.setId).value_or(QString());
    case CartLinesModel::IsOptionRole: return !cartLine::isTopLevel(line);
    case CartLinesModel::ToTakeRole: return line.toTake;
    default: return {};
    }
}

}  // namespace

CartLinesModel::CartLinesModel(DataProvider &provider, QObject *parent)
    : QAbstractListModel(parent), m_provider(&provider)
{
    connect(&provider, &DataProvider::cartLinesAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&provider, &DataProvider::cartLinesInserted, this, [this] { endInsertRows(); });
    connect(&provider, &DataProvider::cartLinesAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&provider, &DataProvider::cartLinesRemoved, this, [this] { endRemoveRows(); });
    connect(&provider, &DataProvider::cartLineChanged, this, [this](int row) {
        // Only these two roles are announced, so a view that looks at the role list will not
        // refresh a name or picture on this signal.
        Q_EMIT dataChanged(index(row), index(row), {QuantityRole, TotalRole});
    });
    // Its lines go with it: the views hear of an empty list.
    connect(&provider, &QObject::destroyed, this, [this] {
        // QPointer is already null when destroyed() is emitted, so rowCount() answers 0 during
        // this reset.
        beginResetModel();
        endResetModel();
    });
}

int CartLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_provider ? 0 : static_cast<int>(m_provider->saleItems().size());
}

QVariant CartLinesModel::data(const QModelIndex &index, int role) const
{
    // Also covers a provider that is gone: rowCount() is then 0, no index passes, and line() is
    // not reached with a null pointer.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return cartLineRoleValue(line(index.row()), role);
}

QHash<int, QByteArray> CartLinesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"},        {ProductIdRole, "productId"},
            {UnitPriceRole, "unitPrice"},     {QuantityRole, "quantity"},
            {TotalRole, "total"},             {ImageUrlRole, "imageUrl"},
            {SetIdRole, "setId"},             {IsOptionRole, "isOption"},
            {ToTakeRole, "toTake"}};
}

const MemberSaleItem &CartLinesModel::line(int row) const
{
    // Neither the provider nor the row is checked here, unlike in lines(); the caller must know
    // that both exist.
    return m_provider->saleItems().at(row);
}

QList<MemberSaleItem> CartLinesModel::lines() const
{
    return m_provider ? m_provider->saleItems() : QList<MemberSaleItem>();
}
