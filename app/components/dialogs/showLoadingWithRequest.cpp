/*
 * Awaits a request, turning its exceptions into failed results, then either closes the overlay or
 * leaves it open with the failure's text. The overlay is closed through a guarded pointer, but its
 * contents change through the shared Loading state.
 */
#include "components/dialogs/showLoadingWithRequest.h"

#include "components/dialogs/closeLoadingDialog.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "providers/loading.h"

namespace {

constexpr int unauthorized = 401;

QCoro::Task<MyResult> run(std::function<QCoro::Task<MyResult>()> request)
{
    try {
        co_return co_await request();
    } catch (const std::exception &error) {
        co_return MyResult::error(QString::fromUtf8(error.what()));
    }
}

// A failure without a message still says something: its status code.
QString failureText(const MyResult &result)
{
    // Works on a copy, so the caller's result keeps its blank message while the text shown falls
    // back to the status code.
    MyResult shown = result;
    if (shown.message && shown.message->trimmed().isEmpty()) {
        shown.message.reset();
    }
    return shown.messageWS();
}

}  // namespace

namespace detail {

QCoro::Task<MyResult> runWithLoading(std::function<QCoro::Task<MyResult>()> request,
                                     LoadingRequestOptions options)
{
    QPointer<LoadingDialog> overlay;
    if (options.showLoading) {
        LoadingDialog::holder().setCloseButton();
        overlay = showLoadingDialog(options.text, {.dismissible = options.isBarrierDismissible});
    }

    MyResult result = co_await run(std::move(request));

    // Code 401 shares the success path, so its overlay closes without an error text even when
    // status is false.
    if (result.statusCode == unauthorized || result.status) {
        if (overlay) {
            co_await closeLoadingDialog(overlay);
        }
        if (result.statusCode == unauthorized) {
            result.status = false;  // whatever it says, the caller does not go on
        }
        co_return result;
    }
    if (options.showLoading) {
        LoadingDialog::holder().setData(failureText(result), true);
    }
    co_return result;
}

}  // namespace detail
