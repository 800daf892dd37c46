// A return is known by the lines it names having more returned than they had just before it went.

#include "models/creating/creatingTables.h"

#include "models/memberSale.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The lines a return names: one, or each entry of a return of several.
QSet<QString> returnedLines(const SentCreate &sent)
{
    const QJsonObject body = sent.body.toObject();
    QSet<QString> ids;
    if (body.contains(u"saleItemId"_s)) {
        ids.insert(body.value(u"saleItemId"_s).toString());
    }
    for (const QJsonValue &entry : body.value(u"items"_s).toArray()) {
        ids.insert(entry.toObject().value(u"saleItemId"_s).toString());
    }
    return ids;
}

// The sale as it is now, when a line it names (any line when it names none) has more taken back
// than before.
std::optional<QJsonValue> moreReturned(const QSet<QString> &lines, const MyResult &now, const MyResult &before)
{
    const Parsed<std::optional<MemberSale>> sale = dataToMemberSale(now);
    const Parsed<std::optional<MemberSale>> earlier = dataToMemberSale(before);
    if (!sale || !*sale || !earlier || !*earlier) {
        return std::nullopt;
    }
    const QList<MemberSaleItem> &old = (*earlier)->items;
    for (const MemberSaleItem &line : (*sale)->items) {
        if (!lines.isEmpty() && !lines.contains(line.id)) {
            continue;
        }
        const auto was = std::find_if(old.cbegin(), old.cend(), [&line](const MemberSaleItem &item) { return item.id == line.id; });
        if (was == old.cend() || was->returnedQty != line.returnedQty) {
            return now.dataValue();
        }
    }
    return std::nullopt;
}

CreatedLookUp returnCreated(const SentCreate &sent)
{
    const QString saleId = sent.bodyText(u"saleId"_s);
    return {.scope = saleId,
            .load = [saleId] { return MemberSale::requestGet(saleId); },
            .find = [lines = returnedLines(sent)](const MyResult &now, const MyResult &before) {
                return moreReturned(lines, now, before);
            },
            .readsBefore = true};
}

}  // namespace

CreatingTable saleRoutes()
{
    const QString returns = u"member/sale/item/return"_s;
    return {.creating = {{.route = returns, .lookUp = returnCreated},
                         {.route = u"member/sale/item/return/bulk"_s, .lookUp = returnCreated, .kind = returns}},
            // Set a state, not add a record (a kitchen status, a table number, a cancelled
            // sale); a wallet invoice whose answer was lost was never shown, so nobody can pay it;
            // a call to the waiters only rings again.
            .repeatable = {{.route = u"chef/menu/update/status"_s},
                           {.route = u"chef/item/update/status"_s},
                           {.verb = HttpRequestType::get, .route = u"call/waiters"_s},
                           {.route = u"member/sale/tableChange"_s},
                           {.verb = HttpRequestType::get, .route = u"member/sale/update/tableNo"_s},
                           {.verb = HttpRequestType::get, .route = u"member/sale/cancel"_s},
                           {.verb = HttpRequestType::get, .route = u"member/sale/ebarimt/take/again"_s},
                           {.route = u"toki/invoice"_s},
                           {.route = u"hipay/invoice"_s},
                           {.verb = HttpRequestType::get, .route = u"qpay/invoice/create/membersale"_s},
                           {.verb = HttpRequestType::get, .route = u"socialpay/invoice/create/membersale"_s},
                           {.verb = HttpRequestType::get, .route = u"digipay/invoice/create/membersale"_s}}};
}
