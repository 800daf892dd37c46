#include "core/creatingRoutes.h"

#include "core/config.h"
#include "localize/lang.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

CreatingTable &installed()
{
    static CreatingTable table;
    return table;
}

// A create whose answer was lost: what it sent, and the records as they were read just before it
// went (when its route reads them). A mark goes once its own create has been looked for: a
// look-up for another record of the same kind leaves it.
struct Mark {
    QByteArray sent;
    MyResult before;
};

// By route kind and scope.
QHash<QString, QList<Mark>> &marks()
{
    static QHash<QString, QList<Mark>> marked;
    return marked;
}

bool isMarked(const QString &key)
{
    return !marks().value(key).isEmpty();
}

// What tells one create from another of its kind: its query and body.
QByteArray sentOf(const SentCreate &sent)
{
    const QByteArray body = sent.body.isObject() ? QJsonDocument(sent.body.toObject()).toJson(QJsonDocument::Compact)
        : sent.body.isArray()                    ? QJsonDocument(sent.body.toArray()).toJson(QJsonDocument::Compact)
                                                 : QByteArray();
    return sent.query.toString(QUrl::FullyEncoded).toUtf8() + ' ' + body;
}

QString markKey(RequestApi api, const QString &route, const QString &scope)
{
    return u"%1 %2|%3"_s.arg(int(api)).arg(route, scope);
}

bool sameText(const QJsonValue &value, const QString &text)
{
    return value.isString() && value.toString().trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0;
}

const CreatingRoute *creatingRow(RequestApi api, HttpRequestType verb, const QString &route)
{
    const QList<CreatingRoute> &rows = installed().creating;
    const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const CreatingRoute &candidate) {
        return candidate.api == api && candidate.verb == verb && candidate.route == route;
    });
    return row == rows.cend() ? nullptr : &*row;
}

bool isRepeatable(RequestApi api, HttpRequestType verb, const QString &route)
{
    const QList<RepeatableRoute> &rows = installed().repeatable;
    return std::any_of(rows.cbegin(), rows.cend(), [&](const RepeatableRoute &row) {
        return row.api == api && row.verb == verb && row.route == route;
    });
}

void mark(const QString &key, const Mark &lost, const QString &route, const QString &scope)
{
    marks()[key].append(lost);
    Q_EMIT uncertainCreates()->mayHaveLanded(route, scope);
}

MyResult notSentAgain()
{
    MyResult unsure = MyResult::error(Lang::get(u"may_have_been_saved"_s));
    unsure.mayHaveLanded = true;
    return unsure;
}

// A change of a route that nobody said how to look for: sent once, and never again once its
// answer was lost.
QCoro::Task<MyResult> sendUnlisted(QString key, QString route, ResultRequest send)
{
    if (isMarked(key)) {
        qWarning().noquote() << "Not sent again: a change of" << route
                             << "may have landed and its route has no look-up";
        co_return notSentAgain();
    }
    const MyResult result = co_await send();
    if (result.mayHaveLanded) {
        mark(key, {}, route, {});
    }
    co_return result;
}

QString kindOf(const CreatingRoute &row)
{
    return row.kind.isEmpty() ? row.route : row.kind;
}

// While `key` is marked: the records read afresh (`now`) and the record found among them, told
// from the records read before `sent` went when it is marked itself (else before the first
// lost create of its kind). Its own mark goes once read. An unmarked key reads nothing.
struct Looked {
    MyResult now = MyResult::success();
    std::optional<QJsonValue> record;
};

QCoro::Task<Looked> lookFor(QString key, QByteArray sent, CreatedLookUp lookUp)
{
    if (!isMarked(key)) {
        co_return Looked{};
    }
    const MyResult now = co_await lookUp.load();
    Looked looked{.now = now, .record = std::nullopt};
    QList<Mark> &marked = marks()[key];
    if (!now.status || marked.isEmpty()) {
        co_return looked;
    }
    const auto own = std::find_if(marked.begin(), marked.end(), [&sent](const Mark &lost) { return lost.sent == sent; });
    looked.record = lookUp.find(now, own == marked.end() ? marked.first().before : own->before);
    if (own != marked.end()) {
        marked.erase(own);
    }
    co_return looked;
}

MyResult foundResult(const QJsonValue &record)
{
    MyResult found = MyResult::success();
    found.data = record;
    return found;
}

// The arguments are copies: the caller may be gone before the answer comes.
QCoro::Task<MyResult> sendCreate(QString key, QByteArray sent, QString route, CreatedLookUp lookUp,
                                 ResultRequest send)
{
    const bool marked = isMarked(key);
    const Looked looked = co_await lookFor(key, sent, lookUp);
    if (!looked.now.status) {
        co_return looked.now;  // nothing is sent; the mark stays
    }
    if (looked.record) {
        co_return foundResult(*looked.record);
    }
    MyResult before = marked ? looked.now : MyResult();
    if (!marked && lookUp.readsBefore) {
        before = co_await lookUp.load();
        if (!before.status) {
            co_return before;  // what it adds to cannot be read: nothing is sent
        }
    }
    const MyResult result = co_await send();
    if (result.mayHaveLanded) {
        mark(key, {.sent = sent, .before = before}, route, lookUp.scope);
    }
    co_return result;
}

}  // namespace

