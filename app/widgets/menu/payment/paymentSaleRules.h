#pragma once
// What the payment screen and its flows ask of a sale: shared so they agree.

#include "core/enums.h"
#include "models/memberSale.h"

#include <QString>

// Paid, ready and completed sales show the paid view.
bool isSalePaid(const MemberSale &sale);
// One of the sale's offered methods has this type.
bool offersMethod(const MemberSale &sale, int type);
// The open amount every flow charges: pricePay less what has been paid.
double openAmount(const MemberSale &sale);
// The room-charge product of the current branch; empty when it charges none.
QString roomChargeProduct();
// A VIP order at one of the current branch's VIP tables (it carries a room-charge line).
bool isVipTableOrder(OrderType orderType);
