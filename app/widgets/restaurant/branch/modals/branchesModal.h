#pragma once
// The branches of a business as a sheet that several screens open (declared with its options in
// restaurantOpeners.h).

#include "models/branch.h"
#include "widgets/restaurant/restaurantOpeners.h"

#include <QString>

// A row's subtitle with `isShowTimes`: "always_open" when opening and closing are the same time.
QString branchHoursText(const Branch &branch);
