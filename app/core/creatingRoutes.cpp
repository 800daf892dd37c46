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

// A create whose answer was lost and that nobody has settled: what it sent, how to find it, and
// the records as they were read just before it went (when its route reads them).
struct Mark {
    quint64 serial = 0;  // a mark is taken out by it: the list changes while reads are awaited
    QString route;
    QByteArray sent;
    CreatedLookUp lookUp;
    MyResult before;
    // Its read before was refused: nothing can tell whether it landed.
    bool unreadable = false;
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

void unmark(const QString &key, quint64 serial)
{
    QList<Mark> &marked = marks()[key];
    marked.removeIf([serial](const Mark &lost) { return lost.serial == serial; });
    if (marked.isEmpty()) {
        marks().remove(key);
    }
}

// What tells one create from another of its kind: its query and body.
QByteArray sentOf(const SentCreate &sent)
{
    const QByteArray body = sent.body.isObject() ? QJsonDocument(sent.body.toObject()).toJson(QJsonDocument::Compact)
        : sent.body.isArray()                    ? QJsonDocument(sent.body.toArray()).toJson(QJsonDocument::Compact)
                                                 : QByteArray();
    return sent.query.toString(QUrl::FullyEncoded).toUtf8() + ' ' + body;
}

// Marks of one service start alike.
QString apiPrefix(RequestApi api)
{
    return u"%1 "_s.arg(int(api));
}

QString markKey(RequestApi api, const QString &route, const QString &scope)
{
    return apiPrefix(api) + route + u'|' + scope;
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

// The row of a route's creates, whatever verb it is sent with.
const CreatingRoute *creatingRowOf(RequestApi api, const QString &route)
{
    const CreatingRoute *post = creatingRow(api, HttpRequestType::post, route);
    return post ? post : creatingRow(api, HttpRequestType::get, route);
}

bool isRepeatable(RequestApi api, HttpRequestType verb, const QString &route)
{
    const QList<RepeatableRoute> &rows = installed().repeatable;
    return std::any_of(rows.cbegin(), rows.cend(), [&](const RepeatableRoute &row) {
        return row.api == api && row.verb == verb && row.route == route;
    });
}

void mark(const QString &key, Mark lost)
{
    static quint64 serials = 0;
    lost.serial = ++serials;
    const QString route = lost.route;
    const QString scope = lost.lookUp.scope;
    marks()[key].append(std::move(lost));
    Q_EMIT uncertainCreates()->mayHaveLanded(route, scope);
}

MyResult notSentAgain()
{
    MyResult unsure = MyResult::error(Lang::get(u"may_have_been_saved"_s));
    unsure.mayHaveLanded = true;
    return unsure;
}

// The peer answered that the records cannot be read by this member, or are not there to read.
bool isRefused(const MyResult &read)
{
    constexpr int forbidden = 403;
    constexpr int notFound = 404;
    return read.failedStatus == forbidden || read.failedStatus == notFound;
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
        mark(key, {.route = route, .unreadable = true});
    }
    co_return result;
}

QString kindOf(const CreatingRoute &row)
{
    return row.kind.isEmpty() ? row.route : row.kind;
}

MyResult foundResult(const QJsonValue &record)
{
    MyResult found = MyResult::success();
    found.data = record;
    return found;
}

// The create's answer made of the record found.
QCoro::Task<MyResult> answerOf(const CreatedLookUp &lookUp, QJsonValue record)
{
    if (!lookUp.answer) {
        co_return foundResult(record);
    }
    co_return co_await lookUp.answer(std::move(record));
}

// What settling the marks of a kind in a scope told.
struct Settling {
    // The failure of the last read that could not be made (its mark stays).
    std::optional<MyResult> failed;
    // The records the settled creates made, and the marks they had (route and scope).
    QJsonArray found;
    QList<std::pair<QString, QString>> landed;

