#pragma once
// What the payment screen's parts ask of the sale and the device: shared by its views and its
// actions so they agree.

#include "models/branchMember.h"
#include "models/kiosk.h"
#include "models/memberSale.h"

// Paid, ready and completed sales show the paid view.
bool isSalePaid(const MemberSale &sale);
// One of the sale's offered methods has this type.
bool offersMethod(const MemberSale &sale, int type);
// This device's member for the current mode (defaults when there is no device hub).
BranchMember paymentDeviceMember();
// Its kiosk settings.
Kiosk currentKiosk();
