#pragma once
// The sales of the sales list and the table board, keyed by id: one row per sale with the texts
// the screen's view of it shows. A new page is another list; a reload of the same page redraws
// only the sales that changed.

#include "components/lists/keyedListModel.h"
#include "models/memberSale.h"

// The row texts of a sale, as each view reads it.
namespace saleTexts {

// Staff: where the sale is ("ТТ: 5" for a desktop sale, else by its type: "Цаг: 13:05" for
// pickup, "Хүргэлт: 5" for delivery, "Ширээ: 5" otherwise), "  |  " and the amount paid.
QString staffTitle(const MemberSale &sale);
// The status name, "  |  " and the sale's date as "MM.dd HH:mm".
QString staffSubTitle(const MemberSale &sale);
// Customer: the business, and its branch when it is named otherwise.
QString customerTitle(const MemberSale &sale);
QString customerSubTitle(const MemberSale &sale);
// The table board: "Цаг: 13:05" for pickup, else "Ширээ: 5", "  |  " and the amount to pay.
QString boardTitle(const MemberSale &sale);
// The separator between the parts of a row's line.
inline const QString separator = QStringLiteral("  |  ");

}  // namespace saleTexts

class MemberSalesModel : public KeyedListModel<MemberSale> {
    Q_OBJECT
public:
    enum class View { staff, customer, board };
    // Qt::DisplayRole is the title.
    enum Role {
        SubTitleRole = Qt::UserRole + 1,
        TrailingRole,     // staff and board: the day number; customer: the amount paid
        DateRole,         // customer: "yyyy.MM.dd HH:mm:ss"
        StatusColorRole,  // QColor
        StatusRole,       // the OrderStatus index
        LogoRole,         // the business logo's address, empty for none
        SelectableRole,   // an open table sale, which the board's actions take
        IdRole,
    };

    explicit MemberSalesModel(View view, QObject *parent = nullptr);

    View view() const { return m_view; }
    QHash<int, QByteArray> roleNames() const override;
    // The texts read again (the language changed): every row is redrawn, none is rebuilt.
    void retranslate();
    // An open table sale: the board's selection takes only these.
    static bool isSelectable(const MemberSale &sale);

protected:
    QString idOf(const MemberSale &sale) const override { return sale.id; }
    QVariant value(const MemberSale &sale, int role) const override;

private:
    View m_view;
};
