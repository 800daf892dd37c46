// The owner's loyalty records on the fake back office: product discounts and social accounts.

#include "support/fakeBackOffice.h"
#include "support/fakeOwnerOffice.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

QString loyaltyQuery(const RecordedRequest &request, const QString &key)
{
    return request.queryValue(key);
}

// Both forms the clients write: "9:30:00.000000" and "09:30:00".
bool isHoursText(const QJsonValue &value)
{
    // Compiled once and shared by later calls. A JSON null passes as "no hours set". Hour digits
    // may be one or two, and the fraction is optional with one to six digits, so "9:30:00" passes
    // and "9:30" does not.
    static const QRegularExpression form(u"^\\d{1,2}:\\d{2}:\\d{2}(\\.\\d{1,6})?$"_s);
    return value.isNull() || (value.isString() && form.match(value.toString()).hasMatch());
}

bool isDateText(const QJsonValue &value)
{
    // Unlike the hours, a null is refused and the fraction is mandatory: exactly three or six
    // digits, so four or none fail. Only the shape is checked here, not the calendar.
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}(\\d{3})?$"_s);
    return value.isString() && form.match(value.toString()).hasMatch();
}

}  // namespace

// Returns the position of the first entry with this id, or -1, so callers must test for a negative
// result before calling replace() or removeAt().
int indexOfId(const QJsonArray &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject()[u"id"_s].toString() == id) {
            return int(i);
        }
    }
    return -1;
}

// Replaces the whole list of the business rather than adding to it. Ids given by the test are kept
// so that it can refer to them later; entries with an empty or absent id get a fresh one.
void FakeOwnerOffice::setSnsAccounts(const QString &masterId, const QJsonArray &accounts)
{
    QJsonArray stored;
    for (const QJsonValue &value : accounts) {
        QJsonObject account = value.toObject();
        if (account[u"id"_s].toString().isEmpty()) {
            account.insert(u"id"_s, newId());
        }
        // The argument wins over any masterId inside the entry, so a record agrees with the key
        // its list is stored under.
        account.insert(u"masterId"_s, masterId);
        stored.append(account);
    }
    m_sns.insert(masterId, stored);
}

// Seeds without the checks of storeDiscount(), so a test can set up any record it likes. As with
// the accounts, the previous list is replaced and missing ids are filled in.
void FakeOwnerOffice::setDiscounts(const QString &masterId, const QJsonArray &discounts)
{
    QJsonArray stored;
    for (const QJsonValue &value : discounts) {
        QJsonObject discount = value.toObject();
        if (discount[u"id"_s].toString().isEmpty()) {
            discount.insert(u"id"_s, newId());
        }
        discount.insert(u"masterId"_s, masterId);
        stored.append(discount);
    }
    m_discounts.insert(masterId, stored);
}

QJsonArray FakeOwnerOffice::discounts(const QString &masterId) const
{
    return m_discounts.value(masterId);
}

// Checks a discount and completes it for storing, but leaves m_discounts alone: the caller appends
// or replaces. An empty result means accepted. *stored is written only then, so a refused request
// changes nothing. The id must already be set, because the branch links copy it.
QString FakeOwnerOffice::storeDiscount(QJsonObject discount, QJsonObject *stored)
{
    if (!hasMaster(discount[u"masterId"_s].toString())) {
        return u"Байгууллага олдсонгүй"_s;
    }
    if (!discount[u"requirment"_s].isString()) {
        return u"Нэр алга"_s;
    }
    const QJsonValue percent = discount[u"percent"_s];
    // Both ends are allowed, so 0 and 100 pass while 100.5 and the text "10" are refused.
    if (!percent.isDouble() || percent.toDouble() < 0 || percent.toDouble() > 100) {
        return u"Хувь буруу байна"_s;
    }
    // Reading an absent key from a non-const QJsonObject creates it as null, so a discount sent
    // without hours passes as having none.
    if (!isHoursText(discount[u"startHours"_s]) || !isHoursText(discount[u"endHours"_s])) {
        return u"Цаг буруу байна"_s;
    }
    if (!isDateText(discount[u"startDate"_s]) || !isDateText(discount[u"endDate"_s])) {
        return u"Огноо буруу байна"_s;
    }
    const QString id = discount[u"id"_s].toString();
    QJsonArray links;
    // Absent branches give an empty list, which is accepted. A single unknown branch refuses the
    // whole discount.
    for (const QJsonValue &value : discount[u"branches"_s].toArray()) {
        QJsonObject link = value.toObject();
        const QJsonObject branchRecord = branch(link[u"branchId"_s].toString());
        if (branchRecord.isEmpty()) {
            return u"Салбар олдсонгүй"_s;
        }
        link.insert(u"discountId"_s, id);
        // The name is copied from the branch as it is now; renaming the branch later leaves this
        // link as it was until the discount is saved again.
        link.insert(u"branchName"_s, branchRecord[u"name"_s]);
        links.append(link);
    }
    discount.insert(u"branches"_s, links);
    // The back office answers the product's price with the discount; this store knows none.
    if (!discount.contains(u"productPrice"_s)) {
        discount.insert(u"productPrice"_s, 0);
    }
    *stored = discount;
    return {};
}

