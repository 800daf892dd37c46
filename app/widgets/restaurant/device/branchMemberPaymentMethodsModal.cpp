/*
 * Puts the kiosk's payment methods into a sheet as a check list and waits until it closes.
 * followCheckList fills the rows and handles the taps, so there is nothing to return or save at
 * the end.
 */
#include "widgets/restaurant/device/branchMemberPaymentMethodsModal.h"

#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "core/metrics.h"
#include "localize/lang.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace branchMemberPaymentMethodsModal {

namespace {

constexpr qreal paymentSheetCap = 0.95;

}  // namespace

QCoro::Task<void> branchMemberPaymentMethodsModal(CheckListSource<PaymentMethod> source)
{
    auto *header = new ModalAppBar(Lang::get(u"payment_methods"_s));
    auto *sheet = new ListSheet(header, headerHeight);
    sheet->setObjectName(u"paymentMethodsSheet"_s);
    // The second argument is fitRows: the list is as tall as all its rows and shows no scroll bar
    // of its own.
    auto *view = new CheckListView(rowHeight, true);
    view->setObjectName(u"paymentMethods"_s);
    screen::translated(view, [header, view] {
        header->setTitle(Lang::get(u"payment_methods"_s));
        view->setAccessibleName(Lang::get(u"payment_methods"_s));
    });
    sheet->rows()->addWidget(view);
    followCheckList<PaymentMethod>(view, source);
    // Counted once, before opening; a device without a kiosk role gives an empty list and so 0
    // rows.
    const int rows = int(source.records().size());
    const SheetSize size = listSheetSize(rowHeight, rows, headerHeight, utils::safeAreaHeight(), paymentSheetCap);
    co_await ListSheet::open(sheet, size);
}

}  // namespace branchMemberPaymentMethodsModal
