#pragma once
// The demo's inventory service: the demo business registered with two of its branches, the
// owner as its administrator and two employees with lesser rights; and the main office's
// issue of stock from the day's sales, which the service's token must accompany.

#include "support/fakeBackOffice.h"
#include "support/fakeInventoryService.h"

#include <QJsonArray>
#include <QStringList>

namespace sandbox {

struct Business;

// Passwords of the demo's inventory accounts (the service keeps its own).
inline constexpr auto inventoryAdminPassword = "Aguulah-2024";
inline constexpr auto inventoryStaffPassword = "Ajiltan-2024";

void seedInventory(kelmtest::FakeInventoryService &service, const Business &business, const QString &ownerPhone);
// A week of purchases, sales and a loss in the first two branches, from the business's taken
// materials, one stored count and one closed count.
void seedInventoryStock(kelmtest::FakeInventoryService &service, const QString &masterId);
// People of the main staff the service knows already (by phone): the others wait on the
// employees page for their registration.
void seedInventoryStaff(kelmtest::FakeInventoryService &service, const QString &masterId, const QStringList &phones);
// The first ten of the menu's products registered with recipes of the business's taken
// materials, each material with a unit price for the cost adjustment; the rest wait on the
// recipe cards for their registration.
void seedInventoryProducts(kelmtest::FakeInventoryService &service, const QString &masterId, const QJsonArray &menu);
void installIssueFromSales(kelmtest::FakeBackOffice &office, const kelmtest::FakeInventoryService &service);

}  // namespace sandbox
