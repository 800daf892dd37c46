#pragma once
// The sheet in which the user picks the interface language among the six offered. A choice is
// stored under "language" and applied to the whole running program at once.

#include <QCoroTask>

// Completes when the sheet closes.
QCoro::Task<void> languageModal();
