/*
 * Keeps stock documents and counts as JSON objects in two in-memory lists and serves them over
 * HTTP routes that read and change those same lists. A document enters through addInvoice, whether
 * a test calls it directly or the POST route does, so both get the same ids, codes and line
 * numbering. No running total is kept: balanceOf replays the documents on each call, and a new
 * document shows in the next balance. Counts are stored beside the documents and do not feed back
 * into the balance. Ids and codes of both kinds draw on one serial, so their numbers depend on the
 * order of calls.
 */
#include "support/fakeInventoryStock.h"

#include "core/json.h"

#include <QJsonValue>
#include <QMap>

#include <optional>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// Anything that is not a JSON string, including null and a missing key, gives a null QString,
// which compares equal to an empty one. The filters below rely on this to treat absent fields as
// empty text.
QString stockText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// Accepts a quantity or size sent either as a number or as numeric text, so 42 and "42" are equal.
// Null, missing or unreadable values count as 0.
double stockNumber(const QJsonValue &value)
{
    return value.isDouble() ? value.toDouble() : value.toString().toDouble();
}

// The key of a material variant: the material, its size and its colour.
QString variantKey(const QJsonObject &line)
{
    // A missing size leaves its part of the key empty instead of becoming 0, so goods without a
    // size stay apart from size 0. For example, material m1, size "42" and colour "Red" give
    // m1|42|red, while the same material with no size gives m1||red.
    const QJsonValue size = line.value(u"size"_s);
    return stockText(line.value(u"materialId"_s)) + u'|'
           + (size.isNull() || size.isUndefined() ? QString() : QString::number(stockNumber(size))) + u'|'
           + stockText(line.value(u"color"_s)).toLower();
}

// The day a query's date names, or none when it names none.
std::optional<QDate> queryDay(const RecordedRequest &request, const QString &key)
{
    // The day is taken in local time, as withinDays does for the record, so both sides of the
    // comparison use the same calendar. At UTC+8, 20:00 UTC on 3 May counts as 4 May.
    const std::optional<QDateTime> time = json::parseDateTime(request.queryValue(key));
    return time ? std::optional(time->toLocalTime().date()) : std::nullopt;
}

// Both ends are inclusive, and a bound that is missing from the query leaves that side open.
bool withinDays(const RecordedRequest &request, const QString &dateText)
{
    const std::optional<QDateTime> time = json::parseDateTime(dateText);
    if (!time) {
        // A record whose date cannot be read is left out even when the query sets no bounds.
        return false;
    }
    const QDate day = time->toLocalTime().date();
    const std::optional<QDate> from = queryDay(request, u"startDate"_s);
    const std::optional<QDate> to = queryDay(request, u"endDate"_s);
    return (!from || day >= *from) && (!to || day <= *to);
}

// No branch ("null" or empty) lists every branch of the business.
bool sameBranch(const RecordedRequest &request, const QJsonObject &record)
{
    const QString branch = request.queryValue(u"branchId"_s);
    return branch.isEmpty() || branch == u"null"_s || branch == stockText(record.value(u"branchId"_s));
}

// Qt writes a "Z" for UTC times but no offset for local ones; withinDays later parses this text
// back, so the format must stay readable to json::parseDateTime.
QString isoText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

}  // namespace

// The counter is shared by every prefix, so on a fresh store the first document takes inv-0001 and
// its code takes 0002, and the next document starts at inv-0003. Padding is to four digits, and
// longer numbers are kept whole.
QString FakeInventoryStock::nextCode(const QString &prefix)
{
    return prefix + u'-' + QString::number(++m_serial).rightJustified(4, u'0');
}

// The routes capture this object by pointer, so it must stay at the same address for as long as
// the server can call them.
void FakeInventoryStock::install(FakeBackOffice &server,
                                 std::function<QPair<QString, QString>(const RecordedRequest &)> memberOf)
{
    m_memberOf = std::move(memberOf);
    installRoutes(server);
}

