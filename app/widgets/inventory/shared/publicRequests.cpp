/*
 * Loads branches, materials and movements for the inventory screens, and creates employees. The
 * three loads take one path: a lambda makes the request, a `read` callback parses the answer, and
 * noReturnRequest awaits the first and calls the second on success. onError is therefore reached
 * from two sides, with noReturnRequest's fixed text when the request fails and with the parser's
 * message when the data does not read. createEmployee awaits showLoadingWithRequest itself and
 * returns the result instead of calling back.
 */
#include "widgets/inventory/shared/publicRequests.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "widgets/inventory/shared/noReturnMyResult.h"

namespace public_requests {

QCoro::Task<void> fetchBranches(QString masterId, std::function<void(const QList<IBranch> &)> onSuccess,
                                std::function<void(const QString &)> onError, bool withEmployee)
{
    // The arguments are captured by copy, so the request holds its own values whenever it is run.
    const no_return_my_result::Request request = [masterId, withEmployee] {
        return IBranch::getBranches(masterId, withEmployee);
    };
    const std::function<void(const MyResult &)> read = [onSuccess, onError](const MyResult &result) {
        // A success without data counts as a business with no branches: onSuccess gets an empty
        // list, not a parse error.
        const Parsed<QList<IBranch>> branches =
            result.hasData() ? IBranch::fromJsonList(result.data) : Parsed<QList<IBranch>>(QList<IBranch>());
        if (branches) {
            onSuccess(*branches);
        } else {
            onError(branches.error().message());
        }
    };
    co_await no_return_my_result::noReturnRequest(request, read, onError);
}

QCoro::Task<void> fetchMaterials(QString masterId, std::function<void(const QList<IMaterial> &)> onSuccess,
                                 std::function<void(const QString &)> onError, bool showLoading)
{
    const no_return_my_result::Request request = [masterId] { return IMaterial::getMaterials(masterId); };
    const std::function<void(const MyResult &)> read = [onSuccess, onError](const MyResult &result) {
        // Unlike in fetchBranches, hasData is not asked first, so what an answer without data
        // becomes is decided by fromListJson.
        const Parsed<QList<IMaterial>> materials = IMaterial::fromListJson(result.data);
        if (materials) {
            onSuccess(*materials);
        } else {
            onError(materials.error().message());
        }
    };
    co_await no_return_my_result::noReturnRequest(request, read, onError, showLoading);
}

QCoro::Task<void> fetchInvoiceItemDetails(MovementQuery query,
                                          std::function<void(const QList<IInvoiceItemDetail> &)> onSuccess,
                                          std::function<void(const QString &)> onError, bool showLoading)
{
    const no_return_my_result::Request request = [query] {
        // The three ids are all strings, so the compiler would not notice two of them swapped;
        // keep them in the order getInvoiceItemDetails takes them.
        return IInvoiceItemDetail::getInvoiceItemDetails(query.masterId, query.branchId, query.materialId, query.color,
                                                         query.size, query.start, query.end);
    };
    const std::function<void(const MyResult &)> read = [onSuccess, onError](const MyResult &result) {
        const Parsed<QList<IInvoiceItemDetail>> lines = IInvoiceItemDetail::fromJsonList(result.data);
        if (lines) {
            onSuccess(*lines);
        } else {
            onError(lines.error().message());
        }
    };
    co_await no_return_my_result::noReturnRequest(request, read, onError, showLoading);
}

QCoro::Task<std::optional<MyResult>> createEmployee(IEmployee employee, QString masterId)
{
    const auto request = [employee, masterId] { return IEmployee::createEmployee(employee, masterId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return std::nullopt;
    }
    co_return result;
}

}  // namespace public_requests
