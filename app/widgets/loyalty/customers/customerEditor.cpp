/*
 * Edits one employee-discount customer in memory and hands the whole record over in send(). A tap
 * on a row starts the matching step as a detached coroutine, which opens a text sheet, waits for
 * the answer, writes it to m_customer and calls redraw() so that the row shows it. Until send()
 * runs, which picks post or put by the mode, an edit lives only in m_customer. The create and edit
 * classes differ just in that mode and in the record they start from.
 */
#include "widgets/loyalty/customers/customerEditor.h"

#include "components/icons/icons.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/tileTrailingText.h"
#include "core/detached.h"
#include "core/inputMasks.h"
#include "core/typedNumber.h"
#include "localize/lang.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Each of these keys does three jobs: it is passed to addRow() for the row, it finds the row again
// in m_rows, and Lang::get() turns it into the sheet's label. Changing one changes all three.
const QString lastNameRow = u"employee_last_name"_s;
const QString firstNameRow = u"staff_name"_s;
const QString phoneRow = u"phone_number"_s;
const QString percentRow = u"discount_percent"_s;

// A customer of the business as the create screen starts it.
Employee freshCustomer(const QString &masterId)
{
    // Fields not set here keep Employee's defaults.
    Employee customer;
    customer.masterId = masterId;
    customer.hasCustomer = true;
    return customer;
}

}  // namespace

CustomerEditor::CustomerEditor(Mode mode, Employee customer, QWidget *parent)
    : LoyaltyEditor(mode, u"employee_discount"_s, parent), m_customer(std::move(customer))
{
    setObjectName(isCreate() ? u"customerCreate"_s : u"customerDetail"_s);
    // Turns a member coroutine into a row's tap callback. The step is captured by value because
    // the callback outlives this constructor.
    const auto run = [this](auto step) { return [this, step] { detached((this->*step)(), this); }; };
    m_rows.insert(lastNameRow, addRow(lastNameRow, lastNameRow, run(&CustomerEditor::editLastName), false, 1,
                                      Icons::person));
    m_rows.insert(firstNameRow, addRow(firstNameRow, firstNameRow, run(&CustomerEditor::editFirstName), false, 1,
                                       Icons::person));
    m_rows.insert(phoneRow, addRow(phoneRow, phoneRow, run(&CustomerEditor::editPhone), false, 1, Icons::phone));
    m_rows.insert(percentRow, addRow(percentRow, percentRow, run(&CustomerEditor::editPercent), false, 1,
                                     Icons::payments));
    if (isCreate()) {
        setCreatedMessage(u"success"_s);
    }
    // Comes after the four inserts, so a redraw from here on finds its rows.
    finishBuilding();
}

void CustomerEditor::redraw()
{
    // With no rows yet, value() would return a default Row instead of one that is on the screen.
    if (m_rows.isEmpty()) {
        return;
    }
    m_rows.value(lastNameRow).value->setText(m_customer.lastName);
    m_rows.value(firstNameRow).value->setText(m_customer.firstName);
    m_rows.value(phoneRow).value->setText(m_customer.phone);
    // The row shows zero as "0%", while the sheet of editPercent() opens empty for it.
    m_rows.value(percentRow).value->setText(QString::number(m_customer.discountPercent) + u'%');
}

QCoro::Task<MyResult> CustomerEditor::send()
{
    return isCreate() ? Employee::requestPost(m_customer) : Employee::requestPut(m_customer);
}

// One body serves both names: `field` picks the string of m_customer to read and write. The key is
// taken by value, so the coroutine owns its copy.
QCoro::Task<void> CustomerEditor::editName(QString key, QString Employee::*field)
{
    // The screen can be destroyed while the sheet is open. The pointer then turns null, and the
    // check after co_await keeps the step from touching a dead object. An answer without a value
    // leaves the record as it was.
    const QPointer<CustomerEditor> self(this);
    TextFieldModalOptions options{.text = m_customer.*field, .keyboardType = KeyboardKind::text};
    const QString label = Lang::get(key);
    const std::optional<QString> typed = co_await textFieldModal(label, label, options);
    if (self && typed) {
        m_customer.*field = *typed;
        redraw();
    }
}

QCoro::Task<void> CustomerEditor::editLastName()
{
    return editName(lastNameRow, &Employee::lastName);
}

QCoro::Task<void> CustomerEditor::editFirstName()
{
    return editName(firstNameRow, &Employee::firstName);
}

QCoro::Task<void> CustomerEditor::editPhone()
{
    const QPointer<CustomerEditor> self(this);
    TextFieldModalOptions options{.text = m_customer.phone,
                                  .keyboardType = KeyboardKind::phone,
                                  .inputFormatter = utils::inputPhoneMask()};
    const QString label = Lang::get(phoneRow);
    const std::optional<QString> typed = co_await textFieldModal(label, label, options);
    if (self && typed) {
        m_customer.phone = *typed;
        redraw();
    }
}

QCoro::Task<void> CustomerEditor::editPercent()
{
    const QPointer<CustomerEditor> self(this);
    // The same rule writes the current number into the field and reads the typed one back, so both
    // follow one format and range.
    const typedNumber::Rule rule = Employee::discountPercentRule();
    // 0 shows as an empty field, and an emptied field is 0.
    TextFieldModalOptions options{
        .text = m_customer.discountPercent != 0 ? typedNumber::text(m_customer.discountPercent, rule) : QString(),
        .keyboardType = KeyboardKind::number,
        .inputFormatter = utils::signedIntFormatter(),
        .allowEmpty = true};
    const QString label = Lang::get(percentRow);
    const std::optional<typedNumber::Reading> typed = co_await numberFieldModal(label, label, rule, options);
    if (self && typed) {
        // Clearing a field that held 15 gives a reading without a value; value_or() turns it into
        // 0 and the row then reads "0%".
        m_customer.discountPercent = int(typed->value.value_or(0));
        redraw();
    }
}

CustomerCreate::CustomerCreate(const QString &masterId, QWidget *parent)
    : CustomerEditor(Mode::create, freshCustomer(masterId), parent)
{
}

CustomerDetail::CustomerDetail(Employee customer, QWidget *parent)
    : CustomerEditor(Mode::edit, std::move(customer), parent)
{
}
