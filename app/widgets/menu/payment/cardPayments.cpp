#include "widgets/menu/payment/cardPayments.h"

#include "components/dialogs/closeLoadingDialog.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/dataBank.h"
#include "models/localServices.h"
#include "providers/paymentHub.h"
#include "services/terminalBridge/androidTerminalBridge.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString noTerminalIdText = u"Төхөөрөмжийн ID тохируулаагүй тул картаар гүйлгээ хийх боломжгүй байна"_s;
const QString noComPortText = u"Төхөөрөмжийн COM порт тохируулаагүй тул картаар гүйлгээ хийх боломжгүй байна"_s;
const QString noTrcText = u"Төхөөрөмжийн TRC тохируулаагүй тул картаар гүйлгээ хийх боломжгүй байна"_s;
const QString declinedText = u"Амжилтгүй"_s;

QString swipeCardText(bool withHint)
{
    const QString text = Lang::get(u"swipe_card"_s);
    return withHint ? text + u'\n' + Lang::get(u"swipe_card_hint"_s) : text;
}

// What the terminal application's answer says when it is not an approved sale record.
QString terminalFailureText(const TerminalAnswer &answer)
{
    if (answer.error && answer.error->kind == TerminalChannelError::Kind::missingHandler) {
        return Lang::get(u"no_card_terminal"_s);
    }
    return Lang::get(answer.isPlatformError() ? u"card_sale_failed"_s : u"card_sale_unknown"_s);
}

// "msg" of a refused answer: the text of its "body" when it is an object.
QString refusalText(const QJsonObject &answer)
{
    const QJsonValue message = answer.value(u"msg"_s);
    const QString text = message.isObject() ? message.toObject().value(u"body"_s).toString() : message.toString();
    return text.isEmpty() ? declinedText : text;
}

// The card is charged and the back office has no record of it: the cashier must hear it and
// whoever settles the sale by hand must be able to find the transaction in the log.
QString notRecordedText(const QJsonObject &answer, const QString &saleId)
{
    // The terminal masks the card number; nothing in the record is secret.
    qWarning().noquote() << "Approved card sale not recorded for sale" << saleId << ":"
                         << QJsonDocument(answer.value(u"ret"_s).toObject()).toJson(QJsonDocument::Compact);
    return Lang::get(u"card_approved_not_recorded"_s);
}

// A record that cannot be read but says the card was approved: the money is taken; the sale
// stays unpaid.
QString unreadableSaleText(const QJsonObject &answer, const QString &saleId)
{
    const QJsonValue ret = answer.value(u"ret"_s);
    if (!ret.isObject() || ret.toObject().value(u"response_code"_s) != u"000"_s) {
        return Lang::get(u"card_sale_unknown"_s);
    }
    return notRecordedText(answer, saleId);
}

// The terminal's sale record under "ret"; none when it is missing or unreadable.
std::optional<DatabankPosSale> approvedSaleRecord(const QJsonObject &answer)
{
    const QJsonValue ret = answer.value(u"ret"_s);
    if (!ret.isObject()) {
        return std::nullopt;
    }
    Parsed<DatabankPosSale> record = DatabankPosSale::fromJson(ret.toObject());
    return record ? std::optional(std::move(record).value()) : std::nullopt;
}

// A card payment of about `amount` (as the last-transaction match rule counts it) is recorded.
bool hasCardPaymentOf(const MemberSale &sale, double amount)
{
    return std::any_of(sale.payments.cbegin(), sale.payments.cend(), [amount](const MemberSalePayment &p) {
        return p.paymentType == paymentTypes::bankCard && std::abs(p.price - amount) <= 1;
    });
}

// Records an approved terminal sale; the message to show, empty when all went well.
QCoro::Task<QString> recordTerminalSale(QJsonObject answer, QString saleId)
{
    if (answer.value(u"status_code"_s).toString() != u"ok"_s) {
        co_return refusalText(answer);
    }
    const std::optional<DatabankPosSale> record = approvedSaleRecord(answer);
    if (!record) {
        co_return unreadableSaleText(answer, saleId);
    }
    if (record->responseCode != u"000"_s) {
        const QString message = record->responseMsg.value_or(QString());
        co_return message.isEmpty() ? declinedText : message;
    }
    const MyResult recorded = co_await DatabankPosSale::requestDtbPos(*record, saleId);
    if (recorded.status) {
        co_return QString();
    }
    co_return notRecordedText(answer, saleId) + u'\n' + recorded.messageWS();
}

