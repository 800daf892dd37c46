#pragma once
// The returns already made on a sale, oldest first, in a sheet sized for eight rows whatever
// their number.

#include "models/memberSale.h"

#include <QCoroTask>
#include <QList>

class ListSheet;

// Sorts `items` by date (oldest first) and builds the sheet, not yet shown.
ListSheet *returnItemDetailSheet(QList<MemberSaleItem> items);
// Shows that sheet; completes when it is closed.
QCoro::Task<void> returnItemDetail(QList<MemberSaleItem> items);
