// The owner's gift cards on the fake back office: groups of a business, the cards the office
// makes for a group, status changes of chosen cards, and deleting a group with its cards.

#include "support/fakeBackOffice.h"
#include "support/fakeOwnerOffice.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// The body's form, "2024-05-01 09:30:00.000", read back as the ISO text the lists answer.
std::optional<QString> giftcardBodyDate(const QJsonValue &value)
{
    // Three more digits and a final Z are optional, so "2024-05-01 09:30:00.000123Z" matches too.
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}(\\d{3})?Z?$"_s);
    if (!value.isString() || !form.match(value.toString()).hasMatch()) {
        return std::nullopt;
    }
    // The first 23 characters end with the milliseconds, so the optional digits and Z are dropped:
    // the result is "2024-05-01T09:30:00.000".
    const QString iso = value.toString().left(23).replace(u' ', u'T');
    // The pattern checks digits only; a month of 13 passes it and is refused here.
    if (!QDateTime::fromString(iso, Qt::ISODateWithMs).isValid()) {
        return std::nullopt;
    }
    return iso;
}

// JSON numbers are doubles, so wholeness is tested by a round trip through an integer: 3.0 stays
// 3, while 2.5 becomes 2 and fails.
bool isWholeNumber(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == double(qint64(value.toDouble()));
}

}  // namespace

// An empty text means the change is allowed. Without m_caller everyone counts as the owner; with
// it, both no value and false are refused.
QString FakeOwnerOffice::changeRefusal(const RecordedRequest &request) const
{
    const std::optional<bool> owner = m_caller ? m_caller(request) : std::optional(true);
    return owner && *owner ? QString() : u"Зөвхөн байгууллагын эзэмшигч өөрчилнө"_s;
}

QJsonObject FakeOwnerOffice::newGiftcard(const QJsonObject &group)
{
    // Six characters, never the same twice in one run.
    const int serial = m_nextId++;
    // The sum starts from 36^5, the smallest number with six digits in base 36, so codes need no
    // padding: serial 1 gives 60474095, written "10063Z". Different serials give different sums.
    const QString code = QString::number(qint64(serial) * 7919 + 60466176, 36).toUpper().right(6);
    return {{u"id"_s, newId()},
            {u"masterId"_s, group[u"masterId"_s]},
            {u"date"_s, group[u"date"_s]},
            {u"endDate"_s, group[u"endDate"_s]},
            {u"promoCode"_s, code},
            {u"qr"_s, QJsonValue::Null},
            {u"amount"_s, group[u"amount"_s]},
            {u"status"_s, 0}};
}

// Seeds a business with groups, replacing its earlier list, and fills in what the given objects
// leave out. Unlike a posted group, a seeded one is not validated.
void FakeOwnerOffice::setGiftcardGroups(const QString &masterId, const QJsonArray &groups)
{
    QJsonArray stored;
    for (const QJsonValue &value : groups) {
        QJsonObject group = value.toObject();
        // The id and masterId are settled first, because the branch links and cards below copy
        // them from the group.
        if (group[u"id"_s].toString().isEmpty()) {
            group.insert(u"id"_s, newId());
        }
        group.insert(u"masterId"_s, masterId);
        if (!group.contains(u"imageUrl"_s)) {
            group.insert(u"imageUrl"_s, QString());
        }
        QJsonArray links;
        for (const QJsonValue &link : group[u"branches"_s].toArray()) {
            QJsonObject linked = link.toObject();
            linked.insert(u"groupId"_s, group[u"id"_s]);
            links.append(linked);
        }
        group.insert(u"branches"_s, links);
        // The cards are taken out of the group and stored apart under its id, so lists of groups
        // do not carry them.
        const QJsonArray given = group.take(u"cards"_s).toArray();
        QJsonArray cards;
        for (const QJsonValue &cardValue : given) {
            QJsonObject card = newGiftcard(group);
            const QJsonObject seeded = cardValue.toObject();
            // Seeded fields overwrite the generated ones, so a test names only what matters to it,
            // such as a status, and the card keeps defaults for the rest.
            for (auto it = seeded.begin(); it != seeded.end(); ++it) {
                card.insert(it.key(), it.value());
            }
            cards.append(card);
        }
        // A given qty stands even if it differs from the number of cards.
        if (!group.contains(u"qty"_s)) {
            group.insert(u"qty"_s, cards.size());
        }
        m_giftcards.insert(group[u"id"_s].toString(), cards);
        stored.append(group);
    }
    m_giftcardGroups.insert(masterId, stored);
}

