#pragma once
// A create whose answer never came may still have made its record at the back office
// (MyResult::mayHaveLanded): the request path then says "it may have been saved" in the user's
// language, and sending it again would make the record twice (two customers with one phone, a
// second item return that pays back twice). A screen that creates records sends its create
// through createOnce:
//
// - a create that may have landed marks its kind and has the screen load again what it shows;
// - while its kind is marked, the next create of that kind first asks for the records afresh
//   and looks for the one it would make (same name, phone or code). When it is there nothing
//   is sent: the found record comes back as the create's answer, so the screen opens or lists it
//   as it does a record it made. When it is not there the create goes out.
//
//     const CreateLookUp lookUp{.load = [masterId] { return Discount::requestList(masterId); },
//                               .find = recordWith({{u"name"_s, discount.name}})};
//     const auto request = createOnce(u"discount/"_s + masterId, [discount] { return discount.requestCreate(); },
//                                     lookUp);
//     const MyResult result = co_await showLoadingWithRequest(request);
//
// A screen that offers its create in a dialog first (an item return) asks lookUpCreated before
// it offers it again.

#include "core/myResult.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

using CreateRequest = std::function<QCoro::Task<MyResult>()>;

struct CreateLookUp {
    // The records the create adds to, asked afresh.
    CreateRequest load = {};
    // The record among them that the create would make, as the back office sent it; none when
    // it is not there.
    std::function<std::optional<QJsonValue>(const MyResult &records)> find = {};
    // Loads again what the screen shows, once a create may have landed. Optional.
    std::function<void()> reload = {};
};

// What a form's create makes: its kind (below) and how to find its record.
struct CreateGuard {
    QString kind;
    CreateLookUp lookUp;
};

// A `find` over a list answer (its data, or the list under `listKey` of its data): the first
// record whose fields hold these texts, compared without regard to case and outer blanks.
std::function<std::optional<QJsonValue>(const MyResult &records)>
recordWith(QList<std::pair<QString, QString>> fields, QString listKey = {});

// The request that sends `create` once as above. `kind` names what it makes and where (the
// create's path and its business, say), so that a create of the same kind from another form
// looks first too.
CreateRequest createOnce(QString kind, CreateRequest create, CreateLookUp lookUp);

// Whether a create of `kind` may have landed and nobody has looked for its record since.
bool createMayHaveLanded(const QString &kind);
// The look-up alone, while `kind` is marked: success with the found record as data, success
// without data when it is not there (the mark goes), or the load's failure (the mark stays).
// Unmarked, success without data at once.
QCoro::Task<MyResult> lookUpCreated(QString kind, CreateLookUp lookUp);
// Forgets every mark, as a fresh process has none.
void forgetUncertainCreates();
