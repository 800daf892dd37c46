#include "inventory/productInvoice.h"

#include "core/connection.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"

#include <QNetworkRequest>

using namespace Qt::StringLiterals;

QCoro::Task<MyResult> sendProductInvoice(QString mainToken, QString inventoryToken, QString masterId)
{
    if (masterId.isEmpty()) {
        co_return MyResult::error(Lang::get(u"issue_from_sales_no_business"_s));
    }
    // A client of its own under the main connection's certificate policy, with these two
    // headers alone: none of the main API's, no renewal.
    const std::shared_ptr<Connection> connection =
        Connection::create(Navigator::root(), [mainToken, inventoryToken](QNetworkRequest &request) {
            request.setRawHeader("Authorization", "Bearer " + mainToken.toUtf8());
            request.setRawHeader("X-Second-Api-Token", inventoryToken.toUtf8());
        });
    const MyResult result = co_await Utils::requestChangeOver(
        connection, utils::myUrl(u"invoice/products"_s, u"masterId="_s + utils::queryValue(masterId) + u"&branchId="_s),
        HttpRequestType::post);
    co_return result;
}
