#pragma once
// How other folders open the look of a business's customer menu.

#include "models/productGroup.h"

#include <QString>

#include <memory>

class DataProvider;
class QWidget;
struct Master;

// The entry to the look of one business's menu, for the caller to push.
QWidget *makeMenuSettings(std::shared_ptr<Master> master, DataProvider &provider);
// The ordering of one branch's menu, for the caller to push.
QWidget *makeMenuSortSettings(QString branchId, QString masterId, DataProvider &provider);
// The tile templates of one group (an empty group: the business-wide one), for the caller to push.
QWidget *makeProductSketches(std::shared_ptr<Master> master, ProductGroup group);
