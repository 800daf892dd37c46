/*
 * Keeps a create from making its record twice, by means of one set of marked kinds shared by the
 * whole process. While a kind is marked, its wrapped request looks for the record first, and sends
 * the create only when that look-up succeeds and finds nothing. An answer that leaves the outcome
 * open marks the kind; a look-up that manages to load the records takes the mark away.
 */
#include "components/createOnce.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

QSet<QString> &uncertainKinds()
{
    static QSet<QString> kinds;
    return kinds;
}

bool sameText(const QJsonValue &value, const QString &text)
{
    // Only JSON strings can match: " Bat " equals "BAT", but the number 5 does not equal the text
    // "5", nor does a missing field equal an empty text.
    return value.isString() && value.toString().trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0;
}

// The arguments are copies: the form may be gone before the answer comes.
QCoro::Task<MyResult> guardedCreate(QString kind, CreateRequest create, CreateLookUp lookUp)
{
    const MyResult found = co_await lookUpCreated(kind, lookUp);
    if (!found.status || found.hasData()) {
        co_return found;  // the look-up failed (nothing is sent), or the record is there
    }
    const MyResult result = co_await create();
    if (result.mayHaveLanded) {
        uncertainKinds().insert(kind);
        if (lookUp.reload) {
            lookUp.reload();
        }
    }
    co_return result;
}

}  // namespace

std::function<std::optional<QJsonValue>(const MyResult &records)>
recordWith(QList<std::pair<QString, QString>> fields, QString listKey)
{
    return [fields = std::move(fields), listKey = std::move(listKey)](const MyResult &records) -> std::optional<QJsonValue> {
        const QJsonValue list = listKey.isEmpty() ? records.data : records.data.toObject().value(listKey);
        for (const QJsonValue &record : list.toArray()) {
            const QJsonObject object = record.toObject();
            // all_of is true for an empty field list, so the first non-empty object would then
            // match. Empty objects, and records that are not objects, are refused beforehand.
            const bool same = !object.isEmpty() && std::all_of(fields.cbegin(), fields.cend(), [&object](const auto &field) {
                return sameText(object.value(field.first), field.second);
            });
            if (same) {
                return record;
            }
        }
        return std::nullopt;
    };
}

CreateRequest createOnce(QString kind, CreateRequest create, CreateLookUp lookUp)
{
    // Each run passes copies on, so the same request can be run again.
    return [kind = std::move(kind), create = std::move(create), lookUp = std::move(lookUp)] {
        return guardedCreate(kind, create, lookUp);
    };
}

bool createMayHaveLanded(const QString &kind)
{
    return uncertainKinds().contains(kind);
}

QCoro::Task<MyResult> lookUpCreated(QString kind, CreateLookUp lookUp)
{
    if (!createMayHaveLanded(kind)) {
        co_return MyResult::success();
    }
    const MyResult records = co_await lookUp.load();
    if (!records.status) {
        co_return records;
    }
    uncertainKinds().remove(kind);
    MyResult found = MyResult::success();
    if (const std::optional<QJsonValue> record = lookUp.find(records)) {
        found.data = *record;
    }
    co_return found;
}

void forgetUncertainCreates()
{
    uncertainKinds().clear();
}
