/*
 * Keeps its own copy of the provider's cart lines and serves views from it. When the cart changes,
 * follow walks the copy and the new lines side by side and turns the differences into row
 * removals, redraws and one insertion at the end. The function that answers data also decides
 * whether a row looks different, so a change that no role shows causes no redraw.
 */
#include "providers/cartLinesModel.h"

#include "models/cartLine.h"
#include "providers/dataProvider.h"
#include "providers/rolesCompare.h"

namespace {

// A role added here must be listed in roleNames too, since follow compares only the roles named
// there.
QVariant cartLineRoleValue(const MemberSaleItem &line, int role)
{
    switch (role) {
    case Qt::DisplayRole: return line.itemName;
    case CartLinesModel::ProductIdRole: return line.productId;
    case CartLinesModel::UnitPriceRole: return line.discountedPrice;
    case CartLinesModel::QuantityRole: return line.qty;
    case CartLinesModel::TotalRole: return line.discountedPrice * line.qty;
    case CartLinesModel::ImageUrlRole: return line.imageUrl.value_or(QString());
    case CartLinesModel::SetIdRole: return cartLine::normalized(line.setId).value_or(QString());
    case CartLinesModel::IsOptionRole: return !cartLine::isTopLevel(line);
    case CartLinesModel::ToTakeRole: return line.toTake;
    default: return {};
    }
}

// The same line of the cart, maybe with another quantity: the cart rules change lines in place
// and never move them.
bool sameCartLine(const MemberSaleItem &a, const MemberSaleItem &b)
{
    return a.id == b.id && a.productId == b.productId && cartLine::sameId(a.parentId, b.parentId)
        && cartLine::sameId(a.setId, b.setId) && cartLine::sameId(a.subSetId, b.subSetId);
}

}  // namespace

CartLinesModel::CartLinesModel(DataProvider *provider, QObject *parent)
    : QAbstractListModel(parent), m_provider(provider)
{
    // No reset is announced, as no view can be attached yet. The provider must exist here; follow
    // copes if it is gone later.
    m_lines = provider->saleItems();
    connect(provider, &DataProvider::cartChanged, this, &CartLinesModel::follow);
}

int CartLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant CartLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return cartLineRoleValue(m_lines.at(index.row()), role);
}

QHash<int, QByteArray> CartLinesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"},        {ProductIdRole, "productId"},
            {UnitPriceRole, "unitPrice"},     {QuantityRole, "quantity"},
            {TotalRole, "total"},             {ImageUrlRole, "imageUrl"},
            {SetIdRole, "setId"},             {IsOptionRole, "isOption"},
            {ToTakeRole, "toTake"}};
}

void CartLinesModel::follow()
{
    if (!m_provider) {
        return;
    }
    // The rules only change lines in place, remove lines and append new ones, so one walk
    // pairs the rows kept; whatever it cannot pair is removed, and the rest is appended.
    const QList<MemberSaleItem> target = m_provider->saleItems();
    const QList<int> roles = roleNames().keys();
    int row = 0;
    qsizetype next = 0;
    const auto pairs = [&](int at) {
        // Once the new lines run out nothing pairs, so the remaining rows are dropped in one run.
        return next < target.size() && sameCartLine(m_lines.at(at), target.at(next));
    };
    // With rows A, B, C, D and new lines A, D, E: A pairs, B and C go as rows 1 to 2, D is now row
    // 1 and pairs, and E is left to append.
    while (row < m_lines.size()) {
        if (!pairs(row)) {
            int last = row;
            while (last + 1 < m_lines.size() && !pairs(last + 1)) {
                ++last;
            }
            dropRows(row, last);
            continue;
        }
        const bool looksSame = showAlike(roles, m_lines.at(row), target.at(next), cartLineRoleValue);
        // Stored even when it looks the same, because line() hands out the whole line.
        m_lines[row] = target.at(next);
        if (!looksSame) {
            Q_EMIT dataChanged(index(row), index(row));
        }
        ++row;
        ++next;
    }
    if (next < target.size()) {
        // Here row equals the number of rows kept, and the last index is inclusive: 2 rows kept of
        // 3 new lines gives 2 to 2.
        beginInsertRows({}, row, static_cast<int>(row + target.size() - next - 1));
        m_lines.append(target.mid(next));
        endInsertRows();
    }
}

void CartLinesModel::dropRows(int first, int last)
{
    // Both ends are included. The list may change only between the begin and end calls, or views
    // lose track of their rows.
    beginRemoveRows({}, first, last);
    m_lines.remove(first, last - first + 1);
    endRemoveRows();
}
