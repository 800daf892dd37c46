#pragma once
// The question before an invoice e-receipt is stored: the found name, the register number and
// the bank account, each under its grey label, with "no" and the primary "yes". One third of the
// screen wide.

#include <QCoroTask>
#include <QString>
#include <QWidget>

struct InvoiceConfirmation {
    QString name;
    QString registerNo;
    QString account;
};

class InvoiceConfirmDialog : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceConfirmDialog(const InvoiceConfirmation &shown, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// True only when "yes" was tapped; "no" and dismissing answer false.
QCoro::Task<bool> confirmInvoice(InvoiceConfirmation shown);
