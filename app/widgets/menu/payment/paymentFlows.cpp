/*
 * Takes a tapped payment method through to its request, card payment, link or QR dialog. tapMethod
 * lets one flow run at a time, tapSteps asks for an instalment's amount or turns down a method the
 * sale does not allow, and listTileTap looks the flow up by type and hands it a copy of the sale
 * with the amount. Flows that pay after a confirmation meet in confirmAndPay and payFlowAmount.
 * The object may be destroyed while a flow waits, so what is needed afterwards is copied before a
 * co_await or guarded by a QPointer after it.
 */
#include "widgets/menu/payment/paymentFlows.h"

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
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "models/member.h"
#include "widgets/menu/payment/cardPayments.h"
#include "widgets/menu/payment/paymentSaleRules.h"
#include "widgets/menu/payment/walletInvoices.h"

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Kept outside PaymentFlows, so it outlives any one object of it. It is empty until the first tap
// or setLastPaymentType call.
std::optional<int> lastTappedPaymentType;

void showFlowError(const QString &text)
{
    LoadingDialogOptions options;
    options.dismissible = true;
    options.type = LoadingType::error;
    showLoadingDialog(text, options);
}

QCoro::Task<void> showFlowInfo(QString text)
{
    const InfoDialogOptions options;
    co_await showInfoDialog(text, options);
}

QCoro::Task<MyResult> runFlowRequest(std::function<QCoro::Task<MyResult>()> request, bool dismissible)
{
    LoadingRequestOptions options;
    options.isBarrierDismissible = dismissible;
    co_return co_await showLoadingWithRequest(std::move(request), options);
}

// A payment whose answer never came may have been taken: the sale is reloaded to show it, and
// nothing is sent again.
QCoro::Task<MyResult> payFlowAmount(PaymentHolders holders, QString saleId, QString branchId, int type,
                                    double amount, bool dismissible)
{
    // The body is built once and captured by value, so the request owns what it sends for as long
    // as it runs.
    const OrderedJson body = MemberSale::toMapPay(saleId, branchId, type, amount);
    std::function<QCoro::Task<MyResult>()> request = [body] { return MemberSale::requestPay(body); };
    const MyResult result = co_await runFlowRequest(std::move(request), dismissible);
    if (result.mayHaveLanded) {
        // The holders came in by value, so the reload touches no member of the PaymentFlows that
        // started the payment and may be gone by now.
        co_await holders.refresh();
    }
    co_return result;
}

// The balance is the answer's data; anything but a number is a failure to show, not a zero.
QCoro::Task<MyResult> requestReadableWalletBalance(QString masterId)
{
    MyResult result = co_await Member::requestWalletBalance(masterId);
    // A balance sent as the text "5000" is refused too, because payFromWallet reads the number
    // without checking its type again.
    if (result.status && !result.data.isDouble()) {
        co_return MyResult::error(Lang::get(u"wallet_balance_unreadable"_s));
    }
    co_return result;
}

// The pass app's fixed link, from the settings; none when they do not make one.
std::optional<QUrl> passLink()
{
    // The order id must be 32 hex digits, in upper or lower case, so it goes into the path below
    // without any escaping.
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

const QString unavailableMethodText = u"Тухайн төлбөрийн төрөл ашиглах боломжгүй эсвэл засвартай байна."_s;

}  // namespace

std::optional<int> lastPaymentType()
{
    return lastTappedPaymentType;
}

void setLastPaymentType(std::optional<int> type)
{
    lastTappedPaymentType = type;
}

PaymentFlows::PaymentFlows(Branch branch, PaymentHolders holders, QObject *parent)
    : QObject(parent),
      m_branch(std::move(branch)),
      m_holders(std::move(holders)),
      m_listTileTap([this](int type, QString name, std::optional<double> price) {
          // tapSteps starts a flow through this stored function instead of calling listTileTap
          // itself.
          return listTileTap(type, std::move(name), price);
      })
{
}

