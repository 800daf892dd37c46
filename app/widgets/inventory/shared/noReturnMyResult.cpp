/*
 * Turns a request's result into a call of one of two callbacks, and puts a yes/no question in
 * front of an action. Both coroutines take their arguments by value, so their copies last across a
 * suspension.
 */
#include "widgets/inventory/shared/noReturnMyResult.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"

using namespace Qt::StringLiterals;

namespace no_return_my_result {

QCoro::Task<void> noReturnRequest(Request request, std::function<void(const MyResult &)> onSuccess,
                                  std::function<void(const QString &)> onError, bool showLoading)
{
    LoadingRequestOptions options;
    options.showLoading = showLoading;
    const MyResult result = co_await showLoadingWithRequest(std::move(request), options);
    if (result.status) {
        onSuccess(result);
    } else {
        // The result's own message is not passed on: onError gets this same text whatever failed.
        onError(u"Алдаа гарлаа"_s);
    }
}

QCoro::Task<void> askYesNo(std::function<QCoro::Task<void>()> action, QString title)
{
    YesNoDialogOptions question;
    question.title = title;
    const QString answer = co_await showYesNoDialog(question);
    if (answer == u"yes"_s) {
        co_await action();
    }
}

}  // namespace no_return_my_result
