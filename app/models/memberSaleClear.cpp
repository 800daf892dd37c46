// MemberSale::clear: the end of the sale in progress on this device.

#include "core/utils.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"

QCoro::Task<void> MemberSale::clear(bool paymentCancelled)
{
    setSelectedGroupId(QString());
    Utils::forgetEbarimtCustomer();
    forgetInvoiceAccount();
    setCurrentTableNo(QString());
    Utils::setArrivalTime(std::chrono::microseconds{0});
    if (DataProvider *provider = DataProvider::current()) {
        if (paymentCancelled) {
            provider->setMemberSaleCancelled();
        } else {
            provider->initSale();
        }
    }
    if (PaymentHub *hub = PaymentHub::current()) {
        co_await hub->leaveAndStop();
    }
}
