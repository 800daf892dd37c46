#pragma once
// The owner's demo loyalty records: three product discounts (on a product, a group and a
// category) and two social accounts of the demo business.

namespace sandbox {

struct DemoWorld;

void seedLoyalty(DemoWorld &world);

}  // namespace sandbox
