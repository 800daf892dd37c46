#pragma once
// How other folders open the ordering screen and the payment screen.

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

struct Branch;
class DataProvider;
class DeviceHub;
class QWidget;

struct MenuWidgetOptions {
    QString branchId;  // on a kiosk, replaced at start by its member's branch
    std::optional<QString> memberSaleId = std::nullopt;  // a sale to continue
    bool showBackButton = false;
    bool kioskHeader = false;  // the kiosk actions in the bar (kiosk mode only)
};

// Pushes the ordering screen as an ordinary page; completes with what it closed with.
QCoro::Task<QVariant> openMenuPage(MenuWidgetOptions options);
// The ordering screen of one branch for a pickup order, back button and kiosk header on.
QCoro::Task<QVariant> openPickupMenu(QString branchId);
// The ordering screen for a caller that pushes it itself. `devices` is none on a device
// without roles.
QWidget *makeMenuPage(MenuWidgetOptions options, DataProvider &provider, DeviceHub *devices);
// The payment screen of the sale the provider holds.
QWidget *makePaymentPage(const Branch &branch, bool isVip);
