// The employee-discount customers and their create and edit screens, on the sandbox owner's
// demo business.

#include "galleryEntry.h"
#include "galleryScene.h"
#include "sandbox.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/loyalty/customers/customerEditor.h"
#include "widgets/loyalty/customers/discountCustomers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr GallerySetup customersSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

QString customersMasterId(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// The demo's first customer as the list reads it.
Employee galleryCustomer(GalleryScene &scene)
{
    MyResult answer;
    answer.status = true;
    answer.data = scene.sandbox().world().staffStore.customers(customersMasterId(scene));
    // Uses the same reader as DiscountCustomers::take(), so the record has the form the list would
    // pass on. A failed read gives an empty list.
    const QList<Employee> read = dataToEmployees(answer).valueOr({});
    // first() needs a non-empty list; without customers the edit screen opens on a default
    // Employee.
    return read.isEmpty() ? Employee() : read.first();
}

}  // namespace

KELM_GALLERY_ENTRY("loyalty-customers", customersSetup, [](GalleryScene &scene) {
    signInOwner(scene);
    scene.push(new DiscountCustomers(customersMasterId(scene)));
})

KELM_GALLERY_ENTRY("loyalty-customer-create", customersSetup, [](GalleryScene &scene) {
    // The create screen builds its own blank customer from the business id, so no demo record is
    // read here.
    scene.push(new CustomerCreate(customersMasterId(scene)));
})

KELM_GALLERY_ENTRY("loyalty-customer-detail", customersSetup, [](GalleryScene &scene) {
    // The record comes straight from the demo store, so the customer list needn't be opened first.
    scene.push(new CustomerDetail(galleryCustomer(scene)));
})
