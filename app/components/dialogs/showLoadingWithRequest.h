#pragma once
// Runs a server request under the loading overlay. On success the overlay closes and the
// result comes back; on failure the overlay turns into the error message with a close button
// and stays until the user closes it, while the caller gets the failure at once and stops.
//
//     const auto request = [id] { return Sale::request(id); };
//     const MyResult result = co_await showLoadingWithRequest(request, options);
//     if (!result.status) co_return;  // already shown
//
// The request and the options are taken by value, and the request becomes the coroutine's own
// inside: awaited at once, they must be named locals, as above. GCC 12 destroys twice a
// temporary (a lambda, an aggregate, a default argument) made inside a co_await expression,
// while a copy of a named local is safe.

#include "core/myResult.h"

#include <QCoroTask>
#include <QString>

#include <functional>

struct LoadingRequestOptions {
    bool showLoading = true;  // false: no overlay, and a failure shows nothing
    bool isBarrierDismissible = false;
    QString text{};  // shown under the spinner
};

namespace detail {

QCoro::Task<MyResult> runWithLoading(std::function<QCoro::Task<MyResult>()> request,
                                     LoadingRequestOptions options);

}  // namespace detail

// The request's result when it succeeded. Otherwise a result with status false: the failure,
// already shown in the overlay (its message; without one, or with only blanks,
// "<status code>-статустай алдаа гарлаа."), or, for code 401, the expired sign-in (the overlay
// closes silently). An exception thrown by the request is shown as a failure, never passed on.
// `request` is any callable returning QCoro::Task<MyResult>.
template <typename Request>
QCoro::Task<MyResult> showLoadingWithRequest(Request request, LoadingRequestOptions options)
{
    return detail::runWithLoading(std::function<QCoro::Task<MyResult>()>(std::move(request)),
                                  std::move(options));
}

// The same with the default options (no default argument: it would be a temporary).
template <typename Request>
QCoro::Task<MyResult> showLoadingWithRequest(Request request)
{
    return detail::runWithLoading(std::function<QCoro::Task<MyResult>()>(std::move(request)),
                                  LoadingRequestOptions());
}
