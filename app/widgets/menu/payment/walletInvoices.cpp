/*
 * Asks a wallet service for an invoice and turns the answer into the title and text of a QR
 * dialog; it also redeems gift card codes. createWalletInvoice picks a request and a reader by
 * payment type and passes both to requestWalletInvoice, which runs them under the loading overlay.
 * The overlay hands back only a MyResult, so the invoice itself travels through a shared optional.
 * SocialPay takes the same path but returns the whole invoice. Opening the dialog is a separate
 * step, left to the caller.
 */
#include "widgets/menu/payment/walletInvoices.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/digipay.h"
#include "models/giftcard.h"
#include "models/hipay.h"
#include "models/memberSale.h"
#include "models/qpay.h"
#include "models/toki.h"
#include "widgets/menu/payment/modals/qrDialog.h"
#include "widgets/menu/payment/modals/voucherDialog.h"

using namespace Qt::StringLiterals;

namespace {


// A plain function pointer, so a reader carries no state. It yields either an invoice or an error.
template <typename Invoice>
using InvoiceReader = Parsed<Invoice> (*)(const MyResult &);

// An answer whose invoice cannot be read counts as a failed creation, shown like one.
template <typename Invoice>
QCoro::Task<MyResult> createReadableInvoice(QCoro::Task<MyResult> create, InvoiceReader<Invoice> read,
                                            std::shared_ptr<std::optional<Invoice>> invoice)
{
    MyResult result = co_await std::move(create);
    // A failed creation is passed on unchanged, with its own message, and the invoice stays empty.
    if (!result.status) {
        co_return result;
    }
    Parsed<Invoice> parsed = read(result);
    // The parser's detail goes to the log only; the customer sees a translated sentence.
    if (!parsed) {
        qWarning("Unreadable invoice: %s", qPrintable(parsed.error().message()));
        co_return MyResult::error(Lang::get(u"invoice_answer_unreadable"_s));
    }
    *invoice = std::move(parsed).value();
    co_return result;
}

// Creates the invoice under the loading overlay; none when that failed (already shown).
template <typename Invoice>
QCoro::Task<std::optional<Invoice>> requestWalletInvoice(std::function<QCoro::Task<MyResult>()> create,
                                                        InvoiceReader<Invoice> read)
{
    // Shared, because the inner coroutine fills it while this one reads it after the overlay is
    // done, and the std::function holding it must be copyable.
    auto invoice = std::make_shared<std::optional<Invoice>>();
    std::function<QCoro::Task<MyResult>()> request = [create, read, invoice] {
        return createReadableInvoice<Invoice>(create(), read, invoice);
    };
    const LoadingRequestOptions options;
    const MyResult result = co_await showLoadingWithRequest(std::move(request), options);
    // createReadableInvoice reports success only after it has stored the invoice, so the status
    // decides whether there is one to take.
    std::optional<Invoice> created = result.status ? *invoice : std::nullopt;
    co_return created;
}

}  // namespace

void openQrDialog(const PaymentHolders &holders, const QrContent &content)
{
    // Without a root navigator nothing is opened, and no dialog is created that would lack an
    // owner.
    if (Navigator *navigator = Navigator::root()) {
        detached(navigator->pushDialog(new QrDialog(content.title, content.text, holders)), navigator);
    }
}

// The strings are taken by value because the coroutine suspends, and references to the caller's
// arguments could be gone when it resumes.
QCoro::Task<std::optional<QrContent>> createWalletInvoice(int paymentType, QString name, QString saleId,
                                                          double amount)
{
    switch (paymentType) {
    case paymentTypes::hiPay: {
        std::function<QCoro::Task<MyResult>()> create = [saleId, amount] { return HipayInvoice::requestCreate(saleId, amount); };
        QCoro::Task<std::optional<HipayInvoice>> pending = requestWalletInvoice<HipayInvoice>(create, &dataToHipayInvoice);
        const std::optional<HipayInvoice> invoice = co_await std::move(pending);
        // An invoice without QR data still counts as made: the content then has an empty text, and
        // only a failed creation gives none. Toki below does the same.
        co_return invoice ? std::optional(QrContent{name + u" апп-р уншуулна уу"_s, invoice->qrData.value_or(QString())})
                          : std::nullopt;
    }
    case paymentTypes::toki: {
        std::function<QCoro::Task<MyResult>()> create = [saleId, amount] { return TokiInvoice::requestCreate(saleId, amount); };
        QCoro::Task<std::optional<TokiInvoice>> pending = requestWalletInvoice<TokiInvoice>(create, &dataToTokiInvoice);
        const std::optional<TokiInvoice> invoice = co_await std::move(pending);
        co_return invoice ? std::optional(QrContent{u"Токи апп-р уншуулна уу"_s, invoice->qrText.value_or(QString())})
                          : std::nullopt;
    }
    case paymentTypes::qpay: {
        std::function<QCoro::Task<MyResult>()> create = [saleId, amount] { return Qpay::requestCreate(saleId, amount); };
        QCoro::Task<std::optional<Qpay>> pending = requestWalletInvoice<Qpay>(create, &dataToQpay);
        const std::optional<Qpay> invoice = co_await std::move(pending);
        co_return invoice ? std::optional(QrContent{Lang::get(u"scan_qr_code_bank_app"_s), invoice->qrText})
                          : std::nullopt;
    }
    case paymentTypes::digiPay: {
        std::function<QCoro::Task<MyResult>()> create = [saleId, amount] { return DigipayInvoice::requestCreate(saleId, amount); };
        QCoro::Task<std::optional<DigipayInvoice>> pending = requestWalletInvoice<DigipayInvoice>(create, &dataToDigiPayInvoice);
        const std::optional<DigipayInvoice> invoice = co_await std::move(pending);
        co_return invoice ? std::optional(QrContent{u"DigiPay апп-р уншуулна уу"_s, invoice->qrText})
                          : std::nullopt;
    }
    // Other types, SocialPay among them, end here without any request being sent.
    default:
        co_return std::nullopt;
    }
}


// Returns the invoice itself and not a QrContent, so the caller decides what to do with its
// fields.
QCoro::Task<std::optional<SocialPay>> createSocialPayInvoice(QString saleId, double amount)
{
    std::function<QCoro::Task<MyResult>()> create = [saleId, amount] { return SocialPay::requestCreate(saleId, amount); };
    QCoro::Task<std::optional<SocialPay>> pending = requestWalletInvoice<SocialPay>(create, &dataToSocialPay);
    co_return co_await std::move(pending);
}

QCoro::Task<void> payWithGiftCard(QString saleId)
{
    auto *dialog = new VoucherDialog(Lang::get(u"enter_the_PROMO_code_for_the_gift_card"_s));
    const QVariant answer = co_await Navigator::root()->pushDialog(dialog);
    const QString code = answer.toString();
    // Both an empty answer, which is also what an invalid QVariant turns into, and the word cancel
    // end the flow before any request is sent.
    if (code.isEmpty() || code == u"cancel"_s) {
        co_return;
    }
    const auto request = [code, saleId] { return Giftcard::requestUse(code, saleId); };
    // The result is not handed to the caller, who learns only that the request has ended.
    co_await showLoadingWithRequest(request);
}
