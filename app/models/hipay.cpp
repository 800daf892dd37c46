/*
 * Asks the server to create an invoice for a sale and reads the answer, keeping only the id and
 * the QR data.
 */
#include "models/hipay.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

Parsed<HipayInvoice> HipayInvoice::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    HipayInvoice invoice;
    invoice.id = r.required<QString>("id");
    // This and the next six reads check the answer's shape; their values are dropped.
    r.required<QString>("memberSaleId");
    r.required<QDateTime>("date");
    r.required<int>("status");
    r.required<double>("amount");
    r.required<double>("paidAmount");
    r.nullable<QString>("paymentId");
    r.nullable<QString>("deeplink");
    // May be null, so a caller must check for it before drawing a code.
    invoice.qrData = r.nullable<QString>("qrData");
    return r.finish(std::move(invoice));
}

QCoro::Task<MyResult> HipayInvoice::requestCreate(const QString &saleId, double amount)
{
    return Utils::request(
        utils::myUrl(u"hipay/invoice"_s, apiRequest::invoiceQuery(saleId, amount)),
        HttpRequestType::post);
}

Parsed<HipayInvoice> dataToHipayInvoice(const MyResult &result)
{
    return result.dataToObject<HipayInvoice>();
}
