#pragma once
// A business's social-media accounts and website: one row per account (its kind and address);
// the add action and a tap open the account sheet, and what it answers is sent at once.

#include "models/masterSns.h"
#include "widgets/loyalty/loyaltyList.h"

#include <QList>
#include <QString>

class MasterSnsAccounts : public LoyaltyList {
    Q_OBJECT
public:
    explicit MasterSnsAccounts(QString masterId, QWidget *parent = nullptr);

    const QList<MasterSns> &accounts() const { return m_accounts; }

protected:
    QCoro::Task<MyResult> request() override;
    std::optional<QString> take(const MyResult &result) override;
    QList<StaffRow> shownRows() const override;
    void openNew() override;
    void openRow(const QString &id) override;

private:
    QCoro::Task<void> openSheet(MasterSns account);

    QString m_masterId;
    QList<MasterSns> m_accounts;
};
