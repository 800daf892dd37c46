/*
 * Checks and applies item returns directly on sales held as JSON arrays. `answerItemReturn` turns
 * a request into entries, finds the sale, lets `returnRefusal` judge all entries together and only
 * then has `applyReturn` change a copy, which replaces the stored sale. Quantities already
 * returned are kept as negative numbers in "returnedQty", so what is left of a line is the sum of
 * "qty" and "returnedQty". `applyLineReturn` enters at the last step and skips the checks.
 */
#include "support/fakeSaleReturns.h"

#include <QJsonObject>
#include <QUuid>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// One line asked back. The quantity is positive here; `applyReturn` does the negating.
struct FakeReturnEntry {
    QString lineId;
    int qty = 0;
    QString note;
};

// Text, null and a missing value are not doubles and fail, as does 1.5; 2 and 2.0 both pass.
bool isWholeReturnQty(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == std::floor(value.toDouble());
}

// What is refused, or empty when the entries fit the sale.
QString returnRefusal(const QJsonObject &sale, const QList<FakeReturnEntry> &entries)
{
    const QJsonArray lines = sale[u"items"_s].toArray();
    QHash<QString, double> asked;
    for (const FakeReturnEntry &entry : entries) {
        // Entries for the same line are added up first. With 3 left, two entries of 2 each would
        // pass one by one, but together they ask for 4 and are refused.
        asked[entry.lineId] += entry.qty;
    }
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        bool found = false;
        for (const QJsonValue line : lines) {
            if (line[u"id"_s].toString() != it.key()) {
                continue;
            }
            found = true;
            // "returnedQty" is zero or negative: a line of 5 with -2 returned has 5 + -2 = 3 left.
            const double left = line[u"qty"_s].toDouble() + line[u"returnedQty"_s].toDouble();
            // Status 3 marks the lines that `applyReturn` adds, so a return cannot itself be
            // returned. The small tolerance keeps floating-point rounding in fractional quantities
            // from refusing a return of exactly what is left.
            if (line[u"orderStatus"_s].toInt() == 3 || it.value() > left + 1e-9) {
                return u"Буцаах тоо үлдэгдлээс их байна"_s;
            }
        }
        if (!found) {
            return u"Бараа олдсонгүй"_s;
        }
    }
    return {};
}

void applyReturn(QJsonObject &sale, const QList<FakeReturnEntry> &entries)
{
    QJsonArray lines = sale[u"items"_s].toArray();
    for (const FakeReturnEntry &entry : entries) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines.at(i).toObject();
            if (line[u"id"_s].toString() != entry.lineId) {
                continue;
            }
            // Returning 2 of a line sold as 5 takes its "returnedQty" from 0 to -2, while its
            // "qty" stays 5.
            line[u"returnedQty"_s] = line[u"returnedQty"_s].toDouble() - entry.qty;
            lines.replace(i, line);
            // The new line starts as a copy, so the product's other fields carry over; the fields
            // that differ are then overwritten. With a "discountedPrice" of 1000 and 2 returned,
            // "qty" is -2 and "priceTotal" is -2000.
            QJsonObject returned = line;
            returned[u"id"_s] = QUuid::createUuid().toString(QUuid::WithoutBraces);
            returned[u"qty"_s] = -double(entry.qty);
            returned[u"returnedQty"_s] = 0.0;
            returned[u"priceTotal"_s] = -line[u"discountedPrice"_s].toDouble() * entry.qty;
            returned[u"orderStatus"_s] = 3;  // returned
            lines.append(returned);
            // Stops at the first line with the id. An entry whose id matches no line is passed
            // over without a word, which matters to `applyLineReturn` callers, as nothing has
            // checked the id for them.
            break;
        }
    }
    sale[u"items"_s] = lines;
}

}  // namespace

void applyLineReturn(QJsonObject &sale, const QString &lineId, int qty)
{
    applyReturn(sale, {{lineId, qty, QString()}});
}

FakeResponse answerItemReturn(const QList<QJsonArray *> &stores, const RecordedRequest &request, bool bulk)
{
    const QJsonObject body = request.json().toObject();
    const QString saleId = body[u"saleId"_s].toString();
    QList<FakeReturnEntry> entries;
    // A single return carries its item fields in the body itself, next to "saleId", so the body is
    // treated as a list of one and both routes share the loop below.
    const QJsonArray items = bulk ? body[u"items"_s].toArray() : QJsonArray{body};
    for (const QJsonValue item : items) {
        // One bad item refuses the whole request before any sale is looked up, so a bulk return is
        // applied in full or not at all.
        if (!isWholeReturnQty(item[u"qty"_s]) || item[u"qty"_s].toInt() < 1 || !item[u"saleItemId"_s].isString()) {
            return FakeResponse::error(u"Буцаах тоо буруу байна"_s);
        }
        entries.append({item[u"saleItemId"_s].toString(), item[u"qty"_s].toInt(), item[u"note"_s].toString()});
    }
    if (saleId.isEmpty() || entries.isEmpty()) {
        return FakeResponse::error(u"Буцаах бараа алга"_s);
    }
    for (QJsonArray *sales : stores) {
        for (qsizetype at = 0; at < sales->size(); ++at) {
            QJsonObject sale = sales->at(at).toObject();
            if (sale[u"id"_s].toString() != saleId) {
                continue;
            }
            if (const QString refused = returnRefusal(sale, entries); !refused.isEmpty()) {
                return FakeResponse::error(refused);
            }
            applyReturn(sale, entries);
            // `sale` is a copy taken out of the array; the return takes effect only with this
            // write, and the refusal above leaves the store untouched.
            sales->replace(at, sale);
            return FakeResponse::envelope();
        }
    }
    return FakeResponse::error(u"Борлуулалт олдсонгүй"_s);
}

// The list of pointers is copied into the handlers, while the arrays behind them are read at each
// request, so sales added later can be returned too.
void installItemReturnRoutes(FakeBackOffice &office, QList<QJsonArray *> stores)
{
    office.on("POST", u"member/sale/item/return"_s,
              [stores](const RecordedRequest &request) { return answerItemReturn(stores, request, false); });
    office.on("POST", u"member/sale/item/return/bulk"_s,
              [stores](const RecordedRequest &request) { return answerItemReturn(stores, request, true); });
}

}  // namespace kelmtest
