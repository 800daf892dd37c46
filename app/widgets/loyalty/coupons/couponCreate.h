#pragma once
// A new gift-card group: the loyalty editor's rows for the branches, the name, the two dates,
// the value of one card and the number of cards, and a save that sends the group and closes
// answering "refresh". The price and the quantity are read by the kit's number rules and the end
// date may not fall before the start; the back office decides the rest.

#include "models/branch.h"
#include "models/giftcard.h"
#include "widgets/loyalty/loyaltyEditor.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

class QRegularExpressionValidator;

class CouponCreate : public LoyaltyEditor {
    Q_OBJECT
public:
    explicit CouponCreate(const QString &masterId, QWidget *parent = nullptr);

    const GiftCardGroup &coupon() const { return m_coupon; }
    // The date the day dialog edits: 1 the start, 2 the end, 0 before the first use.
    int editedDate() const { return m_editedDate; }

    // Stores a day tapped in the day dialog into the edited date.
    void setDate(const QDateTime &day);

    // The steps the rows run, for the owner's taps and for tests.
    QCoro::Task<void> editBranches();
    QCoro::Task<void> editName();
    QCoro::Task<void> monthDialog(int which);  // 1: the start date, 2: the end date
    QCoro::Task<void> editPrice();
    QCoro::Task<void> editQty();

protected:
    // An end date before the start date is refused.
    QString checkValues() const override;
    QCoro::Task<MyResult> send() override;
    void redraw() override;

private:
    GiftCardGroup m_coupon;
    int m_editedDate = 0;
    QList<std::shared_ptr<Branch>> m_branches;
    QRegularExpressionValidator *m_qtyLimit = nullptr;
    QHash<QString, Row> m_rows;
};
