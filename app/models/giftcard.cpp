/*
 * Turns server answers into gift card groups and cards, and builds and sends the requests that
 * list, create and delete groups, list and update cards, and pay a sale with one. The reading
 * functions take a json::Reader through the fields in turn without stopping after each; a failure
 * stays in the reader until finish hands back the Parsed result. Some fields are read only as a
 * check of the answer and then dropped. Reading cards also shares two remembered date texts per
 * thread, since the cards of a group repeat them.
 */
#include "models/giftcard.h"

#include "core/json.h"
#include "core/theme.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

namespace {

// "2024-05-01 09:30:00.000", local time; a time in UTC ends in "Z". QDateTime keeps no
// microseconds, so the three further digits never appear.
QString bodyDateTime(const QDateTime &time)
{
    const QString text = time.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
    return time.timeSpec() == Qt::UTC ? text + u'Z' : text;
}

// Checks that `key` holds a date-time without keeping it. The cards of one group all carry the
// group's two dates, so a text already read well is not parsed again (2,000 cards are 4,000
// dates, most of the time spent reading a group's cards).
void requireDateTimeText(json::Reader &r, const char *key, QString &lastGood)
{
    // After a failed read the text means nothing, so the check stops there and the first failure
    // stands.
    const QString text = r.required<QString>(key);
    if (!r.ok() || text == lastGood) {
        return;
    }
    // The message quotes at most 40 characters of the text, which keeps it short when the server
    // sends something long.
    if (!json::parseDateTime(text)) {
        r.fail(key, QStringLiteral("expected an ISO-8601 date-time, found \"%1\"").arg(text.left(40)));
        return;
    }
    // Remembered only after a good parse, so a malformed date is refused again on the next card
    // that carries it.
    lastGood = text;
}

}  // namespace

Parsed<GiftCardGroupBranch> GiftCardGroupBranch::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    GiftCardGroupBranch link;
    link.groupId = r.required<QString>("groupId");
    link.branchId = r.required<QString>("branchId");
    link.branchName = r.required<QString>("branchName");
    return r.finish(std::move(link));
}

OrderedJson GiftCardGroupBranch::toMap() const
{
    return OrderedJson::object({{u"groupId"_s, groupId}, {u"branchId"_s, branchId}});
}

Parsed<GiftCardGroup> GiftCardGroup::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    GiftCardGroup group;
    group.id = r.required<QString>("id");
    group.masterId = r.required<QString>("masterId");
    group.date = r.required<QDateTime>("date");
    group.endDate = r.required<QDateTime>("endDate");
    group.amount = r.required<double>("amount");
    group.qty = r.required<int>("qty");
    // Must be in the answer, but the group does not keep it.
    r.required<QString>("imageUrl");
    group.note = r.defaulted<QString>("note", QString());
    // A missing list reads as empty, which means the group is valid in every branch.
    group.branches = r.defaulted<QList<GiftCardGroupBranch>>("branches", {});
    return r.finish(std::move(group));
}

OrderedJson GiftCardGroup::toMap() const
{
    return OrderedJson::object({{u"masterId"_s, masterId},
                                {u"date"_s, bodyDateTime(date)},
                                {u"endDate"_s, bodyDateTime(endDate)},
                                {u"qty"_s, qty},
                                {u"amount"_s, amount},
                                {u"note"_s, note},
                                {u"branches"_s, toMapbranches()}});
}

OrderedJson GiftCardGroup::toMapbranches() const
{
    // A group valid everywhere sends an empty array here; "branches" itself is still in the body.
    return OrderedJson::arrayOf(branches,
                                [](const GiftCardGroupBranch &branch) { return branch.toMap(); });
}

