// What the payment screen's controls do besides paying: the e-receipt choice, the pager or
// table number, the payment check and the reprint.

#include "widgets/menu/payment/paymentWidget.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "components/ebarimt/ebarimtDialog.h"
#include "components/numberKeys/conusNumberDialog.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/localServices.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "models/dataBank.h"
#include "widgets/menu/payment/paymentSaleRules.h"

using namespace Qt::StringLiterals;

namespace {

// Used where the user may dismiss the loading overlay; the re-issue request below keeps the
// default options instead.
LoadingRequestOptions dismissibleLoading()
{
    LoadingRequestOptions options;
    options.isBarrierDismissible = true;
    return options;
}

}  // namespace

// Sends the choice first and changes the local sale only after the back office took it, so a
// failed request leaves the shown choice as it was. A re-issue needs a second request and a reload
// in between.
QCoro::Task<void> PaymentWidget::applyEbarimtChoice(bool reissue)
{
    // A copy, because the shown sale can be replaced while this waits.
    const MemberSale sale = m_memberSale;
    const EbarimtType type = Utils::ebarimtBillType();
    const QString number = Utils::ebarimtCustomerNo();
    const QString name = Utils::ebarimtCustomerName();
    // Kind and number together decide whether anything changed; a sale without a number compares
    // as an empty one.
    if (type == sale.posApiBillType && number == sale.posApiCustomerNo.value_or(QString())) {
        co_return;
    }
    const QString saleId = sale.id;
    const QString code = reissue ? QString() : currentInvoiceAccountCode();
    // The screen can be closed during a wait, so self is checked after each one before going on.
    const QPointer<PaymentWidget> self(this);
    const LoadingRequestOptions loading = dismissibleLoading();
    // Captures values only, so the request does not depend on the screen still being there.
    const auto request = [saleId, type, name, number, code] {
        return MemberSale::requestUpdateEbarimtInfo(saleId, int(type), name, number, code);
    };
    const MyResult updated = co_await showLoadingWithRequest(request, loading);
    if (!self || !updated.status) {
        co_return;
    }
    if (reissue) {
        const LoadingRequestOptions overlay;
        const auto request = [saleId] { return MemberSale::requestEbarimtTakeAgain(saleId); };
        const MyResult again = co_await showLoadingWithRequest(request, overlay);
        if (!self) {
            co_return;
        }
        // Reloads only when the receipt was issued again. If that failed, the code still goes on
        // below, because the new choice itself has already been accepted.
        if (again.status) {
            co_await PaymentHub::current()->reqGetSale(true);
            if (!self) {
                co_return;
            }
        }
    }
    if (DataProvider *provider = DataProvider::current(); provider && provider->memberSale()) {
        // Reads the provider's sale anew instead of using the copy from the start, so what the
        // reload brought is kept and only the e-receipt fields are replaced.
        MemberSale changed = *provider->memberSale();
        changed.posApiBillType = type;
        changed.posApiCustomerNo = number;
        changed.posApiCustomerName = name;
        // A re-issue sent no account code, so the sale keeps the account it has.
        if (!reissue) {
            changed.bankAccountNo = code;
        }
        provider->setMemberSale(changed);
    }
}

QCoro::Task<void> PaymentWidget::changeTableNo()
{
    // Remembered before the dialog opens, so that it can be put back if the request fails.
    const QString previous = currentTableNo();
    ConusNumberOptions options;
    options.text = previous;
    // The branch's range limits the input, each end with its own default: a start of 20 and no end
    // allows 20 to 99.
    options.minimum = m_branch.conusStartNo.value_or(1);
    options.maximum = m_branch.conusEndNo.value_or(99);
    options.kiosk = Utils::appMode() == AppMode::kiosk;
    const QPointer<PaymentWidget> self(this);
    const QVariant answer = co_await Navigator::root()->pushDialog(new ConusNumberDialog(options));
    if (!self || answer.toString() != u"success"_s) {
        co_return;
    }
    // The answer only says that a number was confirmed; the number itself is read back from where
    // the dialog left it.
    const QString tableNo = currentTableNo();
    const QString saleId = m_memberSale.id;
    const LoadingRequestOptions loading = dismissibleLoading();
    const auto request = [saleId, tableNo] { return MemberSale::requestUpdateTableNo(saleId, tableNo); };
    const MyResult result = co_await showLoadingWithRequest(request, loading);
    // Comes before the check of self on purpose: the number is kept outside the screen, so it must
    // be restored even if the screen was closed meanwhile.
    if (!result.status) {
        // The tile and the server must agree.
        setCurrentTableNo(previous);
    }
    if (self) {
        rebuild();
    }
}

// The sheet only reports whether a choice was made. The choice itself is in the Utils values,
// which applyEbarimtChoice reads and sends.
QCoro::Task<void> PaymentWidget::chooseEbarimt(bool reissue)
{
    const MemberSale sale = m_memberSale;
    // An invoice can be chosen only if the sale offers the credit method.
    const bool hasInvoice = offersMethod(sale, paymentTypes::credit);
    const bool hideForeign = currentKiosk().hideForeign;
    const QPointer<PaymentWidget> self(this);
    const bool chosen = co_await ebarimtModal(sale.posApiBillType, sale.posApiCustomerNo.value_or(QString()),
                                              hasInvoice, hideForeign);
    if (!self || !chosen) {
        co_return;
    }
    co_await applyEbarimtChoice(reissue);
}

QCoro::Task<void> PaymentWidget::checkPayment()
{
    const MemberSale sale = m_memberSale;
    const QPointer<PaymentWidget> self(this);
    // The terminal is asked only for an unpaid sale whose last payment type was the bank card;
    // otherwise the check is just a reload. The recovery is awaited, so the reload starts after it
    // has finished.
    if (!isSalePaid(sale) && lastPaymentType() == paymentTypes::bankCard) {
        // The terminal may have charged the card while the answer was lost; the reload shows it.
        co_await recoverLastTransactionKhaan(QString::number(sale.no), balance(sale));
        if (!self) {
            co_return;
        }
    }
    co_await PaymentHub::current()->reqGetSale(true);
}

QCoro::Task<void> PaymentWidget::print()
{
    // Holding the shared pointer keeps this sale alive during the print, even if the provider
    // moves on to another one. With no sale nothing is printed.
    const std::shared_ptr<MemberSale> sale = DataProvider::current()->memberSale();
    if (!sale) {
        co_return;
    }
    const Kiosk kiosk = currentKiosk();
    // A no-VAT kiosk reprints as it printed: without VAT.
    co_await LocalService::print(*sale, kiosk.printerName, kiosk.isNoVat);
}