void FakeOwnerOffice::installLoyalty(FakeBackOffice &office)
{
    office.on("GET", u"product/discounts"_s, [this](const RecordedRequest &request) {
        // value() answers an empty list for a business without discounts and does not create an
        // entry for it.
        return FakeResponse::envelope(m_discounts.value(loyaltyQuery(request, u"masterId"_s)));
    });
    office.on("POST", u"product/discount"_s, [this](const RecordedRequest &request) {
        QJsonObject sent = request.json().toObject();
        // An absent id counts as null here, because sent is non-const and operator[] creates the
        // key with null. Any other value, even an empty string, is refused.
        if (!sent[u"id"_s].isNull()) {
            return FakeResponse::error(u"Шинэ хөнгөлөлт id-гүй ирнэ"_s);
        }
        // Must come before storeDiscount(), which copies this id into each link as discountId.
        sent.insert(u"id"_s, newId());
        QJsonObject stored;
        const QString refusal = storeDiscount(sent, &stored);
        if (!refusal.isEmpty()) {
            return FakeResponse::error(refusal);
        }
        // operator[] creates the list when this is the first discount of the business.
        QJsonArray &list = m_discounts[stored[u"masterId"_s].toString()];
        list.append(stored);
        return FakeResponse::envelope(stored);
    });
    office.on("PUT", u"product/discount"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        // Only the list of the masterId in the request is searched, so an edit cannot move a
        // discount to another business; it is refused as not found.
        QJsonArray &list = m_discounts[sent[u"masterId"_s].toString()];
        const int at = indexOfId(list, sent[u"id"_s].toString());
        if (at < 0) {
            return FakeResponse::error(u"Хөнгөлөлт олдсонгүй"_s);
        }
        QJsonObject stored;
        const QString refusal = storeDiscount(sent, &stored);
        if (!refusal.isEmpty()) {
            return FakeResponse::error(refusal);
        }
        // The names come from the group and category the back office knows; keep the old ones
        // unless the target changed.
        const QJsonObject before = list.at(at).toObject();
        // storeDiscount() has already put in a price of 0 if none was sent, so contains() cannot
        // tell whether the client sent one. The old price therefore wins whenever there is one:
        // with 5000 stored, an edit without a price keeps 5000.
        for (const QString &key : {u"groupName"_s, u"categoryName"_s, u"productPrice"_s}) {
            if (before.contains(key) && (!stored.contains(key) || key == u"productPrice")) {
                stored.insert(key, before[key]);
            }
        }
        // With neither a group nor a category as target, the names carried over above would
        // describe nothing.
        if (stored[u"groupId"_s].toString().isEmpty() && stored[u"categoryId"_s].toString().isEmpty()) {
            stored.remove(u"groupName"_s);
            stored.remove(u"categoryName"_s);
        }
        list.replace(at, stored);
        return FakeResponse::envelope();
    });
    office.on("DELETE", u"product/discount"_s, [this](const RecordedRequest &request) {
        const QString id = loyaltyQuery(request, u"id"_s);
        // The request carries only the id, not the business, so every list is searched. Returning
        // right after removeAt() also ends the loop over the changed list.
        for (QJsonArray &list : m_discounts) {
            const int at = indexOfId(list, id);
            if (at >= 0) {
                list.removeAt(at);
                return FakeResponse::envelope();
            }
        }
        return FakeResponse::error(u"Хөнгөлөлт олдсонгүй"_s);
    });

    office.on("GET", u"master/sns/items"_s, [this](const RecordedRequest &request) {
        return FakeResponse::envelope(m_sns.value(loyaltyQuery(request, u"masterId"_s)));
    });
    office.on("PUT", u"master/sns"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        QJsonArray &list = m_sns[sent[u"masterId"_s].toString()];
        const int at = indexOfId(list, sent[u"id"_s].toString());
        if (at < 0) {
            return FakeResponse::error(u"Хаяг олдсонгүй"_s);
        }
        if (sent[u"url"_s].toString().trimmed().isEmpty()) {
            return FakeResponse::error(u"Хаяг хоосон байна"_s);
        }
        // The sent record replaces the stored one entirely, so fields the client leaves out are
        // gone. The discount edit above, by contrast, carries some old fields over.
        list.replace(at, sent);
        return FakeResponse::envelope();
    });
    office.on("DELETE", u"master/sns"_s, [this](const RecordedRequest &request) {
        const QString id = loyaltyQuery(request, u"id"_s);
        for (QJsonArray &list : m_sns) {
            const int at = indexOfId(list, id);
            if (at >= 0) {
                list.removeAt(at);
                return FakeResponse::envelope();
            }
        }
        return FakeResponse::error(u"Хаяг олдсонгүй"_s);
    });
}

}  // namespace kelmtest