QCoro::Task<MyResult> GiftCardGroup::request(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"giftcard/group"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

QCoro::Task<MyResult> GiftCardGroup::requestCreate(const GiftCardGroup &group)
{
    return Utils::request(utils::myUrl(u"giftcard/group"_s), HttpRequestType::post, group.toMap());
}

QCoro::Task<MyResult> GiftCardGroup::requestDelete(const QString &groupId)
{
    // The group to delete is named in the query, and the request has no body.
    return Utils::request(
        utils::myUrl(u"giftcard/group"_s, apiRequest::query({{u"id"_s, groupId}})),
        HttpRequestType::delete_);
}

namespace {

// Over Qt's values or the nodes of a big answer.
template <typename Source>
Parsed<Giftcard> readGiftcard(const Source &json)
{
    // The reader's type depends on Source, so each call of its member templates below needs the
    // word "template" to compile.
    json::Reader r(json);
    Giftcard card;
    card.id = r.template required<QString>("id");
    r.template required<QString>("masterId");
    // Kept between calls, so a card can be compared with the one read before it; one copy per
    // thread needs no lock. The two dates need a variable each: with a single one, "date" and
    // "endDate" would overwrite each other and every card would be parsed in full. With two, 2,000
    // cards with the same dates cost two parses instead of 4,000.
    thread_local QString lastDate;
    thread_local QString lastEndDate;
    requireDateTimeText(r, "date", lastDate);
    requireDateTimeText(r, "endDate", lastEndDate);
    card.promoCode = r.template required<QString>("promoCode");
    r.template nullable<QString>("qr");
    card.amount = r.template required<double>("amount");
    // Any whole number is accepted, so a status added on the server does not make the list
    // unreadable; statusColor gives it the default colour.
    card.status = r.template required<int>("status");
    return r.finish(std::move(card));
}

}  // namespace

Parsed<Giftcard> Giftcard::fromJson(const QJsonObject &json)
{
    return readGiftcard(json);
}

Parsed<Giftcard> Giftcard::fromNode(const json::Node &json)
{
    // Shares its reader with fromJson, so a card is held to the same rules in a big answer as in a
    // small one.
    return readGiftcard(json);
}

OrderedJson Giftcard::toMapItems(const QList<Giftcard> &cards, int status)
{
    // The status comes from the argument, and the one each card holds is ignored: cards "a" and
    // "b" with status 1 give [{"id":"a","status":1},{"id":"b","status":1}].
    return OrderedJson::arrayOf(cards, [status](const Giftcard &card) {
        return OrderedJson::object({{u"id"_s, card.id}, {u"status"_s, status}});
    });
}

QColor Giftcard::statusColor() const
{
    switch (status) {
    case 1:
        return QColor::fromRgba(0xFF9C27B0);  // locked
    case 2:
        return QColor::fromRgba(0xFF4CAF50);  // used
    case 3:
        return Theme::colors().outline;  // invalid
    case 4:
        // The first byte is the opacity, which fromRgba keeps: 0xDE is 222 of 255, so this colour
        // is slightly transparent, unlike the other fixed ones.
        return QColor::fromRgba(0xDED10606);  // cancelled
    default:
        return QColor::fromRgba(0xFFF4841A);  // active, and any status this program does not know
    }
}

QCoro::Task<MyResult> Giftcard::request(const QString &groupId)
{
    // A group may hold thousands of cards.
    return Utils::requestBig(
        utils::myUrl(u"giftcard/group/item"_s, apiRequest::query({{u"id"_s, groupId}})));
}

QCoro::Task<MyResult> Giftcard::requestUpdate(const QList<Giftcard> &cards, int status)
{
    // The cards passed in keep their old status whatever the answer, so a caller that goes on
    // showing them has to update them or load them again.
    return Utils::request(utils::myUrl(u"giftcards"_s), HttpRequestType::put,
                          toMapItems(cards, status));
}

QCoro::Task<MyResult> Giftcard::requestUse(const QString &promoCode, const QString &saleId)
{
    // The back office expects "qr" present and empty when the code was typed.
    return Utils::requestChange(utils::myUrl(
        u"member/sale/giftcard/use"_s,
        apiRequest::query(
            {{u"promoCode"_s, promoCode}, {u"memberSaleId"_s, saleId}, {u"qr"_s, {}}})));
}

Parsed<QList<GiftCardGroup>> dataToGiftcardGroup(const MyResult &result)
{
    return result.dataToList<GiftCardGroup>();
}

Parsed<QList<Giftcard>> dataToGiftCards(const MyResult &result)
{
    return result.dataToList<Giftcard>();
}
