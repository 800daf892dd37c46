#pragma once
// Everything the demo back office knows: the business, its staff and catalogue, today's sales,
// who is signed in and which devices have registered.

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
#include <QString>

namespace sandbox {

struct DemoWorld {
    DemoWorld(DemoRole role, const QString &serverBase);

    DemoRole role;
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
    QJsonArray sales;
    SignIns signIns;
    // Names of the registered devices, by device code.
    QHash<QString, QString> deviceNames;
    // How many more pairing-code requests fail, as a back office that is down answers them.
    int pairingFailures = 0;

    // The branch the role's device serves (the dine-in branch unless it is the pickup kiosk).
    QJsonObject roleBranch() const;
};

}  // namespace sandbox
