// What a tap on a payment method does, by the method's payment type: confirmations with the
// cashier's PIN, cash with change, the wallet balance, coupons, account, credit, the employee
// code and the pass link. The wallet QR invoices and the gift card are in paymentInvoices.cpp.

#include "widgets/menu/payment/paymentWidget.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/textFieldModal.h"
#include "components/numberKeys/cashChangeDialog.h"
#include "components/numberKeys/numberDialog.h"
#include "components/pin/pinDialog.h"
#include "core/config.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "widgets/menu/payment/paymentSaleRules.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr int lastFlowType = 24;

void showFlowError(const QString &text)
{
    LoadingDialogOptions options;
    options.dismissible = true;
    options.type = LoadingType::error;
    showLoadingDialog(text, options);
}

QCoro::Task<void> showUnavailableMethod()
{
    const InfoDialogOptions options;
    co_await showInfoDialog(u"Тухайн төлбөрийн төрөл ашиглах боломжгүй эсвэл засвартай байна."_s, options);
}

QCoro::Task<void> showFlowInfo(QString key)
{
    const InfoDialogOptions options;
    co_await showInfoDialog(Lang::get(key), options);
}

QCoro::Task<MyResult> runFlowRequest(std::function<QCoro::Task<MyResult>()> request, bool dismissible)
{
    LoadingRequestOptions options;
    options.isBarrierDismissible = dismissible;
    co_return co_await showLoadingWithRequest(std::move(request), options);
}

QCoro::Task<MyResult> payFlowAmount(QString saleId, QString branchId, int type, double amount,
                                    bool dismissible)
{
    const OrderedJson body = MemberSale::toMapPay(saleId, branchId, type, amount);
    std::function<QCoro::Task<MyResult>()> request = [body] { return MemberSale::requestPay(body); };
    co_return co_await runFlowRequest(std::move(request), dismissible);
}

// The balance is the answer's data; anything but a number is a failure to show, not a zero.
QCoro::Task<MyResult> requestReadableWalletBalance(QString masterId)
{
    MyResult result = co_await Member::requestWalletBalance(masterId);
    if (result.status && !result.data.isDouble()) {
        co_return MyResult::error(u"Хэтэвчний үлдэгдлийг уншиж чадсангүй."_s);
    }
    co_return result;
}

// The pass app's fixed link, from the settings; none when they do not make one.
std::optional<QUrl> passLink()
{
    static const QRegularExpression orderId(u"^[0-9A-Fa-f]{32}$"_s);
    const Config &config = Config::current();
    if (config.passLinkHost.isEmpty() || !orderId.match(config.passOrderId).hasMatch()) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(u"pass"_s);
    url.setHost(config.passLinkHost);
    url.setPath(u"/order/"_s + config.passOrderId);
    return url.isValid() ? std::optional(url) : std::nullopt;
}

QCoro::Task<void> openPassLink()
{
    const std::optional<QUrl> link = passLink();
    if (!link) {
        qWarning("The pass payment method needs the passLinkHost and passOrderId settings");
        co_await showUnavailableMethod();
        co_return;
    }
    co_await Utils::launchURL(link->toString());
}

}  // namespace

QCoro::Task<void> PaymentWidget::listTileTap(int paymentType, QString name, std::optional<double> price)
{
    const DataProvider *provider = DataProvider::current();
    const std::shared_ptr<MemberSale> sale = provider ? provider->memberSale() : nullptr;
    if (paymentType < 0 || paymentType > lastFlowType || !sale) {
        co_return;
    }
    const QString saleId = sale->id;
    const double amount = price.value_or(balance(*sale));
    switch (paymentType) {
    case 0:
        co_await showUnavailableMethod();
        break;
    case paymentTypes::golomtCard:
    case paymentTypes::bankCard:
        co_await payByCard(paymentType, amount);
        break;
    case 6:
    case 7:
    case 12:
    case 23:
        co_await openInvoice(paymentType, name, saleId, amount);
        break;
    case paymentTypes::device:
        co_await deviceNotFound();
        break;
    case 9:
        co_await confirmAndPay(paymentType, u"are_you_sure_you_want_to_pay_in_card"_s, saleId, amount);
        break;
    case 10:
        co_await payInCash(saleId, amount);
        break;
    case 13:
        co_await openSocialPay(saleId, amount);
        break;
    case 14:
        co_await useGiftCard(saleId);
        break;
    case paymentTypes::wallet:
        co_await payFromWallet(saleId);
        break;
    case 17:
        if (m_paymentMode == 0) {
            co_await showFlowInfo(u"payment_method_only_available_in_installments"_s);
        } else {
            co_await confirmAndPay(paymentType, u"are_you_sure_you_want_to_pay_in_coupon"_s, saleId, amount);
        }
        break;
    case 19:
        co_await openPassLink();
        break;
    case 20:
        co_await useEmployeeCode(saleId);
        break;
    case 21:
        co_await confirmAndPay(paymentType, u"account_text"_s, saleId, amount);
        break;
    case paymentTypes::credit:
        if (sale->posApiBillType == EbarimtType::invoice) {
            co_await confirmAndPay(paymentType, u"credit_text"_s, saleId, amount);
        } else {
            co_await showFlowInfo(u"payment_method_only_available_in_e_invoice"_s);
        }
        break;
    default:  // 1 to 5, 11 and 18 have no flow
        break;
    }
}

