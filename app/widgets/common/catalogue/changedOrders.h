#pragma once
// Sends the records of a reordered list whose stored place changed, one at a time: the walk
// goes from the top, gives a record whose order is not its place that place and awaits its
// update before it looks at the next, so the server sees the moves in list order and an
// unmoved record costs nothing. The walk holds the records (shared with the screen that
// listed them), so it goes on after that screen is gone. Answers are not read: the screen
// reloads, or shows the order it has. Beside OrderSaver, which sends every record unawaited.
//
//     co_await sendChangedOrders(types, &AddingType::order,
//                                [](const AddingType &type) { return type.requestUpdate(u"order"_s); });

#include "core/myResult.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>

// How many records were sent.
template <typename Record, typename Send>
QCoro::Task<int> sendChangedOrders(QList<std::shared_ptr<Record>> records, int Record::*order, Send send)
{
    int sent = 0;
    for (qsizetype place = 0; place < records.size(); ++place) {
        const std::shared_ptr<Record> record = records.at(place);
        if ((*record).*order == int(place)) {
            continue;
        }
        (*record).*order = int(place);
        // The body is the record as it stands now; a named local for GCC 12's co_await.
        const Record body = *record;
        QCoro::Task<MyResult> request = send(body);
        co_await std::move(request);
        ++sent;
    }
    co_return sent;
}

// A batch of requests sent one at a time (several links or limits changed at once): how many
// the server took and how many it refused (or never answered), and the places in the batch of
// those it took, so that a screen saving again sends only the others.
struct BatchCounts {
    int ok = 0;
    int failed = 0;
    QList<qsizetype> taken;
};

// Sends the requests in order under one loading overlay, each awaited before the next; a
// refused one is counted and the rest still go. The overlay closes as after a success.
QCoro::Task<BatchCounts> sendBatch(QList<std::function<QCoro::Task<MyResult>()>> requests);

// What a batch did, in an information dialog: "warning" with "ok / failed" when one was
// refused, else "success" with the count and "products". Completes as showInfoDialog does.
QCoro::Task<QString> showBatchCounts(BatchCounts counts);
