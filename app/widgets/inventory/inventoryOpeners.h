#pragma once
// The door into the stock features: the simple stock for a business that keeps it, else the
// inventory service's home when this run is signed in there already, else its sign-in page.

#include <QCoroTask>

#include <memory>

class DataProvider;
class InventoryProvider;
struct Master;

namespace functions {

// `master`: the business shown by the caller; none from the settings page and the manager's
// home (the member's default business then decides only whether the simple stock opens).
QCoro::Task<void> openInventory(DataProvider &data, InventoryProvider &inventory,
                                std::shared_ptr<Master> master = nullptr);

}  // namespace functions
