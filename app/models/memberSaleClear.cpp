// MemberSale::clear: the end of the sale in progress on this device.

#include "core/utils.h"
#include "models/memberSale.h"
#include "models/menu.h"

namespace {

MemberSale::ClearHook &clearHook()
{
    static MemberSale::ClearHook hook;
    return hook;
}

}  // namespace

void MemberSale::setClearHook(ClearHook hook)
{
    clearHook() = std::move(hook);
}

QCoro::Task<void> MemberSale::clear(bool paymentCancelled)
{
    setSelectedGroupId(QString());
    Utils::forgetEbarimtCustomer();
    forgetInvoiceAccount();
    setCurrentTableNo(QString());
    Utils::setArrivalTime(std::chrono::microseconds{0});
    // Copied: the hook may be replaced while it runs.
    if (const ClearHook hook = clearHook()) {
        co_await hook(paymentCancelled);
    }
}
