#pragma once
// The inventory module's one HTTP client: under the main connection's certificate policy and
// time-outs, every request carries exactly the service's "Authorization" (its own access
// token, "Bearer " alone before a sign-in) and the JSON content type; no language.

#include "core/connection.h"

#include <QNetworkRequest>

#include <memory>

class InventoryConnection {
public:
    InventoryConnection() = delete;

    // Made on first use; made again when pinning has been switched since.
    static std::shared_ptr<Connection> instance();
    static void requestInterceptor(QNetworkRequest &request);
};
