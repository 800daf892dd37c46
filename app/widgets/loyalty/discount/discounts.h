#pragma once
// A business's product discounts: one row per discount (its name, and whether it is on), an
// add action opening the create screen, a tap opening the edit screen on the row's record, and
// a swipe to delete.

#include "models/discount.h"
#include "widgets/loyalty/loyaltyList.h"

#include <QList>
#include <QString>

#include <memory>

class DataProvider;

class Discounts : public LoyaltyList {
    Q_OBJECT
public:
    Discounts(QString masterId, DataProvider &provider, QWidget *parent = nullptr);

    const QList<std::shared_ptr<Discount>> &discounts() const { return m_discounts; }

protected:
    QCoro::Task<MyResult> request() override;
    std::optional<QString> take(const MyResult &result) override;
    QList<StaffRow> shownRows() const override;
    void openNew() override;
    void openRow(const QString &id) override;
    void deleteRow(const QString &id) override;

private:
    QString m_masterId;
    DataProvider &m_provider;
    QList<std::shared_ptr<Discount>> m_discounts;
};
