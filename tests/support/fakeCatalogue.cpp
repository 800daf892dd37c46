#include "support/fakeCatalogue.h"

#include "support/fakeBackOffice.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

QString queryValue(const QByteArray &query, const QString &key)
{
    return QUrlQuery(QString::fromUtf8(query)).queryItemValue(key, QUrl::FullyDecoded);
}

QString kindName(FakeCatalogue::Kind kind)
{
    switch (kind) {
    case FakeCatalogue::Kind::group: return u"group"_s;
    case FakeCatalogue::Kind::category: return u"category"_s;
    case FakeCatalogue::Kind::type: return u"type"_s;
    }
    return {};
}

}  // namespace

QList<FakeCatalogue::Stored> &FakeCatalogue::table(Kind kind)
{
    return kind == Kind::group ? m_groups : kind == Kind::category ? m_categories : m_types;
}

const QList<FakeCatalogue::Stored> &FakeCatalogue::table(Kind kind) const
{
    return kind == Kind::group ? m_groups : kind == Kind::category ? m_categories : m_types;
}

QJsonArray FakeCatalogue::records(Kind kind, const QString &masterId) const
{
    QJsonArray kept;
    for (const Stored &stored : table(kind)) {
        if (stored.masterId == masterId) {
            kept.append(stored.record);
        }
    }
    return kept;
}

void FakeCatalogue::setRecords(Kind kind, const QString &masterId, const QJsonArray &records)
{
    QList<Stored> &rows = table(kind);
    rows.removeIf([&](const Stored &stored) { return stored.masterId == masterId; });
    for (const QJsonValue record : records) {
        rows.append({masterId, record.toObject()});
    }
}

void FakeCatalogue::install(FakeBackOffice &office)
{
    installKind(office, Kind::group, u"product/groups"_s, u"product/group"_s);
    installKind(office, Kind::category, u"product/categories"_s, u"product/category"_s);
    installKind(office, Kind::type, u"product/types"_s, u"product/type"_s);
}

void FakeCatalogue::installKind(FakeBackOffice &office, Kind kind, const QString &listPath,
                                const QString &recordPath)
{
    office.on("GET", listPath, [this, kind](const RecordedRequest &request) {
        const QString masterId = queryValue(request.query, u"masterId"_s);
        QJsonArray kept = records(kind, masterId);
        if (kind == Kind::category) {
            const QString groupId = queryValue(request.query, u"groupId"_s);
            QJsonArray ofGroup;
            for (const QJsonValue record : std::as_const(kept)) {
                if (record[u"groupId"_s].toString() == groupId) {
                    ofGroup.append(record);
                }
            }
            kept = ofGroup;
        }
        return FakeResponse::envelope(kept);
    });
    office.on("POST", recordPath, [this, kind](const RecordedRequest &request) {
        const QJsonValue body = request.json();
        if (!body.isObject()) {
            return FakeResponse::error(u"Буруу хүсэлт"_s);
        }
        QJsonObject record = body.toObject();
        record.insert(u"id"_s, u"%1-%2"_s.arg(kindName(kind)).arg(m_nextId++));
        if (kind == Kind::group && !record.contains(u"svgUrl"_s)) {
            // The back office answers a new group with the address of its icon (none: empty).
            const QString icon = record.value(u"svgName"_s).toString();
            record.insert(u"svgUrl"_s, icon.isEmpty() ? QString() : u"images/icons/"_s + icon + u".svg"_s);
        }
        table(kind).append({queryValue(request.query, u"masterId"_s), record});
        return FakeResponse::envelope(record);
    });
    office.on("PUT", recordPath, [this, kind](const RecordedRequest &request) {
        const QJsonObject record = request.json().toObject();
        for (Stored &stored : table(kind)) {
            if (stored.record.value(u"id"_s) == record.value(u"id"_s)) {
                // What the body leaves out (a group's icon address) stays as stored.
                for (auto field = record.begin(); field != record.end(); ++field) {
                    stored.record.insert(field.key(), field.value());
                }
                return FakeResponse::envelope(stored.record);
            }
        }
        return FakeResponse::error(u"Олдсонгүй"_s);
    });
    office.on("DELETE", recordPath, [this, kind](const RecordedRequest &request) {
        const QString id = queryValue(request.query, u"id"_s);
        const qsizetype removed = table(kind).removeIf(
            [&](const Stored &stored) { return stored.record.value(u"id"_s).toString() == id; });
        return removed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Олдсонгүй"_s);
    });
}

}  // namespace kelmtest
