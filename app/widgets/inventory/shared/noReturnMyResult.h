#pragma once
// The inventory screens' two ways of running a request without handling its result: the
// answer goes to a success callback, any failure to an error callback as a text.

#include "core/myResult.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace no_return_my_result {

using Request = std::function<QCoro::Task<MyResult>()>;

// Runs `request` (under the loading overlay when `showLoading`): a success goes to `onSuccess`,
// a failure to `onError` as "Алдаа гарлаа" (the overlay has shown the server's message).
// Pass named locals (no temporaries inside a co_await).
QCoro::Task<void> noReturnRequest(Request request, std::function<void(const MyResult &)> onSuccess,
                                  std::function<void(const QString &)> onError, bool showLoading = false);


// The question before a deletion, when the caller has none of its own.
inline const QString deleteQuestion = QStringLiteral("Та устгахдаа итгэлтэй байна уу?");

// Asks `title`; only "yes" runs `action`, which is awaited. Pass named locals (no temporaries
// inside a co_await).
QCoro::Task<void> askYesNo(std::function<QCoro::Task<void>()> action, QString title);

}  // namespace no_return_my_result