    // Whoever shows those records reads them again.
    void tell() const
    {
        for (const auto &[route, scope] : landed) {
            Q_EMIT uncertainCreates()->mayHaveLanded(route, scope);
        }
    }
};

// Settles one mark of `key` with a read of its own: found or not, it goes.
QCoro::Task<void> settleMark(QString key, Mark lost, Settling *settling)
{
    if (lost.unreadable) {
        settling->failed = notSentAgain();
        co_return;
    }
    const MyResult now = co_await lost.lookUp.load();
    if (!now.status) {
        settling->failed = now;
        co_return;
    }
    unmark(key, lost.serial);
    if (const std::optional<QJsonValue> record = lost.lookUp.find(now, lost.before)) {
        settling->found.append(*record);
        settling->landed.append({lost.route, lost.lookUp.scope});
    }
}

// Every mark of `key` but the create `sent`, settled as far as reads can.
QCoro::Task<Settling> settleOthers(QString key, QByteArray sent)
{
    Settling settling;
    const QList<Mark> marked = marks().value(key);
    for (const Mark &lost : marked) {
        if (lost.sent != sent) {
            co_await settleMark(key, lost, &settling);
        }
    }
    co_return settling;
}

// How a create goes out.
struct Create {
    QString key;
    QByteArray sent;
    QString route;
    CreatedLookUp lookUp;
    ResultRequest send;
    bool goesUnread = false;
};

// Sends the create, with `before` the records read just before it (when its route reads them;
// `unreadable` when that read was refused). Lost, it is settled at once.
QCoro::Task<MyResult> sendSettled(Create create, MyResult before, bool unreadable)
{
    const MyResult result = co_await create.send();
    if (!result.mayHaveLanded) {
        co_return result;
    }
    if (!unreadable) {
        const MyResult now = co_await create.lookUp.load();
        const std::optional<QJsonValue> record = now.status ? create.lookUp.find(now, before) : std::nullopt;
        if (record) {
            const MyResult answered = co_await answerOf(create.lookUp, *record);
            if (answered.status) {
                co_return answered;
            }
        }
    }
    mark(create.key,
         {.route = create.route, .sent = create.sent, .lookUp = create.lookUp, .before = before, .unreadable = unreadable});
    co_return result;
}

// The same create sent again while its own mark stands: looked for, then sent when not found.
QCoro::Task<MyResult> resend(Create create, Mark own)
{
    if (own.unreadable) {
        co_return notSentAgain();
    }
    const MyResult now = co_await create.lookUp.load();
    if (!now.status) {
        // Nothing can tell whether it landed: it is not sent blind.
        co_return isRefused(now) ? notSentAgain() : now;
    }
    const std::optional<QJsonValue> record = create.lookUp.find(now, own.before);
    if (!record) {
        unmark(create.key, own.serial);
        co_return co_await sendSettled(std::move(create), now, false);
    }
    const MyResult answered = co_await answerOf(create.lookUp, *record);
    if (answered.status) {
        unmark(create.key, own.serial);  // found: the mark stays only while it cannot be answered
    }
    co_return answered;
}

// The arguments are copies: the caller may be gone before the answer comes.
QCoro::Task<MyResult> sendCreate(Create create)
{
    const QList<Mark> marked = marks().value(create.key);
    const auto own = std::find_if(marked.cbegin(), marked.cend(), [&create](const Mark &lost) { return lost.sent == create.sent; });
    if (own != marked.cend()) {
        co_return co_await resend(std::move(create), *own);
    }
    // Another create of the kind: the lost ones are settled where a read can, and stop nothing.
    // Those that landed are told once this one has gone, so that a list read again holds both.
    const Settling settled = co_await settleOthers(create.key, create.sent);
    MyResult before;
    if (create.lookUp.readsBefore) {
        before = co_await create.lookUp.load();
    }
    if (create.lookUp.readsBefore && !before.status && !isRefused(before) && !create.goesUnread) {
        settled.tell();
        co_return before;  // what it adds to cannot be read: nothing is sent
    }
    const bool unreadable = create.lookUp.readsBefore && !before.status;
    const MyResult result = co_await sendSettled(std::move(create), before, unreadable);
    settled.tell();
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
    return sendCreate({.key = markKey(api, kindOf(*row), lookUp.scope),
                       .sent = sentOf(sent),
                       .route = sent.route,
                       .lookUp = std::move(lookUp),
                       .send = std::move(send),
                       .goesUnread = row->goesUnread});
}

bool mayHaveLanded(const QString &route, const QString &scope, RequestApi api)
{
    const CreatingRoute *row = creatingRowOf(api, route);
    return isMarked(markKey(api, row ? kindOf(*row) : route, scope));
}

QCoro::Task<MyResult> settle(RequestApi api, QString route, QString scope)
{
    const CreatingRoute *row = creatingRowOf(api, route);
    const QString key = markKey(api, row ? kindOf(*row) : route, scope);
    const Settling settling = co_await settleOthers(key, QByteArray());
    settling.tell();
    if (settling.failed) {
        co_return *settling.failed;
    }
    MyResult settled = MyResult::success();
    settled.data = settling.found;
    co_return settled;
}

void forgetUncertain(std::optional<RequestApi> api)
{
    if (!api) {
        marks().clear();
        return;
    }
    marks().removeIf([prefix = apiPrefix(*api)](const auto &marked) { return marked.key().startsWith(prefix); });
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
