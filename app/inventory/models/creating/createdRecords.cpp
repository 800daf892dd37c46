/*
 * Compares loosely typed JSON records and finds among them the ones a create made. The text and
 * number readers turn unusable values into "" or none, and the comparisons rest on them. The
 * finders use these over a list the caller has loaded, while readOfLinkedBusiness does the loading
 * itself, one business at a time, until one fits.
 */
#include "inventory/models/creating/createdRecords.h"

#include "inventory/models/iMaster.h"

#include <QSet>

#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;

namespace inventoryCreated {

std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        return value.toDouble();
    }
    // Null or a bool gives "" here, which fails to convert and so becomes none; "12.5" gives 12.5.
    bool ok = false;
    const double read = value.toString().toDouble(&ok);
    return ok ? std::optional(read) : std::nullopt;
}

QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

bool sameText(const QJsonValue &a, const QJsonValue &b)
{
    return textOf(a).trimmed().compare(textOf(b).trimmed(), Qt::CaseInsensitive) == 0;
}

bool sameNumber(const QJsonValue &a, const QJsonValue &b)
{
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    if (!x || !y) {
        // A missing number equals only another missing one, so null differs from 0.
        return !x && !y;
    }
    // The tolerance grows with the larger value but never falls below 1e-9: at 1000000 it is
    // 0.001, while 0.1 + 0.2 still equals 0.3.
    return std::abs(*x - *y) <= 1e-9 * std::max({1.0, std::abs(*x), std::abs(*y)});
}

std::optional<QJsonValue> everyOne(const QJsonValue &list, const QJsonArray &sent, const QString &field)
{
    const QJsonArray records = list.toArray();
    QJsonArray found;
    for (const QJsonValue &entry : sent) {
        const auto record = std::find_if(records.begin(), records.end(), [&](const QJsonValue &candidate) {
            // A blank text matches nothing; otherwise a sent entry without the field would pair
            // with a record that lacks it too.
            return !textOf(entry[field]).trimmed().isEmpty() && sameText(candidate[field], entry[field]);
        });
        if (record == records.end()) {
            return std::nullopt;
        }
        found.append(*record);
    }
    return sent.isEmpty() ? std::nullopt : std::optional<QJsonValue>(found);
}

std::optional<QJsonValue> newRecordLike(const MyResult &now, const MyResult &before,
                                        const std::function<bool(const QJsonObject &)> &like)
{
    QSet<QString> known;
    for (const QJsonValue &record : before.dataValue().toArray()) {
        // A record without an id adds "", which does no harm because the search below skips empty
        // ids.
        known.insert(textOf(record[u"oid"_s]));
    }
    for (const QJsonValue &record : now.dataValue().toArray()) {
        const QString oid = textOf(record[u"oid"_s]);
        if (!oid.isEmpty() && !known.contains(oid) && like(record.toObject())) {
            return record;
        }
    }
    return std::nullopt;
}

// Both functions are taken by value so that the coroutine holds its own copies while it waits; a
// caller may pass temporaries.
QCoro::Task<MyResult> readOfLinkedBusiness(std::function<QCoro::Task<MyResult>(QString masterId)> read,
                                           std::function<bool(const QJsonValue &records)> holds)
{
    const MyResult masters = co_await IMaster::getDependentMasters();
    if (!masters.status) {
        co_return masters;
    }
    for (const QJsonValue &master : masters.dataValue().toArray()) {
        const QString masterId = textOf(master[u"oid"_s]);
        if (masterId.isEmpty()) {
            continue;
        }
        const MyResult records = co_await read(masterId);
        // A failed read ends the search and is returned as it is, so that it can't pass for a
        // business without the link.
        if (!records.status || holds(records.dataValue())) {
            co_return records;
        }
    }
    co_return MyResult::success();
}

}  // namespace inventoryCreated
