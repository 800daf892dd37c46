#pragma once
// Creating a business from the create screen's record: the business, then its logo, then its
// social accounts, in this order.

#include "core/myResult.h"
#include "models/master.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

// 1. Sends the create body; on failure (or an unreadable answer) nothing else is sent.
// 2. Copies the new id and name into `master`.
// 3. Sends the picked logo; when it cannot be read or sent, the picked file is forgotten and
//    the business stays without a logo.
// 4. Creates each social account under the new id, in order; one that fails does not stop
//    the next.
// 5. After `settle`, `master` becomes the created business, keeping the logo address that
//    step 3 got.
// The business exists once step 1 succeeded; what failed after it is reported, so the owner
// is told what to add again later rather than being told everything worked.
struct MasterCreation {
    MyResult result;                  // of step 1
    bool logoFailed = false;          // a logo was picked and the business has none
    QList<MasterSns> failedAccounts;  // in list order
};

QCoro::Task<MasterCreation> createMaster(std::shared_ptr<Master> master,
                                         std::chrono::milliseconds settle = std::chrono::seconds(1));