// The lines are copied and stamped with their own ids and the document's id; repeated variants
// stay separate lines here and are summed only in balanceOf. A null note is stored as JSON null,
// while an empty one stays empty text.
QString FakeInventoryStock::addInvoice(const QString &masterId, const QString &branchId, InvoiceType type,
                                       const QJsonArray &lines, const QDateTime &date, const QString &note,
                                       const QString &memberName)
{
    const QString oid = nextCode(u"inv"_s);
    QJsonArray items;
    for (const QJsonValue &line : lines) {
        QJsonObject item = line.toObject();
        // The size before the append gives numbering from 1: inv-0001-1, inv-0001-2 and so on.
        item.insert(u"oid"_s, oid + u'-' + QString::number(items.size() + 1));
        item.insert(u"invoiceId"_s, oid);
        items.append(item);
    }
    const QString prefix = type == InvoiceType::purchase ? u"ОР"_s : type == InvoiceType::sale ? u"ЗА"_s : u"ХО"_s;
    m_invoices.append(QJsonObject{{u"oid"_s, oid},
                                  {u"masterId"_s, masterId},
                                  {u"branchId"_s, branchId},
                                  {u"code"_s, nextCode(prefix)},
                                  {u"type"_s, enumIndex(type)},
                                  {u"note"_s, note.isNull() ? QJsonValue() : QJsonValue(note)},
                                  {u"memberId"_s, QJsonValue()},
                                  {u"memberName"_s, memberName},
                                  {u"date"_s, isoText(date)},
                                  {u"created"_s, isoText(date)},
                                  {u"isSuccess"_s, true},
                                  {u"items"_s, items}});
    return oid;
}

QJsonArray FakeInventoryStock::balanceOf(const QString &branchId) const
{
    // QMap iterates in key order, so this list remembers the order in which variants were first
    // met. addCount matches its quantities to lines by that position.
    QList<QString> order;
    QMap<QString, QJsonObject> lines;
    for (const QJsonObject &invoice : m_invoices) {
        if (stockText(invoice.value(u"branchId"_s)) != branchId) {
            continue;
        }
        const int type = invoice.value(u"type"_s).toInt();
        // Every type other than a purchase takes stock out: buying 10, selling 3 and losing 2
        // leaves 5. Nothing stops the sum at zero, and a variant that reaches 0 keeps its line.
        const double sign = type == enumIndex(InvoiceType::purchase) ? 1.0 : -1.0;
        for (const QJsonValue &value : invoice.value(u"items"_s).toArray()) {
            const QJsonObject item = value.toObject();
            const QString key = variantKey(item);
            // The first line met for a variant supplies the name, measure and colour spelling;
            // later ones change just the balance.
            if (!lines.contains(key)) {
                order.append(key);
                lines.insert(key, QJsonObject{{u"oid"_s, QJsonValue()},
                                              {u"materialId"_s, item.value(u"materialId"_s)},
                                              {u"materialName"_s, item.value(u"materialName"_s)},
                                              {u"size"_s, item.value(u"size"_s)},
                                              {u"balance"_s, 0.0},
                                              {u"qty"_s, QJsonValue()},
                                              {u"color"_s, item.value(u"color"_s)},
                                              {u"measure"_s, item.value(u"measure"_s)}});
            }
            QJsonObject &line = lines[key];
            line.insert(u"balance"_s, line.value(u"balance"_s).toDouble() + sign * stockNumber(item.value(u"qty"_s)));
        }
    }
    QJsonArray balance;
    for (const QString &key : order) {
        balance.append(lines.value(key));
    }
    return balance;
}

