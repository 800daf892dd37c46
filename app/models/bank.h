#pragma once
// Banks, the holder lookup of an account number, and the business's bank accounts offered for
// an invoice e-receipt.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

struct Bank {
    QString id;
    QString name;
    QString code;  // sent with account lookups

    static Parsed<Bank> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestItems();
    static QCoro::Task<MyResult> requestAccountName(const QString &account,
                                                    const QString &bankCode);
};

struct BankIban {
    QString iban;  // the account number as the bank system gives it
    QString name;  // the account holder

    static Parsed<BankIban> fromJson(const QJsonObject &json);
};

struct BankAccount {
    QString id;
    QString name;
    QString code;  // the account number: a sale's bankAccountNo
    QString bankName;

    static Parsed<BankAccount> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestItems(const QString &masterId);
};

Parsed<QList<Bank>> dataToBanks(const MyResult &result);
Parsed<BankIban> dataToBankIban(const MyResult &result);
Parsed<QList<BankAccount>> dataToBankAccounts(const MyResult &result);