// Maps a payment type to the method that handles it. Several types share one method, which tells
// them apart by the type in its FlowCall: four wallets go to openInvoice and two cards to
// payByBankCard. A type without an entry makes listTileTap end without a message.
const std::map<int, PaymentFlows::Flow> &PaymentFlows::flows()
{
    // Types 1 to 5, 11 and 18 have no flow.
    static const std::map<int, Flow> table{
        {paymentTypes::unavailable, &PaymentFlows::showUnavailable},
        {paymentTypes::hiPay, &PaymentFlows::openInvoice},
        {paymentTypes::toki, &PaymentFlows::openInvoice},
        {paymentTypes::device, &PaymentFlows::deviceNotFound},
        {paymentTypes::card, &PaymentFlows::payByCashierCard},
        {paymentTypes::cash, &PaymentFlows::payInCash},
        {paymentTypes::qpay, &PaymentFlows::openInvoice},
        {paymentTypes::socialPay, &PaymentFlows::openSocialPay},
        {paymentTypes::giftCard, &PaymentFlows::useGiftCard},
        {paymentTypes::wallet, &PaymentFlows::payFromWallet},
        {paymentTypes::golomtCard, &PaymentFlows::payByBankCard},
        {paymentTypes::coupon, &PaymentFlows::payByCoupon},
        {paymentTypes::pass, &PaymentFlows::openPassLink},
        {paymentTypes::employeeCode, &PaymentFlows::useEmployeeCode},
        {paymentTypes::account, &PaymentFlows::payFromAccount},
        {paymentTypes::credit, &PaymentFlows::payOnCredit},
        {paymentTypes::digiPay, &PaymentFlows::openInvoice},
        {paymentTypes::bankCard, &PaymentFlows::payByBankCard},
    };
    return table;
}

void PaymentFlows::setPaymentMode(int mode)
{
    // Setting the mode it already has emits no signal. Mode 0 pays the whole open amount; in any
    // other mode tapSteps asks for an amount first.
    if (mode == m_paymentMode) {
        return;
    }
    m_paymentMode = mode;
    Q_EMIT paymentModeChanged(mode);
}

QCoro::Task<void> PaymentFlows::tapMethod(MemberSalePaymentMethod method)
{
    if (m_isBusy) {
        co_return;
    }
    // Nothing is awaited between the test above and this line, so two quick taps cannot both get
    // through.
    m_isBusy = true;
    setLastPaymentType(method.paymentType);
    const QPointer<PaymentFlows> self(this);
    // An exception from a flow is logged and goes no further. Were it to leave here, the busy flag
    // would stay set and later taps would be ignored.
    try {
        co_await tapSteps(method);
    } catch (const std::exception &error) {
        qWarning("Payment method %d failed: %s", method.paymentType, error.what());
    }
    if (self) {
        m_isBusy = false;
    }
}

QCoro::Task<void> PaymentFlows::tapSteps(MemberSalePaymentMethod method)
{
    const QPointer<PaymentFlows> self(this);
    const int type = method.paymentType;
    // Gift cards and employee codes skip the amount question even in instalments, since their
    // flows send a code and not an amount.
    if (m_paymentMode != 0 && type != paymentTypes::giftCard && type != paymentTypes::employeeCode) {
        NumberDialogOptions options;
        options.title = Lang::get(u"pay_amount"_s);
        options.maxLength = 10;
        options.suffix = u"₮"_s;
        const QVariant answer = co_await Navigator::root()->pushDialog(new NumberDialog(options));
        if (!self) {
            co_return;
        }
        // The flow stays busy until this instalment's flow has ended: a tap meanwhile would
        // start a second payment while the first one still waits on its peer.
        const QString text = answer.toString();
        if (text.isEmpty() || text == u"cancel"_s) {
            co_return;
        }
        // Text that is not a number reads as 0 and ends the tap without a payment, just as a typed
        // 0 does.
        m_payAmount = text.toDouble();
        if (m_payAmount > 0) {
            const double amount = m_payAmount;
            co_await m_listTileTap(type, method.name, amount);
            if (self) {
                // Cleared so that this instalment's amount does not stay behind once its flow has
                // ended.
                m_payAmount = 0;
            }
        }
        co_return;
    }
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    // An e-invoice sale can only be paid on credit, and payOnCredit holds the reverse rule.
    // Without a sale this test is passed over, and listTileTap then stops.
    if (sale && sale->posApiBillType == EbarimtType::invoice && type != paymentTypes::credit) {
        co_await showFlowInfo(u"E-invoice үед зөвхөн Дараа төлбөртөөр төлөх боломжтой."_s);
        co_return;
    }
    co_await m_listTileTap(type, method.name, std::nullopt);
}

