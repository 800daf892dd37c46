#pragma once
// The inventory screens' question before an action: only "yes" runs it.

#include <QCoroTask>
#include <QString>

#include <functional>

namespace inventoryAsk {

// The question before a deletion, when the caller has none of its own.
inline const QString deleteQuestion = QStringLiteral("Та устгахдаа итгэлтэй байна уу?");

// Asks `title`; only "yes" runs `action`, which is awaited. Pass named locals (no temporaries
// inside a co_await).
QCoro::Task<void> askYesNo(std::function<QCoro::Task<void>()> action, QString title);

}  // namespace inventoryAsk
