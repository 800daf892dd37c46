#pragma once
// The kiosk's payment methods as a sheet of check rows: each tap switches one method on or off
// on the back office at once, in the kiosk's own list of the shared device.

#include "models/paymentMethod.h"
#include "widgets/restaurant/device/checkList.h"

#include <QCoroTask>

namespace branchMemberPaymentMethodsModal {

constexpr int rowHeight = 66;
constexpr int headerHeight = 76;

// Completes when the sheet is closed; the marks stay in the device's list.
QCoro::Task<void> branchMemberPaymentMethodsModal(CheckListSource<PaymentMethod> source);

}  // namespace branchMemberPaymentMethodsModal
