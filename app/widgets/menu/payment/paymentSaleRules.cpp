#include "widgets/menu/payment/paymentSaleRules.h"

#include "providers/deviceHub.h"

#include <algorithm>

bool isSalePaid(const MemberSale &sale)
{
    return sale.orderStatus == OrderStatus::paid || sale.orderStatus == OrderStatus::ready
        || sale.orderStatus == OrderStatus::completed;
}

bool offersMethod(const MemberSale &sale, int type)
{
    return std::any_of(sale.paymentMethods.cbegin(), sale.paymentMethods.cend(),
                       [type](const MemberSalePaymentMethod &m) { return m.paymentType == type; });
}

BranchMember paymentDeviceMember()
{
    return DeviceHub::current() ? DeviceHub::current()->currentDeviceMember() : BranchMember{};
}

Kiosk currentKiosk()
{
    return paymentDeviceMember().kiosk;
}