QString FakeInventoryStock::addCount(const QString &masterId, const QString &branchId, const QList<double> &counted,
                                     const QDateTime &created, const QString &note, bool closed)
{
    QJsonArray items;
    // A snapshot: documents added later do not alter the stored count. With balances 5 and 2 and
    // counted {4}, the lines keep those balances and get quantities 4 and 0; surplus counted
    // values are ignored.
    const QJsonArray balance = balanceOf(branchId);
    for (qsizetype i = 0; i < balance.size(); ++i) {
        QJsonObject line = balance.at(i).toObject();
        line.insert(u"qty"_s, counted.value(i, 0.0));
        items.append(line);
    }
    const QString oid = nextCode(u"cnt"_s);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject line = items.at(i).toObject();
        line.insert(u"oid"_s, oid + u'-' + QString::number(i + 1));
        line.insert(u"inventoryId"_s, oid);
        // The line taken from the array is a copy, so it has to be written back for the ids to
        // stick.
        items[i] = line;
    }
    m_counts.append(QJsonObject{{u"oid"_s, oid},
                                {u"masterId"_s, masterId},
                                {u"branchId"_s, branchId},
                                {u"note"_s, note.isNull() ? QJsonValue() : QJsonValue(note)},
                                {u"code"_s, nextCode(u"ТО"_s)},
                                {u"isClosed"_s, closed},
                                {u"startDate"_s, isoText(created)},
                                {u"endDate"_s, closed ? QJsonValue(isoText(created)) : QJsonValue()},
                                {u"createdDate"_s, isoText(created)},
                                {u"items"_s, items}});
    return oid;
}

