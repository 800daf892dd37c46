#pragma once
// The wallet movements of the chosen business as a keyed list, for the wallet page.

#include "components/lists/keyedListModel.h"
#include "models/walletModel.h"

class WalletMovementsModel : public KeyedListModel<WalletModel> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the movement's kind, as a translation key.
    enum Role {
        DateRole = Qt::UserRole + 1,
        SignedAmountRole,
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

    // The amount with its direction: in when "att" is 1, out for any other value.
    static double signedAmount(const WalletModel &movement);

protected:
    QString idOf(const WalletModel &movement) const override { return movement.id; }
    QVariant value(const WalletModel &movement, int role) const override;
};
