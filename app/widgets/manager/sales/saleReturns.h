#pragma once
// Which lines of a sale a manager can take back, the line filter of the detail, and the entries
// a return sends. Kept apart from the screen so the rules read (and test) as they are.

#include "components/lists/saleLinesModel.h"
#include "core/orderedJson.h"
#include "models/memberSale.h"

#include <QList>
#include <QString>

#include <utility>

namespace saleReturns {

// The detail's line filter: every entry, the lines that can be returned, the others.
enum class Filter { all, able, unable };
QString filterKey(Filter filter);

// The whole units still returnable on a line: floor(qty + returnedQty), 0 when below 1.
int returnableQty(const MemberSaleItem &line);
// A line a manager can return now: not returned and something of it left.
bool canReturn(const MemberSaleItem &line, bool managerContext);
// What select-all takes: returnable, and sold minus returned still above 0.
bool isSelectAllCandidate(const MemberSaleItem &line, bool managerContext);
// Whether the filter shows the entry (the add placeholder only under "all").
bool shows(const SaleLineEntry &entry, Filter filter, bool managerContext);

// The quantity an option line goes back with when its head goes back by `headQty`: its share
// per head (two cheeses per burger go back as two), never more than is left of it.
int optionReturnQty(const MemberSaleItem &head, const MemberSaleItem &option, int headQty);

// One {"saleItemId", "qty", "note"} per line going back: each head with its quantity, then its
// option lines in the sale's order; heads with a quantity of 0 or less are skipped.
OrderedJson returnEntries(const MemberSale &sale, const QList<std::pair<MemberSaleItem, int>> &heads,
                          const QString &note);

}  // namespace saleReturns
