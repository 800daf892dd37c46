/*
 * Shows the overlay, awaits the task and sorts the outcome: an answer closes the overlay, while no
 * answer or an exception writes its text into the shared Loading state and leaves the overlay
 * open.
 */
#include "components/dialogs/showLoadingWithDynamic.h"

#include "components/dialogs/closeLoadingDialog.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "providers/loading.h"

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<bool>> showLoadingWithDynamic(
    std::function<QCoro::Task<std::optional<bool>>()> task)
{
    Loading &loading = LoadingDialog::holder();
    loading.setCloseButton();
    loading.setCancelButton();
    const QPointer<LoadingDialog> overlay = showLoadingDialog(u"Төхөөрөмжийг хайж байна"_s);

    std::optional<bool> answer;
    try {
        answer = co_await task();
    } catch (const std::exception &error) {
        LoadingDialog::holder().setData(QString::fromUtf8(error.what()), true);
        co_return std::nullopt;
    }
    if (!answer) {
        LoadingDialog::holder().setData(
            u"Төхөөрөмж олдсонгүй\nТөхөөрөмжийг асаагаад дахин оролдоно уу"_s, true);
        co_return std::nullopt;
    }
    co_await closeLoadingDialog(overlay);
    // Only false is passed on: true ends in nullopt, just as a failed search does.
    if (!*answer) {
        co_return false;
    }
    co_return std::nullopt;
}
