#include "models/digipay.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

Parsed<DigipayInvoice> DigipayInvoice::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DigipayInvoice invoice;
    invoice.id = r.required<QString>("id");
    r.defaulted<QString>("memberSaleId", QString());
    r.required<QString>("invoiceId");
    r.required<QString>("redirectUrl");
    r.required<double>("amount");
    r.required<double>("paidAmount");
    // The payload to scan comes under "status" by the back office's contract; the key is also
    // the invoice's status text, so move this if the back office gives the payload its own key.
    invoice.qrText = r.required<QString>("status");
    r.required<QDateTime>("date");
    return r.finish(std::move(invoice));
}

QCoro::Task<MyResult> DigipayInvoice::requestCreate(const QString &saleId, double amount)
{
    return Utils::requestChange(utils::myUrl(u"digipay/invoice/create/membersale"_s,
                                             apiRequest::invoiceQuery(saleId, amount)));
}

Parsed<DigipayInvoice> dataToDigiPayInvoice(const MyResult &result)
{
    return result.dataToObject<DigipayInvoice>();
}
