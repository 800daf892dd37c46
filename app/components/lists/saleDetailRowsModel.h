#pragma once
// The rows of a card on a sale's detail (the order's facts, the payments, the fiscal receipts),
// keyed by what each row stands for ("number", "payment-0", "receipt-1"). What a row shows is
// worked out before it comes here; a row knows whether it is the card's first or last, so a row
// added at the end redraws the one before it (its divider) and no other.

#include "components/lists/keyedListModel.h"

#include <QChar>

struct SaleDetailRow {
    QString id;
    QString title;
    QString subTitle;
    QString value;                 // the trailing text
    QChar icon;                    // the leading glyph; none: no leading element
    int valueLines = 1;            // lines the trailing text may take
    bool tappable = false;         // a tap does something
    bool pressable = false;        // a long press does something
    bool takeAgain = false;        // a failed receipt: its trailing is the "take again" button
    bool first = false;
    bool last = false;
    bool operator==(const SaleDetailRow &) const = default;
};

class SaleDetailRowsModel : public KeyedListModel<SaleDetailRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role {
        IdRole = Qt::UserRole + 1,
        SubTitleRole,
        ValueRole,
        IconRole,
        ValueLinesRole,
        TappableRole,
        PressableRole,
        TakeAgainRole,
        FirstRole,
        LastRole,
    };
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    // `rows` as a card's: the first and the last marked.
    static QList<SaleDetailRow> placed(QList<SaleDetailRow> rows);

protected:
    QString idOf(const SaleDetailRow &row) const override { return row.id; }
    QVariant value(const SaleDetailRow &row, int role) const override;
};
