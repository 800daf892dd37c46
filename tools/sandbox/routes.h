#pragma once
// The demo back office's routes, by area. Each answers in the back office's envelope
// {"status", "message", "data"}; a route that does not exist answers 404 and the fake back
// office prints its path, so the next feature sees what it must add here.

#include "support/fakeBackOffice.h"

#include <QJsonObject>

namespace kelmtest {
class FakeBackOffice;
}

namespace sandbox {

struct DemoWorld;

// Registration, the device's branch members and pairing.
void installDeviceRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// The owner's businesses, branches, floors, branch members and kiosk settings, kept in the
// world's owner store; a branch of a published business is found too.
void installOwnerRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// The program's own device by id or by its QR text, as "device" answers it.
kelmtest::FakeHandler demoDeviceLookup(DemoWorld &world);
// The pairing code a demo device shows while it waits to be paired.
QString demoPairingCode();
// The spare computer the owner pairs: its device code and the pairing code it shows.
QString spareDeviceCode();
QString spareDeviceAuth();
// The version list; a valid `offeredVersion` is offered as a newer desktop version.
void installVersionRoutes(kelmtest::FakeBackOffice &office, const QString &offeredVersion);
// Sign-in, the signed-in member and the PIN check.
void installMemberRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// Menus, products, groups, options and their pictures; the groups, categories and adding types
// as a live catalogue the owner edits.
void installCatalogueRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// The page header of a paged list.
QJsonObject pagingJson(int totalItems, int pageSize, int currentPage);

// The sales list (today's sales and those of the 30 days before), one sale, and the tables
// of open table sales moved and joined.
void installSaleRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// The register lookup and the bank accounts for invoices.
void installCheckoutRoutes(kelmtest::FakeBackOffice &office);
// The kitchen's order rows and its status changes.
void installKitchenRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// A sale's table number and the group icons.
void installKitRoutes(kelmtest::FakeBackOffice &office);
// The member's own profile: name, e-mail, password, picture and deletion.
void installProfileRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world, const QString &serverBase);
// The settings page's sales download and the terminal settlement's record.
void installSettingsRoutes(kelmtest::FakeBackOffice &office, const DemoWorld &world);
// The owner's report dashboard and a branch's day by payment method and by product, over the
// demo sales of the last 30 days and today.
void installReportRoutes(kelmtest::FakeBackOffice &office, const DemoWorld &world);
// The branch's employees, positions and required hours, kept in the world's staff store.
void installStaffRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// The branches' daily sale plans, kept in the world's plan store; the dine-in branch has one
// for today.
void installPlanRoutes(kelmtest::FakeBackOffice &office, DemoWorld &world);
// The home tab's banners and the published businesses with their branches (over the owner
// store's branches).
void installHomeRoutes(kelmtest::FakeBackOffice &office, const DemoWorld &world);
// The menu style of a branch: the business's look, with each published business's menu in
// another group layout.
QJsonObject demoMenuStyle(const DemoWorld &world, const QJsonObject &branch);
// A branch of the demo business or of a published business; empty when none has that id.
QJsonObject findDemoBranch(const DemoWorld &world, const QString &id);

}  // namespace sandbox
