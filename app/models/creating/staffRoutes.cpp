// An employee is known by the phone in the list it joins (a discount customer in the
// business's customers), a position by its name in its branch.

#include "models/creating/creatingTables.h"

#include "models/employee.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;
using creatingRoutes::inList;

namespace {

CreatedLookUp employeeCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    const QString branchId = sent.bodyText(u"branchId"_s);
    if (sent.body.toObject().value(u"hasCustomer"_s).toBool()) {
        return inList(u"customer/"_s + masterId, [masterId] { return Employee::requestCustomer(masterId); }, sent,
                      u"phone"_s);
    }
    return inList(branchId.isEmpty() ? masterId : branchId,
                  [masterId, branchId] { return Employee::request(branchId.isEmpty() ? masterId : QString(), branchId); },
                  sent, u"phone"_s);
}

CreatedLookUp positionCreated(const SentCreate &sent)
{
    const QString branchId = sent.bodyText(u"branchId"_s);
    return inList(branchId, [branchId] { return Position::request(branchId); }, sent);
}

}  // namespace

CreatingTable staffRoutes()
{
    return {.creating = {{.route = u"employee"_s, .lookUp = employeeCreated},
                         {.route = u"position"_s, .lookUp = positionCreated}},
            .repeatable = {}};
}
