/*
 * Runs a request under the loading overlay and passes on a result only when its status is true.
 * The record readers share readResult, which starts from loadingResult and then parses the data.
 */
#include "widgets/inventory/widgets/materialLoading.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"

using namespace Qt::StringLiterals;

namespace materialSheet {

namespace {

template <typename Record>
QCoro::Task<std::optional<Record>> readResult(Request request)
{
    const std::optional<MyResult> result = co_await loadingResult(std::move(request));
    if (!result) {
        co_return std::nullopt;
    }
    // Nothing is returned both for a failed request and for unreadable data; in the second case
    // the coroutine first waits on the info dialog, so the caller resumes after it.
    Parsed<Record> record = result->dataToObject<Record>();
    if (!record) {
        InfoDialogOptions look;
        look.title = u"Алдаа гарлаа"_s;
        const QString note = record.error().message();
        co_await showInfoDialog(note, look);
        co_return std::nullopt;
    }
    co_return std::move(record).value();
}

}  // namespace

QCoro::Task<std::optional<MyResult>> loadingResult(Request request)
{
    const MyResult result = co_await showLoadingWithRequest(std::move(request));
    if (!result.status) {
        co_return std::nullopt;
    }
    co_return result;
}

QCoro::Task<std::optional<IMaterial>> materialResult(Request request)
{
    return readResult<IMaterial>(std::move(request));
}

QCoro::Task<std::optional<Imaterialitem>> variantResult(Request request)
{
    return readResult<Imaterialitem>(std::move(request));
}

}  // namespace materialSheet
