#pragma once
// A stock take's lines as painted rows of a keyed model: an entered number or a failed update
// redraws its own row.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "models/simpleInventory.h"

#include <QString>

// A count's line as its row shows it: the line, and the message of its last update when that
// failed.
struct CountLine {
    SimpleInventoryHeaderItem item;
    QString failure{};
    bool operator==(const CountLine &) const = default;
};

class CountLinesModel : public KeyedListModel<CountLine> {
    Q_OBJECT
public:
    enum Role { BalanceRole = Qt::UserRole + 1, HintRole, FailedRole, CountedRole };
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const CountLine &line) const override { return line.item.id; }
    QVariant value(const CountLine &line, int role) const override;
};

// The name, the system's quantity under it, the difference (or the failure, in red) under that,
// and the counted quantity at the right.
class CountLineCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int height = 84;
    CountLineCard() : CardDelegate(QSize(1, height)) {}

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};