QCoro::Task<void> PaymentWidget::confirmAndPay(int paymentType, QString confirmKey, QString saleId,
                                               double amount)
{
    const QPointer<PaymentWidget> self(this);
    const QString branchId = m_branch.id;
    YesNoDialogOptions options;
    options.note = Lang::get(confirmKey);
    options.yesBtnTitle = Lang::get(u"yes"_s);
    const QString answer = co_await showYesNoDialog(options);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    // With the cashier's PIN asked, the payment's overlay is not closed by a stray tap.
    bool dismissible = true;
    if (paymentType != paymentTypes::credit && paymentDeviceMember().hasPin) {
        const QVariant accepted = co_await Navigator::root()->pushDialog(new PinDialog);
        if (!self || accepted.typeId() != QMetaType::Bool || !accepted.toBool()) {
            co_return;
        }
        dismissible = false;
    }
    co_await payFlowAmount(saleId, branchId, paymentType, amount, dismissible);
}

QCoro::Task<void> PaymentWidget::payInCash(QString saleId, double amount)
{
    const QPointer<PaymentWidget> self(this);
    const QVariant answer = co_await Navigator::root()->pushDialog(new CashChangeDialog(amount));
    if (!self || answer.toString() != u"confirm"_s) {
        co_return;
    }
    // The amount paid is what is owed; the cash received only gives the change.
    co_await confirmAndPay(paymentTypes::cash, u"are_you_sure_you_want_to_pay_in_cash"_s, saleId, amount);
}

QCoro::Task<void> PaymentWidget::payFromWallet(QString saleId)
{
    const QPointer<PaymentWidget> self(this);
    const QString masterId = m_branch.masterId;
    const QString branchId = m_branch.id;
    std::function<QCoro::Task<MyResult>()> request = [masterId] { return requestReadableWalletBalance(masterId); };
    const MyResult result = co_await runFlowRequest(std::move(request), false);
    if (!self || !result.status) {
        co_return;
    }
    const double walletBalance = result.data.toDouble();
    if (walletBalance == 0) {
        showFlowError(Lang::get(u"your_wallet_is_empty"_s));
        co_return;
    }
    YesNoDialogOptions question;
    question.title = Lang::get(u"use_the_balance"_s);
    question.note = Lang::get(u"wallet_balance"_s) + u": "_s + ExtendedDouble::toMoney(walletBalance);
    question.yesBtnTitle = Lang::get(u"use"_s);
    question.barrierDismissible = false;
    const QString answer = co_await showYesNoDialog(question);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    const double remaining = balance(m_memberSale);
    TextFieldModalOptions sheet;
    sheet.subTitle = Lang::get(u"pay_amount"_s) + u": "_s + ExtendedDouble::toMoneyWithCurrency(remaining);
    sheet.keyboardType = KeyboardKind::number;
    const std::optional<QString> typed = co_await textFieldModal(
        Lang::get(u"amount"_s),
        Lang::get(u"balance"_s) + u": "_s + ExtendedDouble::toMoneyWithCurrency(walletBalance), sheet);
    if (!self || !typed) {
        co_return;
    }
    bool isNumber = false;
    const double amount = typed->trimmed().toDouble(&isNumber);
    if (!isNumber) {
        co_return;
    }
    if (amount > remaining) {
        showFlowError(u"Төлөх дүнгээс их байна"_s);
    } else if (amount > 0) {
        // The wallet itself is checked by the back office.
        co_await payFlowAmount(saleId, branchId, paymentTypes::wallet, amount, false);
    }
}

QCoro::Task<void> PaymentWidget::useEmployeeCode(QString saleId)
{
    const QPointer<PaymentWidget> self(this);
    NumberDialogOptions options;
    options.title = u"Ажилтны код"_s;
    options.maxLength = 12;
    options.leadingZero = true;
    const QVariant answer = co_await Navigator::root()->pushDialog(new NumberDialog(options));
    const QString code = answer.toString();
    if (!self || code.isEmpty() || code == u"cancel"_s) {
        co_return;
    }
    std::function<QCoro::Task<MyResult>()> request = [saleId, code] {
        return MemberSale::requestUseEmployeeCode(saleId, code);
    };
    const MyResult result = co_await runFlowRequest(std::move(request), false);
    if (self && result.status) {
        co_await refresh();
    }
}

QCoro::Task<void> PaymentWidget::deviceNotFound()
{
    const QPointer<PaymentWidget> self(this);
    InfoDialogOptions options;
    options.title = u"Төхөөрөмж олдсонгүй"_s;
    const QString answer = co_await showInfoDialog(u"Төхөөрөмжийг асаагаад дахин оролдоно уу"_s, options);
    if (self && answer == u"Болсон"_s) {
        co_await refresh();
    }
}
