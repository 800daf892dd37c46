#include "inventoryWorld.h"

#include "core/config.h"
#include "inventory/inventoryLogin.h"

#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace kelmtest {

bool InventoryWorld::start(ScreenFixture &world)
{
    m_world = &world;
    m_certificate = world.office.certificate();
    reseed();
    return service != nullptr;
}

void InventoryWorld::reseed()
{
    InventoryLogin::clearTokens();
    service = std::make_unique<FakeInventoryService>();
    if (!service->start(m_certificate)) {
        service.reset();
        return;
    }
    masterId = service->addMaster(u"Demo"_s, QString::fromLatin1(code));
    branchId = service->addBranch(masterId, u"Төв"_s, u"B-1"_s);
    adminId = service->addEmployee(u"Bold"_s, QString::fromLatin1(phone), QString::fromLatin1(password));
    service->employ(masterId, adminId, PermissionType::admin);
    const QString base = service->baseUrl();
    m_world->configure([base](Config &config) { config.inventoryBase = base; });
}

bool InventoryWorld::signIn()
{
    const MyResult result = QCoro::waitFor(
        InventoryLogin::authenticate(QString::fromLatin1(phone), QString::fromLatin1(password)));
    service->server().forgetRequests();
    return result.status;
}

}  // namespace kelmtest
