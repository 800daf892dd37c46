#pragma once
// How other folders open the look of a business's customer menu.

#include "models/productGroup.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class DataProvider;
class QWidget;
struct Master;

// The business's branches as a sheet, in which a branch opens its menu order or, with `live`, its
// live menu. The branch screens hold that sheet and open the look's entry, so they hand it in.
using MenuBranchesSheet = std::function<QCoro::Task<void>(bool live)>;

// The entry to the look of one business's menu, for the caller to push.
QWidget *makeMenuSettings(std::shared_ptr<Master> master, MenuBranchesSheet branches);
// The ordering of one branch's menu, for the caller to push.
QWidget *makeMenuSortSettings(QString branchId, QString masterId, DataProvider &provider);
// The tile templates of one group (an empty group: the business-wide one), for the caller to push.
QWidget *makeProductSketches(std::shared_ptr<Master> master, ProductGroup group);
