#pragma once
// The business's employee-discount customers: a search over the loaded list, one numbered row
// per shown customer (name, phone, percent), an add action opening the create screen, a tap
// opening the edit screen on a copy of the row's record, and a swipe to delete.

#include "models/employee.h"
#include "widgets/loyalty/loyaltyList.h"

#include <QList>
#include <QString>

class SearchInputField;

class DiscountCustomers : public LoyaltyList {
    Q_OBJECT
public:
    explicit DiscountCustomers(QString masterId, QWidget *parent = nullptr);

    SearchInputField *search() const { return m_search; }
    const QList<Employee> &customers() const { return m_customers; }
    const QList<Employee> &shownCustomers() const { return m_shown; }

    // The customers, in loaded order, whose "first last" name or phone contains `query`
    // (trimmed, in any case); all of them for an empty query.
    static QList<Employee> matching(const QList<Employee> &customers, const QString &query);

protected:
    QCoro::Task<MyResult> request() override;
    std::optional<QString> take(const MyResult &result) override;
    QList<StaffRow> shownRows() const override;
    void openNew() override;
    void openRow(const QString &id) override;
    void deleteRow(const QString &id) override;

private:
    void onSearchChanged();

    QString m_masterId;
    SearchInputField *m_search = nullptr;
    QList<Employee> m_customers;
    QList<Employee> m_shown;
};
