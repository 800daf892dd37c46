/*
 * Loads one business's customers, narrows them by a search and turns them into rows. take() keeps
 * the full list in m_customers and derives m_shown from it; a change of the search text derives
 * m_shown again from that same list, with no new request. shownRows() reads m_shown alone, so it
 * must be up to date before the rows are drawn.
 */
#include "widgets/loyalty/customers/discountCustomers.h"

#include "components/buttons/myIconButton.h"
#include "components/textfields/searchInputField.h"
#include "core/detached.h"
#include "widgets/loyalty/customers/customerEditor.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DiscountCustomers::DiscountCustomers(QString masterId, QWidget *parent)
    : LoyaltyList({.title = u"employee_discount"_s, .empty = u"no_information_entered"_s, .swipeToDelete = true},
                  parent),
      m_masterId(std::move(masterId))
{
    setObjectName(u"discountCustomers"_s);
    addAction()->setObjectName(u"customerAdd"_s);
    m_search = new SearchInputField({.onChanged = [this](const QString &) { onSearchChanged(); },
                                     .padding = QMargins(16, 8, 16, 8)});
    m_search->setObjectName(u"customerSearch"_s);
    column()->insertWidget(rowsIndex(), m_search);
}

QList<Employee> DiscountCustomers::matching(const QList<Employee> &customers, const QString &query)
{
    // Trimming comes before the empty check, so a query of spaces alone shows everyone.
    const QString wanted = query.toLower().trimmed();
    if (wanted.isEmpty()) {
        return customers;
    }
    QList<Employee> found;
    for (const Employee &customer : customers) {
        // Joining the names lets a query span both: " A B" becomes "a b", which is found in "anna
        // berg". The phone is compared as stored, so its punctuation counts.
        const QString name = (customer.firstName + u' ' + customer.lastName).toLower();
        if (name.contains(wanted) || customer.phone.toLower().contains(wanted)) {
            found.append(customer);
        }
    }
    return found;
}

void DiscountCustomers::onSearchChanged()
{
    m_shown = matching(m_customers, m_search->field()->text());
    showRows();
}

QCoro::Task<MyResult> DiscountCustomers::request()
{
    return Employee::requestCustomer(m_masterId);
}

std::optional<QString> DiscountCustomers::take(const MyResult &result)
{
    // Both lists are replaced only after a good read; on an error they stay as they were and the
    // message is returned.
    Parsed<QList<Employee>> read = dataToEmployees(result);
    if (!read) {
        return read.error().message();
    }
    m_customers = std::move(read).value();
    // Applies the text already in the search field, so a reload keeps the current search.
    m_shown = matching(m_customers, m_search->field()->text());
    return std::nullopt;
}

QList<StaffRow> DiscountCustomers::shownRows() const
{
    QList<StaffRow> rows;
    rows.reserve(m_shown.size());
    // Numbers follow the position among the shown customers: if only the third one matches a
    // search, its row is number 1.
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const Employee &customer = m_shown.at(i);
        rows.append({.id = customer.id,
                     .title = customer.firstName + u' ' + customer.lastName,
                     .subTitle = customer.phone,
                     .trailing = QString::number(customer.discountPercent) + u'%',
                     .leading = QString::number(i + 1)});
    }
    return rows;
}

void DiscountCustomers::openNew()
{
    openPage(new CustomerCreate(m_masterId));
}

void DiscountCustomers::openRow(const QString &id)
{
    // Looks the id up in the full list, and an id that isn't there opens nothing.
    for (const Employee &customer : std::as_const(m_customers)) {
        if (customer.id == id) {
            openPage(new CustomerDetail(customer));
            return;
        }
    }
}

void DiscountCustomers::deleteRow(const QString &id)
{
    // The lambda holds its own copy of the id, since the reference may be gone by the time it
    // runs.
    detached(change([id] { return Employee::requestDeleteCustomer(id); }), this);
}
