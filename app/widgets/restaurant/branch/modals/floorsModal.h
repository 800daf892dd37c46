#pragma once
// The floors of a branch: one row per floor (its number and table range) and "new_floor".
// A row opens the floor's sheet; what that sheet saved or deleted goes into the branch's floor
// list through the page's editor, so the page and this list show it at once.

#include "models/branch.h"
#include "widgets/restaurant/recordEditor.h"

#include <QCoroTask>

QCoro::Task<void> floorsModal(RecordEditor<Branch> *editor);
