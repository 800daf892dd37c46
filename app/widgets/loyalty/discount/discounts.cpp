/*
 * Fetches a business's discounts and keeps them as shared records, which the rows are made from
 * and the edit screen works on. request() gets the answer and take() turns it into m_discounts;
 * shownRows() and openRow() then read that list, matching a row to its record by id.
 */
#include "widgets/loyalty/discount/discounts.h"

#include "core/detached.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/loyalty/discount/discountEditor.h"

using namespace Qt::StringLiterals;

Discounts::Discounts(QString masterId, DataProvider &provider, QWidget *parent)
    : LoyaltyList({.title = u"product_discount"_s, .empty = u"no_information_entered"_s, .swipeToDelete = true},
                  parent),
      m_masterId(std::move(masterId)), m_provider(provider)
{
    setObjectName(u"discounts"_s);
    // The editors name products from the catalogue: it loads beside the list.
    detached(m_provider.reqProducts(m_masterId, QString()), this);
}

QCoro::Task<MyResult> Discounts::request()
{
    return Discount::request(m_masterId);
}

std::optional<QString> Discounts::take(const MyResult &result)
{
    Parsed<QList<Discount>> read = dataToDiscounts(result);
    if (!read) {
        return read.error().message();
    }
    // The old records go only after the answer was read, so a failed one returns its message and
    // leaves the list as it was.
    m_discounts.clear();
    const QList<Discount> discounts = std::move(read).value();
    for (const Discount &discount : discounts) {
        m_discounts.append(std::make_shared<Discount>(discount));
    }
    return std::nullopt;
}

QList<StaffRow> Discounts::shownRows() const
{
    QList<StaffRow> rows;
    for (const std::shared_ptr<Discount> &discount : m_discounts) {
        // A record without an id gets an empty row id, the same fallback openRow() compares with.
        rows.append({discount->id.value_or(QString()), discount->requirment, QString(),
                     Lang::get(discount->isActive ? u"active"_s : u"in_active"_s)});
    }
    return rows;
}

void Discounts::openNew()
{
    openPage(new DiscountCreate(m_masterId, m_provider));
}

void Discounts::openRow(const QString &id)
{
    for (const std::shared_ptr<Discount> &discount : std::as_const(m_discounts)) {
        if (discount->id.value_or(QString()) == id) {
            openPage(new DiscountDetail(discount, m_provider));
            return;
        }
    }
}

void Discounts::deleteRow(const QString &id)
{
    // The id is captured by copy, since the request may run after this call has returned and its
    // reference has ended.
    detached(change([id] { return Discount::requestDelete(id); }), this);
}
