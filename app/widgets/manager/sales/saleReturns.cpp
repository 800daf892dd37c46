/*
 * Works out how much of a sale line can still go back and builds the entries a return sends.
 * returnedQty is added to qty, so it counts as zero or negative: 4 sold with -1 returned leaves 3.
 * canReturn settles the status and whether anything is left, returnableQty the whole units, and
 * the able filter needs both. returnEntries walks the chosen heads and scales their options
 * through optionReturnQty; no state is kept between calls.
 */
#include "widgets/manager/sales/saleReturns.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace saleReturns {

namespace {

// Quantities come as decimals: 2.9999999 left is still 3 units.
int wholeReturnUnits(double value)
{
    return int(std::floor(value + 1e-9));
}

}  // namespace

QString filterKey(Filter filter)
{
    switch (filter) {
    case Filter::all: return u"all"_s;
    case Filter::able: return u"able"_s;
    case Filter::unable: return u"unable"_s;
    }
    return u"all"_s;
}

int returnableQty(const MemberSaleItem &line)
{
    return std::max(0, wholeReturnUnits(line.qty + line.returnedQty));
}

bool canReturn(const MemberSaleItem &line, bool managerContext)
{
    return managerContext && line.orderStatus != OrderStatus::returned && line.qty + line.returnedQty > 0;
}

bool isSelectAllCandidate(const MemberSaleItem &line, bool managerContext)
{
    return canReturn(line, managerContext) && line.qty - line.returnedQty > 0;
}

bool shows(const SaleLineEntry &entry, Filter filter, bool managerContext)
{
    if (filter == Filter::all) {
        return true;
    }
    if (!entry.item) {
        return false;
    }
    // Half a unit left passes canReturn but holds no whole unit, so such a line shows under
    // unable.
    const bool able = canReturn(*entry.item, managerContext) && returnableQty(*entry.item) >= 1;
    return filter == Filter::able ? able : !able;
}

int optionReturnQty(const MemberSaleItem &head, const MemberSaleItem &option, int headQty)
{
    if (head.qty <= 0) {
        return 0;
    }
    // With 3 burgers and 6 cheeses sold and 2 burgers going back, 6 / 3 * 2 gives 4 cheeses, cut
    // to what is left of them.
    const int scaled = int(std::lround(option.qty / head.qty * headQty));
    return std::min(scaled, returnableQty(option));
}

OrderedJson returnEntries(const MemberSale &sale, const QList<std::pair<MemberSaleItem, int>> &heads,
                          const QString &note)
{
    OrderedJson entries = OrderedJson::array();
    const auto add = [&entries, &note](const QString &id, int qty) {
        entries.append(OrderedJson::object({{u"saleItemId"_s, id}, {u"qty"_s, qty}, {u"note"_s, note}}));
    };
    for (const auto &[head, qty] : heads) {
        if (qty <= 0) {
            continue;
        }
        // The head's quantity goes out as given; keeping it within returnableQty is up to the
        // caller.
        add(head.id, qty);
        for (const MemberSaleItem &option : saleLines::subProducts(sale, head)) {
            const int optionQty = optionReturnQty(head, option, qty);
            if (optionQty > 0) {
                add(option.id, optionQty);
            }
        }
    }
    return entries;
}

}  // namespace saleReturns
