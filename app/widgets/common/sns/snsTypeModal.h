#pragma once
// The kinds of a business's social accounts: how each is named, and the sheet that picks one.

#include "core/enums.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The kinds in the order the picker lists them.
const QList<SnsType> &snsTypes();
// A kind's label; a value outside the known kinds is labelled like `other`.
QString snsTypeLabel(SnsType type);

// The picker, `chosen` marked at first; a tap marks a row, save answers the marked kind.
// Nothing when dismissed.
QCoro::Task<std::optional<SnsType>> snsTypeModal(SnsType chosen);
