#pragma once
// The employee-discount customer's create and edit screens: one editor (the loyalty editor's
// pattern) with four rows, last name, first name, phone and percent, each edited on a text
// sheet. The percent is a whole number from 0 to 100, as for the staff; the back office decides
// the rest. The create screen starts a new customer of the business and says "success" before it
// closes; the edit screen works on a copy of the list's record, so leaving it unsaved leaves the
// list as the back office has it.

#include "models/employee.h"
#include "widgets/loyalty/loyaltyEditor.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

class CustomerEditor : public LoyaltyEditor {
    Q_OBJECT
public:
    const Employee &customer() const { return m_customer; }

    // The steps the rows run, for the owner's taps and for tests.
    QCoro::Task<void> editLastName();
    QCoro::Task<void> editFirstName();
    QCoro::Task<void> editPhone();
    QCoro::Task<void> editPercent();

protected:
    CustomerEditor(Mode mode, Employee customer, QWidget *parent = nullptr);

    QCoro::Task<MyResult> send() override;
    void redraw() override;

private:
    // A name row's sheet: titled and hinted with the row's text, never saved empty.
    QCoro::Task<void> editName(QString key, QString Employee::*field);

    Employee m_customer;
    QHash<QString, Row> m_rows;
};

class CustomerCreate : public CustomerEditor {
    Q_OBJECT
public:
    explicit CustomerCreate(const QString &masterId, QWidget *parent = nullptr);
};

class CustomerDetail : public CustomerEditor {
    Q_OBJECT
public:
    explicit CustomerDetail(Employee customer, QWidget *parent = nullptr);
};
