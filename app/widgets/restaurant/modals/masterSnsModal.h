#pragma once
// The social accounts gathered while a business is created: a list sheet over the business
// record's accounts, which it changes in place (added at the end, changed or removed through
// the account sheet). Nothing is sent: the creation sends them once the business exists.

#include "models/master.h"

#include <QCoroTask>

#include <memory>

// Completes when the sheet is dismissed.
QCoro::Task<void> masterSnsModal(std::shared_ptr<Master> master);