QString SentCreate::queryValue(const QString &key) const
{
    QString value = query.queryItemValue(key, QUrl::PrettyDecoded);
    // Forms write a blank as "+".
    return QUrl::fromPercentEncoding(value.replace(u'+', u' ').toUtf8());
}

QString SentCreate::bodyText(const QString &key) const
{
    return body.toObject().value(key).toString();
}

UncertainCreates *uncertainCreates()
{
    static UncertainCreates notifier;
    return &notifier;
}

namespace creatingRoutes {

void install(const CreatingTable &rows)
{
    // Installed again (a second window), a row stays one row.
    for (const CreatingRoute &row : rows.creating) {
        if (!creatingRow(row.api, row.verb, row.route)) {
            installed().creating.append(row);
        }
    }
    for (const RepeatableRoute &row : rows.repeatable) {
        if (!isRepeatable(row.api, row.verb, row.route)) {
            installed().repeatable.append(row);
        }
    }
}

QList<CreatingRoute> table()
{
    return installed().creating;
}

QList<RepeatableRoute> repeatable()
{
    return installed().repeatable;
}

QString routeOf(RequestApi api, const QString &url)
{
    const Config &config = Config::current();
    const QString &base = api == RequestApi::main ? config.apiBase : config.inventoryBase;
    const QString path = url.startsWith(base) ? url.mid(base.size()) : QUrl(url).path().mid(1);
    return path.section(u'?', 0, 0);
}

QCoro::Task<MyResult> sendOnce(RequestApi api, HttpRequestType verb, bool change, QString url, OrderedJson body,
                               ResultRequest send)
{
    // A PUT of a whole record and a delete are the same when sent again; a read changes nothing.
    const bool creates = verb == HttpRequestType::post || (verb == HttpRequestType::get && change);
    if (!creates) {
        return send();
    }
    SentCreate sent{.route = routeOf(api, url), .query = QUrlQuery(QUrl(url)), .body = body.toJsonValue()};
    if (isRepeatable(api, verb, sent.route)) {
        return send();
    }
    const CreatingRoute *row = creatingRow(api, verb, sent.route);
    if (!row) {
        return sendUnlisted(markKey(api, sent.route, {}), sent.route, std::move(send));
    }
    CreatedLookUp lookUp = row->lookUp(sent);
    const QString key = markKey(api, kindOf(*row), lookUp.scope);
    return sendCreate(key, sentOf(sent), sent.route, std::move(lookUp), std::move(send));
}

bool mayHaveLanded(const QString &route, const QString &scope, RequestApi api)
{
    const CreatingRoute *row = creatingRow(api, HttpRequestType::post, route);
    return isMarked(markKey(api, row ? kindOf(*row) : route, scope));
}

QCoro::Task<MyResult> lookUpCreated(RequestApi api, SentCreate sent)
{
    const CreatingRoute *row = creatingRow(api, HttpRequestType::post, sent.route);
    if (!row) {
        co_return MyResult::success();
    }
    const CreatedLookUp lookUp = row->lookUp(sent);
    const Looked looked = co_await lookFor(markKey(api, kindOf(*row), lookUp.scope), sentOf(sent), lookUp);
    co_return looked.record ? foundResult(*looked.record) : looked.now;
}

void forgetUncertain()
{
    marks().clear();
}

std::function<std::optional<QJsonValue>(const MyResult &now, const MyResult &before)>
recordWith(QList<std::pair<QString, QString>> fields, QString listKey)
{
    return [fields = std::move(fields), listKey = std::move(listKey)](const MyResult &now,
                                                                      const MyResult &) -> std::optional<QJsonValue> {
        const QJsonValue data = now.dataValue();
        const QJsonValue list = listKey.isEmpty() ? data : data.toObject().value(listKey);
        for (const QJsonValue &record : list.toArray()) {
            const QJsonObject object = record.toObject();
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

CreatedLookUp inList(QString scope, ResultRequest load, const SentCreate &sent, const QString &field)
{
    return {.scope = std::move(scope), .load = std::move(load), .find = recordWith({{field, sent.bodyText(field)}})};
}

CreatedLookUp notLookedFor(QString scope)
{
    return {.scope = std::move(scope),
            .load = []() -> QCoro::Task<MyResult> { co_return notSentAgain(); },
            .find = [](const MyResult &, const MyResult &) -> std::optional<QJsonValue> { return std::nullopt; }};
}

}  // namespace creatingRoutes
