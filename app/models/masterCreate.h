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
// 4. Creates each social account under the new id, in order; their outcomes are not examined.
// 5. After `settle`, `master` becomes the created business, keeping the logo address that
//    step 3 got.
// Completes with the result of step 1.
QCoro::Task<MyResult> createMaster(std::shared_ptr<Master> master,
                                   std::chrono::milliseconds settle = std::chrono::seconds(1));