QCoro::Task<void> PaymentFlows::listTileTap(int paymentType, QString name, std::optional<double> price)
{
    // The sale is read again here, because it may have changed while the amount was being typed.
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    const auto flow = flows().find(paymentType);
    if (!sale || flow == flows().cend()) {
        co_return;
    }
    // The flow gets its own copy of the sale, so its id and bill type stay the same through every
    // wait. With 12000 open, a tap without a price pays 12000, and an instalment of 5000 pays
    // 5000.
    FlowCall call{paymentType, name, *sale, price.value_or(openAmount(*sale))};
    co_await (this->*flow->second)(std::move(call));
}

QCoro::Task<void> PaymentFlows::showUnavailable(FlowCall)
{
    co_await showFlowInfo(unavailableMethodText);
}

QCoro::Task<void> PaymentFlows::deviceNotFound(FlowCall)
{
    // Copied before the dialog, so the refresh needs no member of this object afterwards.
    const PaymentHolders holders = m_holders;
    InfoDialogOptions options;
    options.title = u"Төхөөрөмж олдсонгүй"_s;
    const QString answer = co_await showInfoDialog(u"Төхөөрөмжийг асаагаад дахин оролдоно уу"_s, options);
    // Only this exact answer reloads the sale; any other one, such as an empty text, leaves it as
    // it is.
    if (answer == u"Болсон"_s) {
        co_await holders.refresh();
    }
}

QCoro::Task<void> PaymentFlows::payByCashierCard(FlowCall call)
{
    co_await confirmAndPay(std::move(call), u"are_you_sure_you_want_to_pay_in_card"_s);
}

QCoro::Task<void> PaymentFlows::payFromAccount(FlowCall call)
{
    co_await confirmAndPay(std::move(call), u"account_text"_s);
}

QCoro::Task<void> PaymentFlows::payByCoupon(FlowCall call)
{
    // Mode 0 is payment in full, where a coupon is turned down before anything is asked.
    if (m_paymentMode == 0) {
        co_await showFlowInfo(Lang::get(u"payment_method_only_available_in_installments"_s));
        co_return;
    }
    co_await confirmAndPay(std::move(call), u"are_you_sure_you_want_to_pay_in_coupon"_s);
}

QCoro::Task<void> PaymentFlows::payOnCredit(FlowCall call)
{
    // The other half of the rule in tapSteps: credit is only for e-invoices, so any other bill
    // type ends here.
    if (call.sale.posApiBillType != EbarimtType::invoice) {
        co_await showFlowInfo(Lang::get(u"payment_method_only_available_in_e_invoice"_s));
        co_return;
    }
    co_await confirmAndPay(std::move(call), u"credit_text"_s);
}

QCoro::Task<void> PaymentFlows::payByBankCard(FlowCall call)
{
    co_await payByCard(m_holders, call.type, call.sale, call.amount);
}

