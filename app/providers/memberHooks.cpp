/*
 * Binds the member store's and the sale's hooks to whichever holders are current when a hook runs.
 * The lambdas and coroutines capture nothing and look the holder up on each call. Reading the
 * current member without a data provider gives a default Member.
 */
#include "providers/memberHooks.h"

#include "inventory/inventoryProvider.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/paymentHub.h"

namespace {

QCoro::Task<void> memberSignedOut()
{
    // A signed-out device serves customers.
    if (DeviceHub *hub = DeviceHub::current()) {
        co_await hub->changeAppMode(AppMode::kiosk);
    }
    // Looked up only after the mode change has finished, since a holder fetched before the
    // co_await could be gone by now.
    if (DataProvider *provider = DataProvider::current()) {
        provider->clear();
    }
    // The next person signs in to the inventory service again.
    if (InventoryProvider *inventory = InventoryProvider::current()) {
        inventory->signOut();
    }
}

QCoro::Task<void> saleCleared(bool paymentCancelled)
{
    if (DataProvider *provider = DataProvider::current()) {
        if (paymentCancelled) {
            provider->setMemberSaleCancelled();
        } else {
            provider->initSale();
        }
    }
    // The provider's sale is dealt with before this wait, so the cart does not have to wait for
    // the connection to stop.
    if (PaymentHub *hub = PaymentHub::current()) {
        co_await hub->leaveAndStop();
    }
}

}  // namespace

void installMemberHooks()
{
    MemberHooks hooks;
    hooks.kept = [](const Member &member) {
        if (DataProvider *provider = DataProvider::current()) {
            provider->setMember(member);
        }
    };
    hooks.removed = [] {
        if (DataProvider *provider = DataProvider::current()) {
            provider->removeMember();
        }
    };
    hooks.signedOut = memberSignedOut;
    hooks.current = [] {
        const DataProvider *provider = DataProvider::current();
        return provider ? provider->member() : Member();
    };
    Member::setHooks(std::move(hooks));
    MemberSale::setClearHook(saleCleared);
}
