/*
 * Puts a seeded fake inventory service behind the program and drives it as a user would. start()
 * stores the screen world and the certificate that reseed() needs, so it comes first; reseed() may
 * then be repeated, and signIn() logs in with the seeded phone and password.
 */
#include "inventoryWorld.h"

#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "inventory/inventoryLogin.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "widgets/inventory/widgets/inventoryRows.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelmtest {

DefaultTileGrouped *openCard(InventoryCardsView *view, const QString &id)
{
    DefaultTileGrouped *card = view->card(id);
    if (!card || !card->caption() || !tap(card->caption()->parentWidget())) {
        return nullptr;
    }
    // The card is looked up by id again on each check, as the one tapped may have been replaced
    // meanwhile.
    const bool open = QTest::qWaitFor(
        [&] {
            const int row = view->cardsModel()->rowOf(id);
            return row >= 0 && !view->cardsModel()->record(row).collapsed && view->card(id)->isExpanded();
        },
        peerTimeout);
    return open ? view->card(id) : nullptr;
}

bool InventoryWorld::start(ScreenFixture &world)
{
    m_world = &world;
    m_certificate = world.office.certificate();
    reseed();
    // reseed() reports nothing itself; a null service is its sign of failure.
    return service != nullptr;
}

void InventoryWorld::reseed()
{
    InventoryLogin::clearTokens();
    // Destroys the former service, so pointers into it end here and the base URL must be
    // configured anew.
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
    // Drops the login's own requests, so a test counts from zero.
    service->server().forgetRequests();
    return result.status;
}

}  // namespace kelmtest