// Asks yes or no with the text of `confirmKey`, then for the PIN where one is needed, and only
// then sends the payment. Any other answer, or the object's end while a dialog is open, stops it
// before the request.
QCoro::Task<void> PaymentFlows::confirmAndPay(FlowCall call, QString confirmKey)
{
    const QPointer<PaymentFlows> self(this);
    const QString branchId = m_branch.id;
    // Decided before the first wait. Credit does not ask for a PIN, even when the device member
    // has one.
    const bool asksPin = call.type != paymentTypes::credit && m_holders.deviceMember().hasPin;
    YesNoDialogOptions options;
    options.note = Lang::get(confirmKey);
    options.yesBtnTitle = Lang::get(u"yes"_s);
    const QString answer = co_await showYesNoDialog(options);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    // With the cashier's PIN asked, the payment's overlay is not closed by a stray tap.
    if (asksPin) {
        const QVariant accepted = co_await Navigator::root()->pushDialog(new PinDialog);
        // The type is checked before the value, because QVariant reads most texts, "cancel" among
        // them, as true. A dialog dismissed without an answer gives no Bool and stops here too.
        if (!self || accepted.typeId() != QMetaType::Bool || !accepted.toBool()) {
            co_return;
        }
    }
    co_await payFlowAmount(m_holders, call.sale.id, branchId, call.type, call.amount, !asksPin);
}

QCoro::Task<void> PaymentFlows::payInCash(FlowCall call)
{
    const QPointer<PaymentFlows> self(this);
    // With 12500 owed and 20000 handed over the change is 7500, but the request still sends 12500.
    // confirmAndPay asks once more before that.
    const QVariant answer = co_await Navigator::root()->pushDialog(new CashChangeDialog(call.amount));
    if (!self || answer.toString() != u"confirm"_s) {
        co_return;
    }
    // The amount paid is what is owed; the cash received only gives the change.
    co_await confirmAndPay(std::move(call), u"are_you_sure_you_want_to_pay_in_cash"_s);
}

// Reads the balance, asks whether to use it, lets the amount be typed and then pays. Each wait is
// followed by a check that the object still exists, and a failed or refused step ends the flow
// with nothing paid.
QCoro::Task<void> PaymentFlows::payFromWallet(FlowCall call)
{
    const QPointer<PaymentFlows> self(this);
    const QString masterId = m_branch.masterId;
    const QString branchId = m_branch.id;
    std::function<QCoro::Task<MyResult>()> request = [masterId] { return requestReadableWalletBalance(masterId); };
    const MyResult result = co_await runFlowRequest(std::move(request), false);
    if (!self || !result.status) {
        co_return;
    }
    const double walletBalance = result.data.toDouble();
    // Only a readable number gets this far, so 0 here means an empty wallet and not an answer that
    // could not be read.
    if (walletBalance == 0) {
        showFlowError(Lang::get(u"your_wallet_is_empty"_s));
        co_return;
    }
    YesNoDialogOptions question;
    question.title = Lang::get(u"use_the_balance"_s);
    question.note = Lang::get(u"wallet_balance"_s) + u": "_s + ExtendedDouble::toMoneyWithCurrency(walletBalance);
    question.yesBtnTitle = Lang::get(u"use"_s);
    question.barrierDismissible = false;
    const QString answer = co_await showYesNoDialog(question);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    // The limit is what the copied sale still owes, not the amount in the call.
    const double remaining = openAmount(call.sale);
    TextFieldModalOptions sheet;
    sheet.subTitle = Lang::get(u"pay_amount"_s) + u": "_s + ExtendedDouble::toMoneyWithCurrency(remaining);
    sheet.keyboardType = KeyboardKind::number;
    const std::optional<typedNumber::Reading> typed = co_await numberFieldModal(
        Lang::get(u"amount"_s),
        Lang::get(u"balance"_s) + u": "_s + ExtendedDouble::toMoneyWithCurrency(walletBalance),
        typedNumber::Rule::money(Lang::get(u"amount"_s)), sheet);
    // The sheet may give no reading at all, or a reading without a value; both end the flow.
    if (!self || !typed || !typed->value) {
        co_return;
    }
    const double amount = *typed->value;
    // With 8000 remaining, 8000 is paid, 8001 shows the error, and 0 ends without a message.
    if (amount > remaining) {
        showFlowError(u"Төлөх дүнгээс их байна"_s);
    } else if (amount > 0) {
        // The wallet itself is checked by the back office.
        co_await payFlowAmount(m_holders, call.sale.id, branchId, paymentTypes::wallet, amount, false);
    }
}