// One sale in the card terminal's application: the answer is recorded even when the screen has
// closed meanwhile, and the overlay always closes.
QCoro::Task<void> terminalSale(QString saleId, QString amount)
{
    const QPointer<LoadingDialog> overlay = LoadingDialog::current();
    AndroidTerminalBridge bridge;
    const QString request = AndroidTerminalRequest{.amount = amount}.toRawJson();
    const TerminalAnswer answer = co_await bridge.sale(request);
    const QJsonDocument decoded =
        answer.text ? QJsonDocument::fromJson(answer.text->toUtf8()) : QJsonDocument();
    QString failure;
    if (decoded.isObject()) {
        qInfo().noquote() << "Card terminal answer:" << *answer.text;
        failure = co_await recordTerminalSale(decoded.object(), saleId);
    } else {
        failure = answer.error || !answer.text ? terminalFailureText(answer) : Lang::get(u"card_sale_unknown"_s);
    }
    co_await closeLoadingDialog(overlay);
    if (!failure.isEmpty()) {
        co_await showInfoDialog(failure);
    }
}

// The terminal settings a card payment of `type` needs: the message of the first that is
// missing, else the empty text. Looked at before anything is asked, so it shows at once.
QString missingTerminalSetting(const BranchMember &member, int type, bool atLocalService)
{
    if (member.kiosk.terminalId.isEmpty()) {
        return noTerminalIdText;
    }
    if (type == paymentTypes::bankCard && member.kiosk.devport.value_or(QString()).isEmpty()) {
        return atLocalService ? noComPortText : noTrcText;
    }
    return {};
}

// The terminal may already have charged this sale while its answer was lost, unless what it
// charged is an earlier instalment of the same amount, already on the sale.
QCoro::Task<bool> alreadyCharged(MemberSale sale, double amount)
{
    const bool charged = co_await recoverLastTransactionKhaan(QString::number(sale.no), amount);
    co_return charged && !hasCardPaymentOf(sale, amount);
}

// What the overlay waits on for a purchase at a terminal of the local service: for Khaan the
// terminal's last transaction, then the service up, then the purchase. `charged` is set when
// the terminal had already charged the sale and no purchase went out.
QCoro::Task<MyResult> purchaseSteps(MemberSale sale, double amount, CardPurchase purchase,
                                    std::shared_ptr<bool> charged)
{
    const bool khaan = purchase.paymentType == paymentTypes::bankCard;
    if (khaan) {
        const bool paid = co_await alreadyCharged(sale, amount);
        if (paid) {
            *charged = true;
            co_return MyResult::success();
        }
    }
    co_await LocalService::restartIfDown();
    const LocalServiceHeaders headers = khaan ? khaanPurchaseHeaders(purchase) : golomtPurchaseHeaders(purchase);
    co_return co_await LocalService::pay(headers);
}

// Every wait, the checks before the purchase included, runs under the overlay, which shows with
// the tap: a customer who sees nothing happen taps again.
QCoro::Task<void> payAtLocalTerminal(PaymentHolders holders, int type, MemberSale sale, double amount)
{
    const BranchMember member = holders.deviceMember();
    const CardPurchase purchase{.userName = member.loginName,
                                .password = member.loginPassword,
                                .terminalId = member.kiosk.terminalId,
                                .devport = member.kiosk.devport.value_or(QString()),
                                .amount = amount,
                                .saleId = sale.id,
                                .saleNo = sale.no,
                                .token = Utils::token(),
                                .paymentType = type};
    const auto charged = std::make_shared<bool>(false);
    const auto request = [sale, amount, purchase, charged] { return purchaseSteps(sale, amount, purchase, charged); };
    LoadingRequestOptions options;
    options.text = swipeCardText(type == paymentTypes::bankCard);
    // A failure stays in the overlay; a success comes through the payment hub.
    const MyResult result = co_await showLoadingWithRequest(request, options);
    if (result.status && *charged && holders.hub) {
        co_await holders.hub->reqGetSale(true);
    }
}

QCoro::Task<void> payAtTerminalApp(PaymentHolders holders, MemberSale sale, double amount)
{
    const QPointer<LoadingDialog> overlay = showLoadingDialog(swipeCardText(true));
    const bool paid = co_await alreadyCharged(sale, amount);
    if (paid) {
        co_await closeLoadingDialog(overlay);
        if (holders.hub) {
            co_await holders.hub->reqGetSale(true);
        }
        co_return;
    }
    co_await terminalSale(sale.id, QString::number(static_cast<qint64>(std::trunc(amount))));
}

}  // namespace

QCoro::Task<void> payByCard(PaymentHolders holders, int type, MemberSale sale, double amount)
{
    const bool atLocalService = type != paymentTypes::bankCard || Utils::appMode() == AppMode::kiosk;
    const QString missing = missingTerminalSetting(holders.deviceMember(), type, atLocalService);
    if (!missing.isEmpty()) {
        co_await showInfoDialog(missing);
        co_return;
    }
    if (atLocalService) {
        co_await payAtLocalTerminal(holders, type, sale, amount);
    } else {
        co_await payAtTerminalApp(holders, sale, amount);
    }
}
