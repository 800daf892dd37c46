#include "inventory/productInvoice.h"

#include "core/answerResult.h"
#include "core/connection.h"
#include "core/replyDeadline.h"
#include "core/sendOnce.h"
#include "core/utils.h"
#include "localize/lang.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace {

MyResult invoiceResult(const Connection::Answer &answer)
{
    if (answer.statusCode == 200 && answer.error == QNetworkReply::NoError) {
        return envelopeResult(answer.body);
    }
    if (!answer.reasonPhrase.isEmpty()) {
        return MyResult::error(answer.reasonPhrase);
    }
    return MyResult::error(answer.errorText.isEmpty() ? u"HTTP %1"_s.arg(answer.statusCode) : answer.errorText);
}

}  // namespace

QCoro::Task<MyResult> sendProductInvoice(QString mainToken, QString inventoryToken, QString masterId)
{
    if (masterId.isEmpty()) {
        co_return MyResult::error(Lang::get(u"issue_from_sales_no_business"_s));
    }
    QNetworkRequest request(QUrl(utils::myUrl(u"invoice/products"_s,
                                              u"masterId="_s + utils::queryValue(masterId) + u"&branchId="_s)));
    request.setRawHeader("Authorization", "Bearer " + mainToken.toUtf8());
    request.setRawHeader("X-Second-Api-Token", inventoryToken.toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The main connection's client: its certificate policy, none of its headers or renewals.
    const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
    QNetworkReply *reply = sendOnce(*client, request, QByteArrayLiteral("POST"), QByteArray());
    const Connection::Timeouts timeouts = Connection::timeouts();
    const auto *deadline = new ReplyDeadline(reply, timeouts.connect, timeouts.receive);
    co_await reply;
    const Connection::Answer answer = Connection::readAnswer(*reply, deadline);
    reply->deleteLater();
    co_return invoiceResult(answer);
}
