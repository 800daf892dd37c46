// MemberSale::clear: the end of the sale in progress on this device.

#include "core/utils.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "providers/dataProvider.h"

QCoro::Task<void> MemberSale::clear(bool paymentCancelled)
{
    setSelectedGroupId(QString());
    Utils::ebarimtCustomerNo.clear();
    Utils::ebarimtCustomerName.clear();
    currentTableNo.clear();
    Utils::arrivalTime = std::chrono::microseconds{0};
    Utils::ebarimtBillType = EbarimtType::person;
    if (DataProvider *provider = DataProvider::current()) {
        if (paymentCancelled) {
            provider->setMemberSaleCancelled();
        } else {
            provider->initSale();
        }
    }
    co_return;
}
