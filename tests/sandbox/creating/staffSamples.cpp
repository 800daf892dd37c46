// Staff records as the manager's sheets make them in the demo branch.

#include "sandbox/creatingSample.h"

#include "models/employee.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;
using sandboxtest::addCreatingSample;

namespace {

const bool employee = addCreatingSample({.route = u"employee"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    Employee made;
    made.branchId = sandbox.world().business.dineIn[u"id"_s].toString();
    made.firstName = u"Сараа"_s;
    made.lastName = u"Бат"_s;
    made.phone = u"99445566"_s;
    return [made] { return Employee::requestPost(made); };
}});

const bool position = addCreatingSample({.route = u"position"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    Position made;
    made.branchId = sandbox.world().business.dineIn[u"id"_s].toString();
    made.name = u"Бармен"_s;
    made.rate = 1.2;
    return [made] { return Position::requestPost(made); };
}});

}  // namespace
