/*
 * Reads SocialPay invoices from API answers and asks for a new invoice for a sale. A caller awaits
 * requestCreate, then hands its result to dataToSocialPay, which yields the parsed invoice or a
 * parse error.
 */
#include "models/socialpay.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

Parsed<SocialPay> SocialPay::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SocialPay invoice;
    invoice.id = r.required<QString>("id");
    // Values read without being stored are still validated, so a wrongly typed checksum or a
    // missing transactionId fails the whole parse.
    r.nullable<QString>("checksum");
    r.required<QString>("transactionId");
    r.required<QString>("invoice");
    r.required<QString>("memberSaleId");
    r.required<QDateTime>("date");
    r.required<int>("status");
    invoice.type = r.nullable<int>("type");
    r.required<double>("amount");
    r.required<double>("paidAmount");
    r.required<QString>("callbackUrl");
    r.required<QString>("redirectUrl");
    invoice.qrLink = r.nullable<QString>("qrLink");
    invoice.socialDeeplink = r.required<QString>("socialDeeplink");
    r.nullable<QString>("terminal");
    r.nullable<QString>("error");
    r.nullable<QString>("message");
    return r.finish(std::move(invoice));
}

QCoro::Task<MyResult> SocialPay::requestCreate(const QString &saleId, double amount)
{
    // The sale id and the amount travel in the URL's query; no body is passed.
    return Utils::requestChange(utils::myUrl(u"socialpay/invoice/create/membersale"_s,
                                             apiRequest::invoiceQuery(saleId, amount)));
}

Parsed<SocialPay> dataToSocialPay(const MyResult &result)
{
    return result.dataToObject<SocialPay>();
}
