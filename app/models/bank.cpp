/*
 * Reads banks, account holders and the business's accounts from JSON and builds the requests that
 * fetch them. Every key read here is required, so one missing value fails the record. The requests
 * return the raw result, which the functions at the end turn into records.
 */
#include "models/bank.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<Bank> Bank::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Bank bank;
    bank.id = r.required<QString>("id");
    bank.name = r.required<QString>("name");
    bank.code = r.required<QString>("code");
    // The value is not kept, but the key is still demanded: a bank without it fails to read.
    r.required<int>("bankType");
    return r.finish(std::move(bank));
}

QCoro::Task<MyResult> Bank::requestItems()
{
    return Utils::request(utils::myUrl(u"banks"_s));
}

// `bankCode` is the `code` of a Bank, not its `id`. The holder in the reply is read with
// dataToBankIban().
QCoro::Task<MyResult> Bank::requestAccountName(const QString &account, const QString &bankCode)
{
    return Utils::request(
        utils::myUrl(u"account/name"_s,
                     apiRequest::query({{u"account"_s, account}, {u"bankCode"_s, bankCode}})));
}

Parsed<BankIban> BankIban::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    BankIban holder;
    holder.iban = r.required<QString>("iban");
    holder.name = r.required<QString>("name");
    return r.finish(std::move(holder));
}

Parsed<BankAccount> BankAccount::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    BankAccount account;
    account.id = r.required<QString>("id");
    account.name = r.required<QString>("name");
    account.code = r.required<QString>("code");
    account.bankName = r.required<QString>("bankName");
    return r.finish(std::move(account));
}

QCoro::Task<MyResult> BankAccount::requestItems(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"bank/accounts"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

Parsed<QList<Bank>> dataToBanks(const MyResult &result)
{
    return result.dataToList<Bank>();
}

// A single object, unlike the two lists around it.
Parsed<BankIban> dataToBankIban(const MyResult &result)
{
    return result.dataToObject<BankIban>();
}

Parsed<QList<BankAccount>> dataToBankAccounts(const MyResult &result)
{
    return result.dataToList<BankAccount>();
}