QCoro::Task<void> PaymentFlows::useEmployeeCode(FlowCall call)
{
    // Copied because the refresh at the end runs without checking whether this object still
    // exists.
    const PaymentHolders holders = m_holders;
    NumberDialogOptions options;
    options.title = u"Ажилтны код"_s;
    options.maxLength = 12;
    // The code is kept as text and may start with zeros: "0042" is sent as "0042", where a number
    // would become 42.
    options.leadingZero = true;
    const QVariant answer = co_await Navigator::root()->pushDialog(new NumberDialog(options));
    const QString code = answer.toString();
    if (code.isEmpty() || code == u"cancel"_s) {
        co_return;
    }
    const QString saleId = call.sale.id;
    std::function<QCoro::Task<MyResult>()> request = [saleId, code] {
        return MemberSale::requestUseEmployeeCode(saleId, code);
    };
    const MyResult result = co_await runFlowRequest(std::move(request), false);
    // Unlike payFlowAmount, this reloads the sale after a plain success as well. A clear failure
    // leaves it alone.
    if (result.status || result.mayHaveLanded) {
        co_await holders.refresh();
    }
}

QCoro::Task<void> PaymentFlows::openPassLink(FlowCall)
{
    // The link is built from the settings alone and carries neither the sale nor the amount.
    const std::optional<QUrl> link = passLink();
    if (!link) {
        qWarning("The pass payment method needs the passLinkHost and passOrderId settings");
        co_await showFlowInfo(unavailableMethodText);
        co_return;
    }
    co_await Utils::launchURL(link->toString());
}

QCoro::Task<void> PaymentFlows::openInvoice(FlowCall call)
{
    // The code is for the screen that asked for it: none once it has closed.
    const QPointer<PaymentFlows> self(this);
    QCoro::Task<std::optional<QrContent>> pending = createWalletInvoice(call.type, call.name, call.sale.id, call.amount);
    const std::optional<QrContent> content = co_await std::move(pending);
    // Empty content ends the flow here without a dialog.
    if (self && content) {
        openQrDialog(m_holders, *content);
    }
}

// Creates the invoice and picks how to present it: the QR link when there is no deeplink, the
// deeplink as a QR code outside user mode, and otherwise the app itself.
QCoro::Task<void> PaymentFlows::openSocialPay(FlowCall call)
{
    const QPointer<PaymentFlows> self(this);
    QCoro::Task<std::optional<SocialPay>> pending = createSocialPayInvoice(call.sale.id, call.amount);
    const std::optional<SocialPay> invoice = co_await std::move(pending);
    if (!self || !invoice) {
        co_return;
    }
    m_socialPay = invoice;
    const QString title = Lang::get(u"scan_qr_code_socialpay_app"_s);
    const QString deeplink = invoice->socialDeeplink;
    if (deeplink.isEmpty()) {
        openQrDialog(m_holders, {title, invoice->qrLink.value_or(QString())});
        co_return;
    }
    // Only the customer's own device opens the app; a counter shows the link to scan.
    if (Utils::appMode() != AppMode::user) {
        openQrDialog(m_holders, {title, deeplink});
        co_return;
    }
    const bool opened = co_await Utils::launchURL(deeplink);
    // Opening the link is another wait, so the object is checked again before the code is shown in
    // its place.
    if (!opened && self) {
        qWarning("The SocialPay link was not opened; it is shown as a QR code instead");
        openQrDialog(m_holders, {title, deeplink});
    }
}

QCoro::Task<void> PaymentFlows::useGiftCard(FlowCall call)
{
    // Only the sale's id is passed on; the amount in the call is not used.
    co_await payWithGiftCard(call.sale.id);
}
