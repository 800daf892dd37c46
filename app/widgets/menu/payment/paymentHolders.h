#pragma once
// The window's state holders the payment screen and its flows work with, handed to them when
// they are made: the sale in progress, the payment hub and the device's role. A holder that is
// gone (the window closing) reads as no sale, no member and no hub.

#include "models/branchMember.h"
#include "models/memberSale.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>

class DataProvider;
class DeviceHub;
class PaymentHub;

struct PaymentHolders {
    QPointer<DataProvider> provider;
    QPointer<PaymentHub> hub;  // none: nothing joins or reloads the sale
    QPointer<DeviceHub> devices;  // none on a device without roles: the default kiosk settings

    // The window's holders as they are now.
    static PaymentHolders current();
    // The same, where the sale's holder must be set (a missing one stops the program). Without
    // a payment hub the sale shows but nothing reloads it.
    static PaymentHolders required();

    // DataProvider's current sale; null when there is none.
    std::shared_ptr<MemberSale> sale() const;
    // This device's member for the current mode.
    BranchMember deviceMember() const;
    // Rejoins the current sale's payment group when needed and reloads the sale, without the
    // loading overlay.
    QCoro::Task<void> refresh() const;
};
