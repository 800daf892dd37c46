/*
 * Builds one tall window that shows the program's text fields, its code entry and five keypad
 * dialogs together, each filled with sample values. The window is made the root window first, then
 * a column is stacked in it: search bar, card of fields, code cells, row of dialogs. The dialogs
 * are laid out as plain child widgets and are not opened.
 */
#include "keypadsPage.h"

#include "components/appBars/searchAppBar.h"
#include "components/numberKeys/cashChangeDialog.h"
#include "components/numberKeys/conusNumberDialog.h"
#include "components/numberKeys/customerNumberDialog.h"
#include "components/numberKeys/numberDialog.h"
#include "components/pin/pinCodeFields.h"
#include "components/pin/pinDialog.h"
#include "components/textfields/passwordField.h"
#include "components/textfields/searchInputField.h"
#include "components/textfields/textFieldWidget.h"
#include "core/inputMasks.h"
#include "core/metrics.h"
#include "core/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

QWidget *keypadsPage()
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    window->resize(1860, 1180);
    utils::setRootWindow(window);  // tall enough for the kiosk's pager picture
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);

    auto *search = new SearchAppBar;
    search->field()->setText(QStringLiteral("Бууз"));
    column->addWidget(search);

    // On a card of the on-background colour, so the fields' own fill shows.
    auto *fieldsCard = new QWidget;
    // The object name ties the style rule to this one widget. A rule without the # selector would
    // pass the background on to the fields inside, and their own fill could no longer be told
    // apart.
    fieldsCard->setObjectName(QStringLiteral("keypadsFieldsCard"));
    fieldsCard->setAttribute(Qt::WA_StyledBackground);
    fieldsCard->setStyleSheet(QStringLiteral("#keypadsFieldsCard { background: %1; }")
                                  .arg(Theme::colors().onBackground.name()));
    auto *fields = new QHBoxLayout(fieldsCard);
    fields->setContentsMargins(24, 12, 24, 12);
    fields->setSpacing(16);
    fields->addWidget(new TextFieldWidget(QStringLiteral("Ажилтны нэр"),
                                          {.helperText = QStringLiteral("Баримт дээр хэвлэгдэнэ")}));
    auto *phone = new MyTextField(QStringLiteral("Утасны дугаар"),
                                  {.inputFormatter = utils::inputPhoneMask(),
                                   .keyboardType = KeyboardKind::phone});
    phone->setText(QStringLiteral("99112233"));
    fields->addWidget(phone);
    fields->addWidget(new PasswordField({.hint = QStringLiteral("Нууц үг")}));
    auto *filter = new SearchInputField;
    filter->field()->setText(QStringLiteral("Цуйван"));
    fields->addWidget(filter);
    column->addWidget(fieldsCard);

    auto *cells = new QLineEdit;
    auto *code = new PinCodeFields(cells, {.length = 6, .borderStyle = FieldBorderStyle::bottom,
                                           .cellSize = QSize(40, 40), .enabled = false,
                                           .obscure = false});
    // The text is set once the cells exist. Four characters in a code of six leave two cells
    // empty, so both looks are in the picture.
    cells->setText(QStringLiteral("K7Q2"));
    column->addWidget(code, 0, Qt::AlignHCenter);

    auto *dialogs = new QHBoxLayout;
    dialogs->setContentsMargins(24, 0, 24, 0);
    dialogs->setSpacing(20);
    auto *cash = new CashChangeDialog(12500);
    auto *quantity = new NumberDialog({.title = QStringLiteral("Тоо ширхэг"), .value = QStringLiteral("2"),
                                       .suffix = QStringLiteral("ш")});
    auto *pager = new ConusNumberDialog({.text = QStringLiteral("27"), .minimum = 1, .maximum = 30, .kiosk = true});
    auto *pin = new PinDialog;
    pin->fields()->input()->setText(QStringLiteral("25"));
    for (QWidget *dialog : QList<QWidget *>{cash, quantity, pager, pin}) {
        dialogs->addWidget(dialog, 0, Qt::AlignTop);
    }
    auto *customer = new CustomerNumberDialog(QStringLiteral("12"));
    dialogs->addWidget(customer, 0, Qt::AlignTop);
    dialogs->addStretch();
    // The row has no parent widget until now. Adding it to the column makes the window the parent
    // of the dialogs in it, so they are deleted with the window.
    column->addLayout(dialogs);
    column->addStretch();
    // The page is handed over without a parent and not yet shown, so the caller owns it.
    return window;
}
