// The inventory service's answers: the envelope, then the reader the first byte picks (the
// token pair of a sign-in or renewal, an organisation or a catalogue record), the rest is the
// answer body.

#include "fuzzInput.h"

#include "core/myResult.h"
#include "inventory/inventoryLogin.h"
#include "inventory/models/iBalance.h"
#include "inventory/models/iGroup.h"
#include "inventory/models/iInvoice.h"
#include "inventory/models/iInvoiceItemDetail.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iProduct.h"

#include <functional>
#include <iterator>

namespace {

// A new reader goes at the end, with a seed of its own: the seeds keep their first bytes.
const std::function<void(const MyResult &)> answerReaders[] = {
    [](const MyResult &r) { (void)InventoryLogin::tokenPairFrom(r); },
    [](const MyResult &r) { (void)dataToIMasters(r); },
    [](const MyResult &r) { (void)IBranch::fromJsonList(r.data); },
    [](const MyResult &r) { (void)IEmployee::fromJsonList(r.data); },
    [](const MyResult &r) { (void)r.dataToObject<IEmployee>(); },
    [](const MyResult &r) { (void)IGroup::fromListJson(r.data); },
    [](const MyResult &r) { (void)IMaterial::fromListJson(r.data); },
    [](const MyResult &r) { (void)r.dataToObject<IMaterial>(); },
    [](const MyResult &r) { (void)r.dataToObject<Imaterialitem>(); },
    [](const MyResult &r) { (void)IProduct::fromListJson(r.data); },
    [](const MyResult &r) { (void)r.dataToObject<IProduct>(); },
    [](const MyResult &r) { (void)IInvoice::fromJsonList(r.data); },
    [](const MyResult &r) { (void)r.dataToObject<IInvoice>(); },
    [](const MyResult &r) { (void)IInvoiceItemDetail::fromJsonList(r.data); },
    [](const MyResult &r) { (void)r.dataToObject<IInventory>(); },
    [](const MyResult &r) { (void)IInventory::fromJsonList(r.data); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const std::optional<MyResult> result = fuzz::answerAfterFirstByte(data, size)) {
        answerReaders[data[0] % std::size(answerReaders)](*result);
    }
    return 0;
}
