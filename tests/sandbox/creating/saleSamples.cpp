// Sales as the devices make them in the demo restaurant.

#include "sandbox/creatingSample.h"
#include "demoId.h"

#include "models/memberSale.h"

#include <QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandboxtest::addCreatingSample;

namespace {

// The paid demo sale that takes lines back, as the manager's detail shows it.
MemberSale paidSale()
{
    const MyResult read = QCoro::waitFor(MemberSale::requestGet(sandbox::demoId(u"sale"_s, u"206"_s)));
    Parsed<std::optional<MemberSale>> sale = dataToMemberSale(read);
    return sale && *sale ? **sale : MemberSale();
}

const bool lineReturn = addCreatingSample({.route = u"member/sale/item/return"_s, .make = [](sandbox::Sandbox &) -> ResultRequest {
    const MemberSale sale = paidSale();
    if (sale.items.isEmpty()) {
        return {};
    }
    return [line = sale.items.first()] { return MemberSaleItem::requestReturn(line, 1, std::nullopt, u"хүйтэн"_s); };
}});

const bool bulkReturn = addCreatingSample({.route = u"member/sale/item/return/bulk"_s, .make = [](sandbox::Sandbox &) -> ResultRequest {
    const MemberSale sale = paidSale();
    // A line with something left to take back (a return made a negative line of its own).
    const auto left = std::find_if(sale.items.crbegin(), sale.items.crend(),
                                   [](const MemberSaleItem &line) { return line.qty + line.returnedQty >= 1; });
    if (left == sale.items.crend()) {
        return {};
    }
    const OrderedJson entries = OrderedJson::array(
        {OrderedJson::object({{u"saleItemId"_s, left->id}, {u"qty"_s, 1}, {u"note"_s, u"хүйтэн"_s}})});
    return [saleId = sale.id, entries] { return MemberSaleItem::requestReturnBulk(saleId, u"хүйтэн"_s, entries, std::nullopt); };
}});

}  // namespace
