/*
 * Answers small questions about a sale from its own fields and the current branch, storing
 * nothing.
 */
#include "widgets/menu/payment/paymentSaleRules.h"

#include "core/utils.h"
#include "models/branch.h"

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

double openAmount(const MemberSale &sale)
{
    // A price of 10000 with 3000 paid leaves 7000. Nothing clamps the result, so it turns negative
    // when more was paid than is due.
    return sale.pricePay - sale.pricePaid;
}

QString roomChargeProduct()
{
    const Branch &branch = Branch::current();
    return branch.roomCharge ? branch.roomCharge->productId : QString();
}

bool isVipTableOrder(OrderType orderType)
{
    return orderType == OrderType::vip
        && MemberSale::isVipTableUsed(Branch::current().vipTable, !roomChargeProduct().isEmpty());
}
