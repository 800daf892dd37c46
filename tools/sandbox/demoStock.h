#pragma once
// The owner's second business, "Говь кофе шоп", keeps the simple stock: two branches, twenty
// of the demo products with a balance in each, a few documents of every kind, and three
// members besides the owner with different rights.

#include <QJsonObject>

namespace kelmtest {
class FakeSimpleStock;
}

namespace sandbox {

struct Business;
class DemoCatalogue;

// The business as the owner's business list sends it, its branches included.
QJsonObject demoStockMaster(const Business &business);
void seedDemoStock(kelmtest::FakeSimpleStock &stock, const Business &business, const DemoCatalogue &catalogue);

}  // namespace sandbox
