#pragma once
// A business's gift-card groups: one row per group (its card value and count; under it its
// name, validity and the branches where its cards are taken), an add action opening the create screen,
// a tap opening the group's cards, and a swipe to delete. Groups are never edited.

#include "models/giftcard.h"
#include "widgets/loyalty/loyaltyList.h"

#include <QList>
#include <QString>

namespace coupons {

// "(50к) 10ш" after the text of "coupon": the value of one card in thousands and the count.
QString groupTitle(const GiftCardGroup &group);
// The validity, "yyyy.MM.dd - yyyy.MM.dd", under the group's name when it has one.
QString groupSubTitle(const GiftCardGroup &group);
// The names of the linked branches on one line, or the text of "all_branches" without links.
QString groupBranches(const GiftCardGroup &group);

}  // namespace coupons

class Coupon : public LoyaltyList {
    Q_OBJECT
public:
    explicit Coupon(QString masterId, QWidget *parent = nullptr);

    const QList<GiftCardGroup> &groups() const { return m_groups; }

protected:
    QCoro::Task<MyResult> request() override;
    std::optional<QString> take(const MyResult &result) override;
    QList<StaffRow> shownRows() const override;
    void openNew() override;
    void openRow(const QString &id) override;
    void deleteRow(const QString &id) override;

private:
    QString m_masterId;
    QList<GiftCardGroup> m_groups;
};
