/*
 * Carries a hub message into the grid as row removals, insertions and updates. follow() sorts the
 * named orders into those three groups by looking each number up in the hub and in the model,
 * applies them in that sequence, then compares all order numbers with the hub's and resets the
 * model if they still differ.
 */
#include "widgets/chef/chefOrdersModel.h"

#include "core/rowRuns.h"
#include "providers/chefHub.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QHash<int, QByteArray> ChefOrdersModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {OrderRole, "order"}};
}

QVariant ChefOrdersModel::value(const ChefOrder &order, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const QString number = u"#"_s + QString::number(order.dayNo);
        const QString place = order.located();
        // An order without a place reads "#12", one with a place "place, #12".
        return place.isEmpty() ? number : place + u", "_s + number;
    }
    case OrderRole:
        return QVariant::fromValue(order);
    default:
        return {};
    }
}

void ChefOrdersModel::follow(const ChefHub &hub, const QStringList &nos)
{
    QList<int> gone;
    QList<qsizetype> added;
    QList<ChefOrder> changed;
    for (const QString &no : nos) {
        const qsizetype at = hub.indexOf(no);
        if (at < 0) {
            if (const int row = rowOf(no); row >= 0) {
                gone.append(row);
            }
        } else if (rowOf(no) < 0) {
            added.append(at);
        } else {
            changed.append(hub.orders().at(at));
        }
    }
    for (const auto &[first, last] : rowRunsFromTheEnd(gone)) {
        // Later runs go first, so the row numbers of earlier ones stay valid.
        remove(first, last - first + 1);
    }
    // In the hub's order, each new order goes where the hub has it.
    std::sort(added.begin(), added.end());
    for (const qsizetype at : std::as_const(added)) {
        // Going upwards, each insert finds the earlier ones in place. The bound keeps the row
        // valid while the model is shorter: hub position 5 with 3 rows inserts at 3.
        insert(static_cast<int>(std::min<qsizetype>(at, rowCount())), {hub.orders().at(at)});
    }
    update(changed);
    // The hub reordered orders that did not change themselves: take its order whole.
    if (!sameOrderAs(hub.orders())) {
        reset(hub.orders());
    }
}

bool ChefOrdersModel::sameOrderAs(const QList<ChefOrder> &orders) const
{
    return records().size() == orders.size()
        && std::equal(records().cbegin(), records().cend(), orders.cbegin(),
                      [](const ChefOrder &shown, const ChefOrder &order) { return shown.no == order.no; });
}
