#pragma once
// Requests that create records. A create whose answer never came may still have made its record
// (MyResult::mayHaveLanded); sent again blind it makes it twice: a table's lines on the bill
// twice, a second sale for one order, a time log the back office pays twice. So the request path
// knows every route that creates, from one table that the records' layer installs at start
// (models/creatingRoutes.cpp, inventory/models/creatingRoutes.cpp), each with how to find the
// record it makes:
//
// - a create of a route that may have landed marks the route in its scope (the business, the
//   sale) and tells uncertainCreates(), so that screens showing those records read them again;
// - while marked, every create of that route in that scope first reads the records afresh and
//   looks for the one it would make. When it is there nothing is sent: the found record comes
//   back as the create's answer, and the screen goes on as after a create. When it is not there
//   the create goes out. A look-up that fails sends nothing and says why. The mark of a lost
//   create goes once that same create (its query and body) has been looked for: a create of
//   another record of the kind meanwhile leaves it.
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
};

struct CreatingRoute {
    RequestApi api = RequestApi::main;
    HttpRequestType verb = HttpRequestType::post;
    QString route;
    std::function<CreatedLookUp(const SentCreate &sent)> lookUp;
    // Routes that make one kind of record share their marks (a return of one line or of
    // several); empty: the route's own.
    QString kind = {};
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
    // A create of `route` went out in `scope` and its answer never came.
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

// Whether a create of `route`'s kind may have landed in `scope` and nobody has looked for it
// since.
bool mayHaveLanded(const QString &route, const QString &scope, RequestApi api = RequestApi::main);
// The look-up alone, for a create like `sent` of a creating route: while its kind is marked in
// the look-up's scope, success with the found record as data, success without data when it is
// not there, or the load's failure. Unmarked, success without data at once.
QCoro::Task<MyResult> lookUpCreated(RequestApi api, SentCreate sent);
// Forgets every mark, as a fresh process has none.
void forgetUncertain();

// A `find` over a list answer (its data, or the list under `listKey` of its data): the first
// record whose fields hold these texts, compared without regard to case and outer blanks.
std::function<std::optional<QJsonValue>(const MyResult &now, const MyResult &before)>
recordWith(QList<std::pair<QString, QString>> fields, QString listKey = {});
// The look-up of most creates: in the list that `load` reads, the record whose `field` holds
// the text the create's body sent in it (a name, a phone).
CreatedLookUp inList(QString scope, ResultRequest load, const SentCreate &sent, const QString &field = QStringLiteral("name"));
// The look-up of a create that nothing read can find (it names nothing to read its records
// by): sent as long as its answers come, and once one was lost never sent again in `scope`, as a
// change of a route without a look-up.
CreatedLookUp notLookedFor(QString scope);

}  // namespace creatingRoutes
