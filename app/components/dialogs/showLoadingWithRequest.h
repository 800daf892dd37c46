#pragma once
// Runs a server request under the loading overlay. On success the overlay closes and the
// result comes back; on failure the overlay turns into the error message with a close button
// and stays until the user closes it, while the caller gets the failure at once and stops.
//
//     const std::function<QCoro::Task<MyResult>()> request = [id] { return Sale::request(id); };
//     // Never build the callback inside the co_await: GCC 12 destroys it twice.
//     QCoro::Task<MyResult> pending = showLoadingWithRequest(request);
//     const MyResult result = co_await std::move(pending);
//     if (!result.status) co_return;  // already shown

#include "core/myResult.h"

#include <QCoroTask>
#include <QString>

#include <functional>

struct LoadingRequestOptions {
    bool showLoading = true;  // false: no overlay, and a failure shows nothing
    bool isBarrierDismissible = false;
    QString text{};  // shown under the spinner
};

// The request's result when it succeeded. Otherwise a result with status false: the failure,
// already shown in the overlay (its message; without one, or with only blanks,
// "<status code>-статустай алдаа гарлаа."), or, for code 401, the expired sign-in (the overlay
// closes silently). An exception thrown by the request is shown as a failure, never passed on.
QCoro::Task<MyResult> showLoadingWithRequest(std::function<QCoro::Task<MyResult>()> request,
                                             LoadingRequestOptions options = {});
