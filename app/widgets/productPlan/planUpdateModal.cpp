/*
 * Asks for a new planned quantity on a sheet and hands the number back to the awaiting caller,
 * sending nothing itself. The field starts with the present plan, and the sold quantity stands
 * below it as a fixed value. Pressing save reads the text with planQuantity(): an accepted value
 * becomes the sheet's answer and ends the wait, a refused one puts its reason under the field.
 */
#include "widgets/productPlan/planUpdateModal.h"

#include "components/buttons/nextButton.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/textfields/calculatorTextField.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "localize/lang.h"

#include <QPalette>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int planSheetHeaderHeight = 56;
// Up to 13 digits: more than an int holds, so the quantity is 64-bit all the way.
constexpr int planQuantityLength = 13;
// The largest number 13 digits can write, so the length limit and the value limit agree. It lies
// below 2^53, so a double holds each whole number up to it exactly.
constexpr double planQuantityCeiling = 9'999'999'999'999.0;
const QColor planSheetLine(0xB3, 0xB3, 0xB3);
const QColor planSaveTitle(0xF7, 0xF8, 0xFA);

}  // namespace

typedNumber::Reading planQuantity(const QString &text)
{
    return typedNumber::read(text, typedNumber::Rule::count(u"Зарах тоо"_s).positive().upTo(planQuantityCeiling));
}

QCoro::Task<std::optional<qint64>> planUpdateModal(Product product)
{
    auto *sheet = new ListSheet(new ModalAppBar(product.name.toUpper()), planSheetHeaderHeight);
    sheet->setObjectName(u"planUpdateModal"_s);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, planSheetLine);
    line->setPalette(linePalette);

    const QString planned = QString::number(product.saleQty);
    auto *quantity = new CalculatorTextField(
        {.label = u"Зарах тоо"_s, .hint = planned, .text = planned, .maxLength = planQuantityLength});
    MyTextField *field = quantity->field();
    auto *sold = new CalculatorTextField({.label = u"Зарагдсан тоо"_s, .fixedValue = QString::number(product.soldQty)});

    // An invalid quantity keeps the sheet open and says why under the field until the next
    // edit: nothing is answered, nothing sent.
    auto *save = new NextButton(
        [sheet, field] {
            const typedNumber::Reading typed = planQuantity(field->text());
            if (typed.value) {
                // Wrapped as qint64 on purpose: the check after the wait compares the answer's
                // exact type, so a plain int here would count as no answer.
                sheet->answer(QVariant::fromValue(qint64(*typed.value)));
                return;
            }
            showRefusal(field, typed.refusal);
        },
        Lang::get(u"save"_s).toUpper(), {.fontColor = planSaveTitle});
    save->setObjectName(u"planSave"_s);
    // Clearing the field makes save inactive, and each edit removes the refusal left by an earlier
    // press.
    QObject::connect(field, &QLineEdit::textChanged, save, [save, field](const QString &text) {
        save->setActive(!text.isEmpty());
        showRefusal(field, QString());
    });
    screen::translated(save, [save] { save->setTitle(Lang::get(u"save"_s).toUpper()); });

    sheet->rows()->addWidget(line);
    sheet->rows()->addWidget(quantity);
    sheet->rows()->addWidget(sold);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(save);
    // Queued, so the focus is set from the event loop after the code below has gone on to open the
    // sheet.
    QMetaObject::invokeMethod(field, [field] { field->setFocus(); }, Qt::QueuedConnection);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An invalid QVariant has another type too, so a sheet closed without a quantity ends here.
    if (answer.metaType() != QMetaType::fromType<qint64>()) {
        co_return std::nullopt;
    }
    co_return answer.value<qint64>();
}
