#pragma once
// How other folders open the simple stock.

#include <memory>

class QWidget;
struct Master;

// The simple stock's home of one business, for the caller to push.
QWidget *makeSimpleInventoryHome(std::shared_ptr<Master> master);
