/*
 * Requests a QPay invoice for a sale and reads the answer, keeping only the invoice id and the QR
 * text. The other fields are still read by type, so the reader checks the whole shape of the
 * answer.
 */
#include "models/qpay.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

Parsed<QpayUrl> QpayUrl::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    QpayUrl url;
    url.id = r.required<QString>("id");
    url.name = r.required<QString>("name");
    // Read for the check alone; the value is dropped, as with the next two.
    r.required<QString>("description");
    r.required<QString>("logo");
    r.required<QString>("link");
    return r.finish(std::move(url));
}

Parsed<Qpay> Qpay::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Qpay invoice;
    invoice.id = r.required<QString>("id");
    // Calls here whose result is not assigned only check the field. Removing one loosens what
    // counts as a valid invoice.
    r.required<QString>("memberSaleId");
    r.required<QString>("invoice_id");
    r.required<QDateTime>("date");
    invoice.qrText = r.required<QString>("qr_text");
    r.required<QString>("qPay_shortUrl");
    r.required<QString>("invoice_code");
    r.nullable<QString>("sender_invoice_no");
    r.defaulted<QString>("invoice_receiver_code", QString());
    r.nullable<QString>("invoice_description");
    r.required<double>("amount");
    r.required<double>("paidAmount");
    r.required<int>("status");
    r.required<QString>("callback_url");
    r.nullable<QString>("error");
    r.nullable<QString>("message");
    // Checks each bank link through QpayUrl::fromJson, then drops the list.
    r.defaulted<QList<QpayUrl>>("urls", {});
    return r.finish(std::move(invoice));
}

QCoro::Task<MyResult> Qpay::requestCreate(const QString &saleId, double amount)
{
    return Utils::requestChange(utils::myUrl(u"qpay/invoice/create/membersale"_s,
                                             apiRequest::invoiceQuery(saleId, amount)));
}

Parsed<Qpay> dataToQpay(const MyResult &result)
{
    return result.dataToObject<Qpay>();
}
