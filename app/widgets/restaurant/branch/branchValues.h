#pragma once
// The branch page's texts of its values and its readings of what the editors answer: money as
// "#,###.##" with or without "₮", number ranges as "start:end", hours as "HH:mm-HH:mm".

#include "models/branch.h"

#include <QString>

#include <optional>
#include <utility>

namespace branchValues {

// A price as typed or pre-filled: "1,500" reads 1500; none for text that is not a number.
std::optional<double> readMoney(const QString &text);
// The range sheet's answer "start:end"; fewer than two parts give 0 and 0.
std::pair<int, int> readRange(const QString &text);
// "08:00-22:30".
QString hoursText(Branch::Time open, Branch::Time close);
// "3-7".
QString rangeText(int start, int end);
// A table range a floor can have: from table 1 on, the first not above the last.
bool isTableRange(int start, int end);

}  // namespace branchValues
