/*
 * Takes the window's holders as guarded pointers and answers with an empty value for one that is
 * null or destroyed.
 */
#include "widgets/menu/payment/paymentHolders.h"

#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/paymentHub.h"

PaymentHolders PaymentHolders::current()
{
    return {DataProvider::current(), PaymentHub::current(), DeviceHub::current()};
}

PaymentHolders PaymentHolders::required()
{
    return {&DataProvider::required(), PaymentHub::current(), DeviceHub::current()};
}

std::shared_ptr<MemberSale> PaymentHolders::sale() const
{
    return provider ? provider->memberSale() : nullptr;
}

BranchMember PaymentHolders::deviceMember() const
{
    return devices ? devices->currentDeviceMember() : BranchMember{};
}

QCoro::Task<void> PaymentHolders::refresh() const
{
    const std::shared_ptr<MemberSale> current = sale();
    // Both are taken before the join: the local shared_ptr keeps the id's sale alive while it
    // runs, and the guarded hub is tested again afterwards, since it may go meanwhile.
    const QPointer<PaymentHub> paymentHub = hub;
    if (!current || current->id.isEmpty() || !paymentHub) {
        co_return;
    }
    co_await paymentHub->startAndJoinPayment(current->id);
    if (paymentHub) {
        co_await paymentHub->reqGetSale(false);
    }
}