void FakeInventoryStock::installRoutes(FakeBackOffice &server)
{
    server.on("POST", u"invoice"_s, [this](const RecordedRequest &r) {
        const QJsonObject body = r.json().toObject();
        const QString branchId = r.queryValue(u"branchId"_s);
        // A missing or non-integer type becomes -1 and is refused below. The range check must stay
        // ahead of the enumFromIndex call, whose optional is dereferenced without a test.
        const int type = body.value(u"type"_s).toInt(-1);
        if (branchId.isEmpty() || branchId == u"null"_s || type < 1 || type > 3) {
            return FakeResponse::error(u"Баримт буруу байна"_s);
        }
        // With no memberOf installed, the document is stored with an empty person id and name.
        const QPair<QString, QString> member = m_memberOf ? m_memberOf(r) : QPair<QString, QString>();
        const QString oid = addInvoice(r.queryValue(u"masterId"_s), branchId, *enumFromIndex<InvoiceType>(type),
                                       body.value(u"items"_s).toArray(), QDateTime::currentDateTime(),
                                       stockText(body.value(u"note"_s)), member.second);
        // addInvoice has just appended this document, so the last entry is the one to complete;
        // nothing may be appended in between.
        m_invoices.last().insert(u"memberId"_s, member.first);
        if (body.value(u"note"_s).isNull()) {
            m_invoices.last().insert(u"note"_s, QJsonValue());
        }
        return FakeResponse::envelope(m_invoices.last());
    });
    server.on("GET", u"invoices"_s, [this](const RecordedRequest &r) {
        QJsonArray found;
        // A missing type reads as 0 and is still compared, so unlike the branch and the dates,
        // leaving it out does not widen the list.
        const int type = r.queryValue(u"type"_s).toInt();
        for (const QJsonObject &invoice : m_invoices) {
            if (stockText(invoice.value(u"masterId"_s)) == r.queryValue(u"masterId"_s) && sameBranch(r, invoice)
                && invoice.value(u"type"_s).toInt() == type && withinDays(r, stockText(invoice.value(u"date"_s)))) {
                found.append(invoice);
            }
        }
        return FakeResponse::envelope(found);
    });
    server.on("GET", u"Invoice/item/detail"_s, [this](const RecordedRequest &r) {
        QJsonArray found;
        // The colour is matched even when empty, so a query without one finds just the items that
        // have no colour, whereas an empty size accepts any size.
        const QString color = r.queryValue(u"color"_s).toLower();
        const QString size = r.queryValue(u"size"_s);
        for (const QJsonObject &invoice : m_invoices) {
            if (stockText(invoice.value(u"masterId"_s)) != r.queryValue(u"masterId"_s) || !sameBranch(r, invoice)
                || !withinDays(r, stockText(invoice.value(u"date"_s)))) {
                continue;
            }
            for (const QJsonValue &value : invoice.value(u"items"_s).toArray()) {
                const QJsonObject item = value.toObject();
                // qFuzzyCompare is relative and unsuited to values at zero, so both sides are
                // shifted by 1: 0 against 0 becomes 1 against 1.
                const bool sameSize = size.isEmpty() || qFuzzyCompare(stockNumber(item.value(u"size"_s)) + 1, size.toDouble() + 1);
                if (stockText(item.value(u"materialId"_s)) != r.queryValue(u"materialId"_s)
                    || stockText(item.value(u"color"_s)).toLower() != color || !sameSize) {
                    continue;
                }
                found.append(QJsonObject{{u"name"_s, item.value(u"materialName"_s)},
                                         {u"note"_s, invoice.value(u"note"_s)},
                                         {u"color"_s, item.value(u"color"_s)},
                                         {u"memberName"_s, invoice.value(u"memberName"_s)},
                                         {u"size"_s, item.value(u"size"_s)},
                                         {u"qty"_s, item.value(u"qty"_s)},
                                         {u"type"_s, invoice.value(u"type"_s)},
                                         {u"date"_s, invoice.value(u"date"_s)},
                                         {u"code"_s, invoice.value(u"code"_s)}});
            }
        }
        return FakeResponse::envelope(found);
    });
    server.on("GET", u"balance"_s, [this](const RecordedRequest &r) {
        // The branch is matched exactly in balanceOf, so "null" or an empty value does not add up
        // all branches as it does in the lists.
        const QString branchId = r.queryValue(u"branchId"_s);
        return FakeResponse::envelope(QJsonObject{{u"oid"_s, QJsonValue()},
                                                  {u"masterId"_s, r.queryValue(u"masterId"_s)},
                                                  {u"branchId"_s, branchId},
                                                  {u"note"_s, QJsonValue()},
                                                  {u"startDate"_s, isoText(QDateTime::currentDateTime())},
                                                  {u"items"_s, balanceOf(branchId)}});
    });
    server.on("POST", u"Inventory"_s, [this](const RecordedRequest &r) {
        QJsonObject body = r.json().toObject();
        const QString branchId = r.queryValue(u"branchId"_s);
        // An empty array of items is accepted; a missing one is refused.
        if (branchId.isEmpty() || branchId == u"null"_s || !body.value(u"items"_s).isArray()) {
            return FakeResponse::error(u"Тооллого буруу байна"_s);
        }
        const QString oid = nextCode(u"cnt"_s);
        QJsonArray items;
        for (const QJsonValue &value : body.value(u"items"_s).toArray()) {
            QJsonObject line = value.toObject();
            line.insert(u"oid"_s, oid + u'-' + QString::number(items.size() + 1));
            line.insert(u"inventoryId"_s, oid);
            items.append(line);
        }
        const QString now = isoText(QDateTime::currentDateTime());
        // These inserts overwrite any values the client sent under the same keys, while its other
        // fields, such as a note, are stored as they came.
        body.insert(u"oid"_s, oid);
        body.insert(u"masterId"_s, r.queryValue(u"masterId"_s));
        body.insert(u"branchId"_s, branchId);
        body.insert(u"code"_s, nextCode(u"ТО"_s));
        body.insert(u"isClosed"_s, false);
        body.insert(u"createdDate"_s, now);
        body.insert(u"items"_s, items);
        m_counts.append(body);
        return FakeResponse::envelope(body);
    });
    server.on("GET", u"Inventory/end"_s, [this](const RecordedRequest &r) {
        // Iterates by non-const reference so that the stored count itself is closed. Closing it
        // again succeeds and moves the end date to the present.
        for (QJsonObject &count : m_counts) {
            if (stockText(count.value(u"oid"_s)) == r.queryValue(u"inventoryId"_s)) {
                count.insert(u"isClosed"_s, true);
                count.insert(u"endDate"_s, isoText(QDateTime::currentDateTime()));
                return FakeResponse::envelope();
            }
        }
        return FakeResponse::error(u"Тооллого олдсонгүй"_s);
    });
    server.on("GET", u"Inventories"_s, [this](const RecordedRequest &r) {
        QJsonArray found;
        for (const QJsonObject &count : m_counts) {
            // Open and closed counts are both listed, and the day filter looks at the creation
            // date, not at when the count ended.
            if (stockText(count.value(u"masterId"_s)) == r.queryValue(u"masterId"_s) && sameBranch(r, count)
                && withinDays(r, stockText(count.value(u"createdDate"_s)))) {
                found.append(count);
            }
        }
        return FakeResponse::envelope(found);
    });
}

}  // namespace kelmtest
