#pragma once
// The card terminal's end-of-day settlement: the local service settles the terminal, then the
// back office is told ("pos/raises"). Shown under the loading overlay by the settings page.

#include "core/myResult.h"

#include <QCoroTask>
#include <QString>

// Success carries "Өндөрлөгөө амжилттай хийгдлээ". Refused without a terminal id; a terminal
// that settled while the back office refused says that the back office was not updated.
QCoro::Task<MyResult> settleTerminal(QString terminalId, QString branchId);
