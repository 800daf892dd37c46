#pragma once
// Requests that create records. A create whose answer never came may still have made its record
// (MyResult::mayHaveLanded); sent again blind it makes it twice: a table's lines on the bill
// twice, a second sale for one order, a time log the back office pays twice. So the request path
// knows every route that creates, from one table that the records' layer installs at start
// (models/creatingRoutes.cpp, inventory/models/creatingRoutes.cpp), each with how to find the
// record it makes. A lost create is settled for itself only:
//
// - at once: right after its answer was lost the records are read and the record looked for.
//   Found, the create answers with it, as if its answer had come. Not found, or the read failed,
//   the create says it may have been saved, its route is marked in its scope (the business, the
//   sale) and uncertainCreates() tells the screens that show those records to read them again;
// - the same create sent again (its query and body) while marked is looked for first: found,
//   nothing is sent and the found record is its answer; not found, it goes; the read failing,
//   nothing is sent and the failure says why. Its mark goes once it was looked for;
// - any other create of its kind in its scope first settles the marks there that a read can
//   (found or not, each goes), then goes: a later round, another payment of the same amount or
//   another order is never taken for the lost one.
//
// A read refused (403, 404) stops no other change: a change whose read before it is refused goes
// as one that cannot be looked for, which once lost is not sent again. What the request path
// cannot settle: a back office that applies a create later than the time-out and the look-up
// after it gets it twice when it is sent again (it takes no request key), docs/screens.md.
//
// A POST (or a GET sent as a change) whose route is in neither the creating table nor the list of
// those that create nothing twice is never sent again once its answer was lost: the request path
// says it may have been saved instead. The table's tests hold every route of the program to one
// of the two.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/resultRequest.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>
#include <utility>

// The service a request goes to: the main API or the inventory service.
enum class RequestApi { main, inventory };

// A create as it goes out.
struct SentCreate {
    // Its path under the service's base, without the query: "member/sale/create".
    QString route;
    QUrlQuery query;
    // The JSON body; undefined when there is none.
    QJsonValue body;

    // A value of the query, decoded; empty when absent.
    QString queryValue(const QString &key) const;
    // A text of the body's object; empty when absent or not a text.
    QString bodyText(const QString &key) const;
};

// How to find the record a create made.
struct CreatedLookUp {
    // Where the record is made (a business, a branch, a sale): a create that may have landed
    // marks its route in this scope only.
    QString scope;
    // The records the create adds to, read afresh.
    ResultRequest load;
    // The record the create made among the records `now`, as the back office sent it; none when
    // it is not there. `before` is what `load` read just before the create went out, for a route
    // whose records cannot be told from earlier ones of the same content (a table's second round
    // of the same drinks); empty for the others.
    std::function<std::optional<QJsonValue>(const MyResult &now, const MyResult &before)> find;
    bool readsBefore = false;
    // The create's answer made of the record found, where the list holds less of it than the
    // create's own answer would (a sale with its totals and payment methods); none: the record.
    std::function<QCoro::Task<MyResult>(QJsonValue found)> answer = {};
};

struct CreatingRoute {
    RequestApi api = RequestApi::main;
    HttpRequestType verb = HttpRequestType::post;
    QString route;
    std::function<CreatedLookUp(const SentCreate &sent)> lookUp;
    // Routes that make one kind of record share their marks (a return of one line or of
    // several); empty: the route's own.
    QString kind = {};
    // A record that must not wait on a read: when the read before it fails, it goes as a change
    // that cannot be looked for (a charged card's record).
    bool goesUnread = false;
};

// A POST, or a GET sent as a change, that makes nothing twice when sent again (a sign-in, a
// status set, an invoice nobody saw).
struct RepeatableRoute {
    RequestApi api = RequestApi::main;
    HttpRequestType verb = HttpRequestType::post;
    QString route;
};

// Rows of the table, as one layer of the program installs them.
struct CreatingTable {
    QList<CreatingRoute> creating;
    QList<RepeatableRoute> repeatable;
};

// Tells who shows records that a create may have made.
class UncertainCreates : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // A create of `route` went out in `scope` and its answer never came; told again when
    // another create of its kind found that it landed.
    void mayHaveLanded(const QString &route, const QString &scope);
};
UncertainCreates *uncertainCreates();

namespace creatingRoutes {

// Adds rows to the table (each layer that sends requests installs its own).
void install(const CreatingTable &rows);
QList<CreatingRoute> table();
QList<RepeatableRoute> repeatable();

// The route of `url` under the base of `api` ("member/sale/create").
QString routeOf(RequestApi api, const QString &url);

// Sends a change through `send` as above; a read (a GET that is not a change) goes straight.
QCoro::Task<MyResult> sendOnce(RequestApi api, HttpRequestType verb, bool change, QString url, OrderedJson body,
                               ResultRequest send);

// Whether a create of `route`'s kind may have landed in `scope` and is not settled yet.
bool mayHaveLanded(const QString &route, const QString &scope, RequestApi api = RequestApi::main);
// Settles every lost create of `route`'s kind in `scope`, each looked for with its own read
// (found or not, its mark goes): success whose data lists the records found (empty when none
// landed), or the failure of a read that could not be made, whose mark stays.
QCoro::Task<MyResult> settle(RequestApi api, QString route, QString scope);
// Forgets the marks of `api` (of both when none is given), as a fresh process has none: at a
// sign-out, when the next person's creates are theirs.
void forgetUncertain(std::optional<RequestApi> api = std::nullopt);

// A `find` over a list answer (its data, or the list under `listKey` of its data): the first
// record whose fields hold these texts, compared without regard to case and outer blanks.
std::function<std::optional<QJsonValue>(const MyResult &now, const MyResult &before)>
recordWith(QList<std::pair<QString, QString>> fields, QString listKey = {});
// The look-up of most creates: in the list that `load` reads, the record whose `field` holds
// the text the create's body sent in it (a name, a phone).
CreatedLookUp inList(QString scope, ResultRequest load, const SentCreate &sent, const QString &field = QStringLiteral("name"));
// The look-up of a create that nothing read can find (it names nothing to read its records
// by): sent as long as its answers come; once one was lost, that same create is never sent again
// in `scope`, while other creates of its kind go.
CreatedLookUp notLookedFor(QString scope);

}  // namespace creatingRoutes