QJsonArray FakeOwnerOffice::giftcardGroups(const QString &masterId) const
{
    // An unknown business gives an empty array.
    return m_giftcardGroups.value(masterId);
}

QJsonArray FakeOwnerOffice::giftcards(const QString &groupId) const
{
    return m_giftcards.value(groupId);
}

// Checks a posted group and builds the record for it. The result is the refusal text, empty on
// success, and `stored` is written only on success. Nothing is added to the office here: the POST
// handler does that and makes the cards. The checks run in order, so the first failure decides the
// message.
QString FakeOwnerOffice::storeGiftcardGroup(const QJsonObject &sent, QJsonObject *stored)
{
    if (sent.contains(u"id"_s)) {
        return u"Шинэ бүлэг id-гүй ирнэ"_s;
    }
    const QString masterId = sent[u"masterId"_s].toString();
    if (!hasMaster(masterId)) {
        return u"Байгууллага олдсонгүй"_s;
    }
    const std::optional<QString> date = giftcardBodyDate(sent[u"date"_s]);
    const std::optional<QString> endDate = giftcardBodyDate(sent[u"endDate"_s]);
    if (!date || !endDate) {
        return u"Огноо буруу байна"_s;
    }
    const QJsonValue qty = sent[u"qty"_s];
    // Whole numbers from 1 to 10000 pass. A whole number too large for int makes toInt() return 0,
    // which the lower bound refuses.
    if (!isWholeNumber(qty) || qty.toInt() < 1 || qty.toInt() > 10000) {
        return u"Тоо ширхэг буруу байна"_s;
    }
    if (!sent[u"amount"_s].isDouble() || sent[u"amount"_s].toDouble() <= 0) {
        return u"Үнэ буруу байна"_s;
    }
    if (!sent[u"note"_s].isString()) {
        return u"Нэр алга"_s;
    }
    // Drawn before the branches are read, since each link carries the group's id.
    const QString id = newId();
    QJsonArray links;
    for (const QJsonValue &value : sent[u"branches"_s].toArray()) {
        const QJsonObject link = value.toObject();
        // A branch record that names another business is refused; one that names none is accepted.
        // With no branches sent, the loop does nothing and the group has no links.
        const QJsonObject branchRecord = branch(link[u"branchId"_s].toString());
        if (branchRecord.isEmpty()
            || (branchRecord.contains(u"masterId"_s) && branchRecord[u"masterId"_s].toString() != masterId)) {
            return u"Салбар олдсонгүй"_s;
        }
        // The branch name comes from the office's own record, not from the request.
        links.append(QJsonObject{{u"groupId"_s, id},
                                 {u"branchId"_s, link[u"branchId"_s]},
                                 {u"branchName"_s, branchRecord[u"name"_s]}});
    }
    *stored = QJsonObject{{u"id"_s, id},
                          {u"masterId"_s, masterId},
                          {u"date"_s, *date},
                          {u"endDate"_s, *endDate},
                          {u"amount"_s, sent[u"amount"_s]},
                          {u"qty"_s, qty.toInt()},
                          {u"imageUrl"_s, QString()},
                          {u"note"_s, sent[u"note"_s]},
                          {u"branches"_s, links}};
    return {};
}

