/*
 * Runs a list of requests in sequence behind a loading overlay, tallies the outcomes and words
 * them for a dialog. sendBatch and the coroutine under the overlay share one BatchCounts, since
 * the request's own result has no room for the tally.
 */
#include "widgets/common/catalogue/changedOrders.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

namespace {

// With three requests of which the second is refused, `ok` is 2, `failed` 1 and `taken` holds 0
// and 2. `requests` is taken by value, so the callables live in this coroutine's frame while their
// tasks run.
QCoro::Task<MyResult> sendCounting(QList<std::function<QCoro::Task<MyResult>()>> requests,
                                   std::shared_ptr<BatchCounts> counts)
{
    for (qsizetype place = 0; place < requests.size(); ++place) {
        const MyResult result = co_await requests.at(place)();
        if (result.status) {
            ++counts->ok;
            counts->taken.append(place);
        } else {
            ++counts->failed;
        }
    }
    co_return MyResult::success();
}

}  // namespace

QCoro::Task<BatchCounts> sendBatch(QList<std::function<QCoro::Task<MyResult>()>> requests)
{
    auto counts = std::make_shared<BatchCounts>();
    const auto batch = [requests, counts] { return sendCounting(requests, counts); };
    co_await showLoadingWithRequest(batch);
    const BatchCounts done = *counts;
    co_return done;
}

QCoro::Task<QString> showBatchCounts(BatchCounts counts)
{
    const bool refused = counts.failed > 0;
    const QString note = refused ? QString::number(counts.ok) + u" / "_s + QString::number(counts.failed)
                                 : QString::number(counts.ok) + u" "_s + Lang::get(u"products"_s).toLower();
    const InfoDialogOptions options{.title = Lang::get(refused ? u"warning"_s : u"success"_s)};
    const QString answer = co_await showInfoDialog(note, options);
    co_return answer;
}
