/*
 * Builds a sheet with one number field and waits for it to close; what save does depends on the
 * options. With either flag set, the field's text becomes the sheet's answer at once. With
 * neither, save starts a request that runs while the sheet is still open, reports the outcome in a
 * dialog and, on success, answers the sheet itself.
 */
#include "components/modals/saleNoChange.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/textfields/calculatorTextField.h"
#include "components/textfields/myTextField.h"
#include "core/inputMasks.h"
#include "localize/lang.h"
#include "models/memberSale.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int tableSheetHeaderHeight = 64;

// Stores the number; the sheet answers "refresh" once the success message is closed and
// stays open after a failure.
QCoro::Task<void> storeTableNo(QPointer<ListSheet> sheet, QString saleId, QString tableNo)
{
    // The sheet can be closed while this request or the dialog after it is pending, which is why
    // it is held by a QPointer and tested again before it is answered.
    const MyResult result = co_await MemberSale::requestUpdateTableNo(saleId, tableNo);
    if (!result.status) {
        co_await showInfoDialog(result.messageWS());
        co_return;
    }
    co_await showInfoDialog(Lang::get(u"success"_s));
    if (sheet) {
        sheet->answer(u"refresh"_s);
    }
}

}  // namespace

QCoro::Task<QVariant> saleNoChange(QString tableNo, QString saleId, SaleNoChangeOptions options)
{
    const QString title = u"Ширээний дугаар"_s;
    auto *sheet = new ListSheet(new ModalAppBar(title), tableSheetHeaderHeight);
    sheet->setSurface(&ColorScheme::onBackground);  // where the number's field shows
    // Digits only: the number goes into the query of the request that stores it.
    static const MaskValidator digits(u"##"_s);
    // The field is given the validator's address, so `digits` is static and outlives the sheets
    // that use it.
    auto *row = new CalculatorTextField({.label = title, .text = tableNo, .inputFormatter = &digits, .maxLength = 2});
    MyTextField *field = row->field();
    // Either flag is enough to return the text, but `onlyReturn` alone makes save active from the
    // start; with `changeTable` the number has to be edited first.
    const bool returnsText = options.onlyReturn || options.changeTable;
    auto *save = new NextButton(
        [sheet, field, returnsText, saleId] {
            if (returnsText) {
                sheet->answer(field->text());
            } else {
                detached(storeTableNo(sheet, saleId, field->text()), sheet);
            }
        },
        Lang::get(u"save"_s).toUpper(), {.isActive = options.onlyReturn});
    // textEdited fires for the user's typing, not for setText, so the initial number does not
    // activate save. Emptying the field by hand turns save off in all modes.
    QObject::connect(field, &QLineEdit::textEdited, save,
                     [save](const QString &text) { save->setActive(!text.isEmpty()); });
    screen::translated(save, [save] { save->setTitle(Lang::get(u"save"_s).toUpper()); });
    sheet->rows()->addWidget(row);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(save);
    // Queued, so the focus is set from the event loop, after this coroutine has gone on to open
    // the sheet.
    QMetaObject::invokeMethod(field, [field] { field->setFocus(); }, Qt::QueuedConnection);
    co_return co_await ListSheet::open(sheet, std::nullopt);
}
