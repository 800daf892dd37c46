#pragma once
// Everything the demo back office knows: the business, its staff and catalogue, the sales of
// every device, who is signed in and which devices have registered, and the role each device
// plays.

#include "business.h"
#include "demoCatalogue.h"
#include "demoRole.h"
#include "signIns.h"
#include "staff.h"

#include "support/fakeCatalogue.h"
#include "support/fakeDrive.h"
#include "support/fakeOwnerOffice.h"
#include "support/fakePlan.h"
#include "support/fakeSimpleStock.h"
#include "support/fakeStaffOffice.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace sandbox {

struct DemoWorld {
    // One device for each of `roles`, all of one restaurant.
    DemoWorld(const QList<DemoRole> &roles, const QString &serverBase);

    // The devices' roles, in the order they were given.
    QList<DemoRole> roles;
    Business business;
    Staff staff;
    DemoCatalogue catalogue;
    // The groups, categories, adding types and products the owner and managers edit, seeded
    // from `catalogue`.
    kelmtest::FakeCatalogue liveCatalogue;
    // The owner's businesses with their branches and floors, seeded from `business`.
    kelmtest::FakeOwnerOffice owners;
    // The simple stock of the owner's second business.
    kelmtest::FakeSimpleStock stock;
    // The branch's employees, positions and required hours.
    kelmtest::FakeStaffOffice staffStore;
    // The business's cloud drive folder of product pictures, with its sign-in.
    kelmtest::FakeDrive drive;
    // The branches' daily sale plans.
    kelmtest::FakePlan plans;
    // Today's sales that the kitchen and the tables still work on, and every sale the devices
    // make.
    QJsonArray sales;
    // The sales of the 30 days before today, and two of today's that the kitchen has served:
    // with `sales`, every sale the lists and the reports read.
    QJsonArray history;
    SignIns signIns;
    // Names of the registered devices, by device code.
    QHash<QString, QString> deviceNames;
    // How many more pairing-code requests fail, as a back office that is down answers them.
    int pairingFailures = 0;

    // The code the device of a role registers with (its settings say so).
    static QString deviceCode(DemoRole role);
    // The role of the device with that code: a device the sandbox does not know plays the
    // first role, so a device of one role may register with any code.
    DemoRole roleOf(const QString &code) const;
    // Binds the device with that code to another role (an unpaired device once it is paired).
    void setRole(const QString &code, DemoRole role);
    bool runs(DemoRole role) const;
    // The number of the next sale: one above every number of today's.
    int nextSaleNo() const;
    // The branch the first role's device serves (the dine-in branch unless it is the pickup
    // kiosk).
    QJsonObject roleBranch() const;

private:
    QHash<QString, DemoRole> m_roleByCode;
};

}  // namespace sandbox
