/*
 * Lists the gift-card groups of one business on top of the shared loyalty list. The base class
 * drives it through the overrides: request fetches, take parses and stores the groups, and
 * shownRows turns them into rows. A row carries its group's id, and taps and deletions come back
 * with that id. The text helpers in the namespace need nothing but the group.
 */
#include "widgets/loyalty/coupons/coupon.h"

#include "components/icons/icons.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/loyalty/coupons/couponCreate.h"
#include "widgets/loyalty/coupons/couponDetail.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace coupons {

QString groupTitle(const GiftCardGroup &group)
{
    return Lang::get(u"coupon"_s) + u'(' + ExtendedDouble::toExpand1K(group.amount) + u") "_s
           + QString::number(group.qty) + u"ш"_s;
}

QString groupSubTitle(const GiftCardGroup &group)
{
    const QString validity =
        ExtendedDateTime::toyyyyMMdd(group.date) + u" - "_s + ExtendedDateTime::toyyyyMMdd(group.endDate);
    // The note, which is the group's name, goes on its own line above the validity; without one
    // there is no blank line.
    return group.note.isEmpty() ? validity : group.note + u'\n' + validity;
}

QString groupBranches(const GiftCardGroup &group)
{
    if (group.branches.isEmpty()) {
        return Lang::get(u"all_branches"_s);
    }
    QStringList names;
    for (const GiftCardGroupBranch &link : group.branches) {
        names.append(link.branchName);
    }
    return names.join(u'\n');
}

}  // namespace coupons

Coupon::Coupon(QString masterId, QWidget *parent)
    : LoyaltyList({.title = u"giftcard"_s, .empty = u"no_information_entered"_s, .swipeToDelete = true}, parent),
      m_masterId(std::move(masterId))
{
    setObjectName(u"coupon"_s);
}

QCoro::Task<MyResult> Coupon::request()
{
    return GiftCardGroup::request(m_masterId);
}

// An empty optional means the groups were stored; otherwise the text is the parse error, and the
// earlier groups stay untouched.
std::optional<QString> Coupon::take(const MyResult &result)
{
    Parsed<QList<GiftCardGroup>> read = dataToGiftcardGroup(result);
    if (!read) {
        return read.error().message();
    }
    m_groups = std::move(read).value();
    return std::nullopt;
}

QList<StaffRow> Coupon::shownRows() const
{
    QList<StaffRow> rows;
    for (const GiftCardGroup &group : m_groups) {
        // The gift icon in the accent orange; the branches at the row's end, one per line.
        StaffRow row{group.id, coupons::groupTitle(group), coupons::groupSubTitle(group), coupons::groupBranches(group)};
        row.leadingIcon = Icons::gift;
        rows.append(row);
    }
    return rows;
}

void Coupon::openNew()
{
    openPage(new CouponCreate(m_masterId));
}

void Coupon::openRow(const QString &id)
{
    // An id that is no longer among the groups opens nothing.
    for (const GiftCardGroup &group : std::as_const(m_groups)) {
        if (group.id == id) {
            openPage(new CouponDetail(group));
            return;
        }
    }
}

void Coupon::deleteRow(const QString &id)
{
    // The id is captured by value, as the request can run after this call has returned.
    detached(change([id] { return GiftCardGroup::requestDelete(id); }), this);
}
