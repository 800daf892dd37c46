/*
 * Fetches the wallet history and reads each entry of the answer; the request names no member, as
 * the path is the same for everyone.
 */
#include "models/walletModel.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<WalletModel> WalletModel::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    WalletModel entry;
    entry.id = r.required<QString>("id");
    entry.masterId = r.required<QString>("masterId");
    entry.masterName = r.required<QString>("masterName");
    entry.date = r.required<QDateTime>("date");
    entry.amount = r.required<double>("amount");
    entry.att = r.required<int>("att");
    entry.type = r.required<WalletType>("type");
    // Read but not kept; unlike the fields above, it may be null without failing the entry.
    r.nullable<QString>("promoCode");
    return r.finish(std::move(entry));
}

QCoro::Task<MyResult> WalletModel::request()
{
    return Utils::request(utils::myUrl(u"member/wallet/history"_s));
}

Parsed<QList<WalletModel>> dataToWallets(const MyResult &result)
{
    return result.dataToList<WalletModel>();
}
