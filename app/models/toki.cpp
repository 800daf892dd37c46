/*
 * Creates a Toki invoice with a POST that carries the sale and amount in its query, and keeps the
 * id and QR text of the answer.
 */
#include "models/toki.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

Parsed<TokiInvoice> TokiInvoice::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    TokiInvoice invoice;
    invoice.id = r.required<QString>("id");
    // Read for the check alone: a missing or mistyped value fails the invoice, though nothing here
    // is kept.
    r.required<QString>("memberSaleId");
    r.required<QDateTime>("date");
    r.required<int>("status");
    r.required<double>("amount");
    r.required<double>("paidAmount");
    r.nullable<QString>("deeplink");
    invoice.qrText = r.nullable<QString>("qrText");
    return r.finish(std::move(invoice));
}

QCoro::Task<MyResult> TokiInvoice::requestCreate(const QString &saleId, double amount)
{
    return Utils::request(utils::myUrl(u"toki/invoice"_s, apiRequest::invoiceQuery(saleId, amount)),
                          HttpRequestType::post);
}

Parsed<TokiInvoice> dataToTokiInvoice(const MyResult &result)
{
    return result.dataToObject<TokiInvoice>();
}
