#pragma once
// The business's branches as one product sees them: sold there or not. A row not sold there is
// added after a question; a sold one opens its settings sheet (active, daily window, remove).
// Without branches the sheet offers to create one.

#include <QCoroTask>
#include <QString>

// Loads the rows under the loading overlay (a failure shows its message and no sheet), then
// shows them until closed.
QCoro::Task<void> productBranchesModal(QString productId, QString masterId);
