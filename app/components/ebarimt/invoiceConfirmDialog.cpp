/*
 * Builds the question as a widget and runs it through the root navigator. confirmInvoice pushes
 * the dialog and suspends; a tap on either button closes that widget with a bool, which comes back
 * as the awaited answer. The three texts go to labels during construction, so the dialog itself
 * keeps no reference to the InvoiceConfirmation.
 */
#include "components/ebarimt/invoiceConfirmDialog.h"

#include "components/buttons/button.h"
#include "components/modals/sheetSurface.h"
#include "components/primaryFill.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int invoiceConfirmMargin = 24;

// `labelKey` is a translation key looked up here, while `value` is shown as passed.
void addInvoiceRow(QVBoxLayout *column, const QString &labelKey, const QString &value)
{
    column->addWidget(new MyText(Lang::get(labelKey) + u':', {.fontSize = 14, .color = QColor(Qt::gray)}));
    column->addWidget(new MyText(value, {.fontWeight = QFont::Medium}));
}

}  // namespace

InvoiceConfirmDialog::InvoiceConfirmDialog(const InvoiceConfirmation &shown, QWidget *parent) : QWidget(parent)
{
    setAccessibleName(Lang::get(u"confirm"_s));
    setFixedWidth(qRound(utils::screenWidth() / 3));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(invoiceConfirmMargin, invoiceConfirmMargin, invoiceConfirmMargin,
                               invoiceConfirmMargin);
    column->setSpacing(4);
    column->addWidget(new MyText(Lang::get(u"confirm"_s).toUpper(),
                                 {.fontWeight = QFont::Bold, .fontSize = 18, .textAlign = Qt::AlignHCenter}));
    column->addSpacing(12);
    addInvoiceRow(column, u"name"_s, shown.name);
    addInvoiceRow(column, u"register"_s, shown.registerNo);
    addInvoiceRow(column, u"account"_s, shown.account);
    column->addSpacing(16);
    // The row starts without a parent; addLayout below gives it to the column and makes its
    // buttons children of the dialog.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(new Button([this] { Navigator::root()->close(this, false); },
                                  {.title = Lang::get(u"no"_s), .capitalTitle = true}));
    const PrimaryFill primary = primaryFill();
    buttons->addWidget(new Button([this] { Navigator::root()->close(this, true); },
                                  {.title = Lang::get(u"yes"_s),
                                   .capitalTitle = true,
                                   .backgroundColor = primary.fill,
                                   .fontColor = primary.ink}));
    column->addLayout(buttons);
}

void InvoiceConfirmDialog::paintEvent(QPaintEvent *)
{
    paintDialogSurface(this, 16);
}

QCoro::Task<bool> confirmInvoice(InvoiceConfirmation shown)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return false;
    }
    const QVariant answer = co_await navigator->pushDialog(new InvoiceConfirmDialog(shown));
    // toBool alone would also turn a non-zero number or most non-empty strings into true. The type
    // check lets only a real bool count as "yes", so an answer without a value gives false.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}
