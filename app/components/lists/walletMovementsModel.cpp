/*
 * Presents wallet movements by role, giving the amount with its sign already applied so that a
 * view need not know about "att".
 */
#include "components/lists/walletMovementsModel.h"

QHash<int, QByteArray> WalletMovementsModel::roleNames() const
{
    return {{Qt::DisplayRole, "type"}, {DateRole, "date"}, {SignedAmountRole, "amount"}};
}

double WalletMovementsModel::signedAmount(const WalletModel &movement)
{
    // An amount of 500 stays 500 when "att" is 1 and becomes -500 when it is 0 or 2.
    return movement.att == 1 ? movement.amount : -movement.amount;
}

QVariant WalletMovementsModel::value(const WalletModel &movement, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return enumName(movement.type);
    case DateRole: return movement.date;
    case SignedAmountRole: return signedAmount(movement);
    default: return {};
    }
}