// The handlers capture `this`, so this object must live as long as `office` can call them. Those
// that change data ask changeRefusal() first; the two GET handlers answer without it.
void FakeOwnerOffice::installGiftcards(FakeBackOffice &office)
{
    office.on("GET", u"giftcard/group"_s, [this](const RecordedRequest &request) {
        return FakeResponse::envelope(m_giftcardGroups.value(request.queryValue(u"masterId"_s)));
    });
    office.on("POST", u"giftcard/group"_s, [this](const RecordedRequest &request) {
        const QString refusal = changeRefusal(request);
        if (!refusal.isEmpty()) {
            return FakeResponse::error(refusal);
        }
        QJsonObject group;
        const QString invalid = storeGiftcardGroup(request.json().toObject(), &group);
        if (!invalid.isEmpty()) {
            return FakeResponse::error(invalid);
        }
        QJsonArray cards;
        // Makes one card per piece: a qty of 3 gives three cards with the group's dates and
        // amount, each with its own code.
        for (int i = 0; i < group[u"qty"_s].toInt(); ++i) {
            cards.append(newGiftcard(group));
        }
        // Cards and group are stored under the same id, which the item list and the deletion rely
        // on.
        m_giftcards.insert(group[u"id"_s].toString(), cards);
        m_giftcardGroups[group[u"masterId"_s].toString()].append(group);
        return FakeResponse::envelope(group);
    });
    office.on("DELETE", u"giftcard/group"_s, [this](const RecordedRequest &request) {
        const QString refusal = changeRefusal(request);
        if (!refusal.isEmpty()) {
            return FakeResponse::error(refusal);
        }
        const QString id = request.queryValue(u"id"_s);
        // The request names only the group, so the lists of all businesses are searched. The cards
        // go with the group, and returning at once ends the loop over the changed list.
        for (QJsonArray &groups : m_giftcardGroups) {
            const int at = indexOfId(groups, id);
            if (at >= 0) {
                groups.removeAt(at);
                m_giftcards.remove(id);
                return FakeResponse::envelope();
            }
        }
        return FakeResponse::error(u"Бүлэг олдсонгүй"_s);
    });
    office.on("GET", u"giftcard/group/item"_s, [this](const RecordedRequest &request) {
        const QString id = request.queryValue(u"id"_s);
        // Asking contains() first separates a group without cards, answered with an empty list,
        // from an unknown group, answered with an error.
        if (!m_giftcards.contains(id)) {
            return FakeResponse::error(u"Бүлэг олдсонгүй"_s);
        }
        return FakeResponse::envelope(m_giftcards.value(id));
    });
    // A list of {"id", "status"}: every card is changed, or none when one cannot be.
    office.on("PUT", u"giftcards"_s, [this](const RecordedRequest &request) {
        const QString refusal = changeRefusal(request);
        if (!refusal.isEmpty()) {
            return FakeResponse::error(refusal);
        }
        const QJsonValue body = request.json();
        if (!body.isArray() || body.toArray().isEmpty()) {
            return FakeResponse::error(u"Карт сонгоогүй байна"_s);
        }
        // The first pass only checks and notes where each card is; the second writes. The pointers
        // stay valid because no group is added to or removed from m_giftcards in between.
        QList<std::pair<QJsonArray *, int>> found;
        QList<int> statuses;
        for (const QJsonValue &value : body.toArray()) {
            const QJsonObject item = value.toObject();
            const QJsonValue status = item[u"status"_s];
            // Statuses from 0 to 4 are accepted. A bad one anywhere in the list returns before any
            // card has changed.
            if (!isWholeNumber(status) || status.toInt() < 0 || status.toInt() > 4) {
                return FakeResponse::error(u"Төлөв буруу байна"_s);
            }
            const QString id = item[u"id"_s].toString();
            std::optional<std::pair<QJsonArray *, int>> card;
            // Card ids are looked up across all groups, so one request may change cards of
            // several.
            for (QJsonArray &cards : m_giftcards) {
                const int at = indexOfId(cards, id);
                if (at >= 0) {
                    card = std::pair(&cards, at);
                    break;
                }
            }
            if (!card) {
                return FakeResponse::error(u"Карт олдсонгүй"_s);
            }
            found.append(*card);
            statuses.append(status.toInt());
        }
        for (qsizetype i = 0; i < found.size(); ++i) {
            auto [cards, at] = found.at(i);
            // QJsonArray hands out a copy of the object, so the changed card has to be put back.
            // If a card is listed twice, the later status stays.
            QJsonObject card = cards->at(at).toObject();
            card.insert(u"status"_s, statuses.at(i));
            cards->replace(at, card);
        }
        return FakeResponse::envelope();
    });
}

}  // namespace kelmtest
