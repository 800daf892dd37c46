/*
 * Keeps one shared connection for the module, together with the pinning setting it was made under,
 * and stamps the service's headers on its requests.
 */
#include "inventory/inventoryConnection.h"

#include "core/navigator.h"
#include "inventory/inventoryLogin.h"

#include <QCoreApplication>

namespace {

struct Made {
    std::shared_ptr<Connection> connection;
    bool pinned = false;
};

Made &made()
{
    static Made current;
    return current;
}

}  // namespace

std::shared_ptr<Connection> InventoryConnection::instance()
{
    Made &current = made();
    // Replacing the connection drops only this reference; a caller still holding the old one keeps
    // it alive.
    if (!current.connection || current.pinned != Connection::pinningEnabled()) {
        // The static's initialiser runs once, so remaking the connection does not register the
        // routine again.
        static const bool dropped = [] {
            // TLS sockets close with the application, not after it among the statics.
            qAddPostRoutine([] { made().connection.reset(); });
            return true;
        }();
        Q_UNUSED(dropped);
        current.connection = Connection::create(Navigator::root(), &InventoryConnection::requestInterceptor);
        current.pinned = Connection::pinningEnabled();
    }
    return current.connection;
}

void InventoryConnection::requestInterceptor(QNetworkRequest &request)
{
    // Read at each call, so a renewed token is used without a new connection.
    request.setRawHeader(QByteArrayLiteral("Authorization"),
                         QByteArrayLiteral("Bearer ") + InventoryLogin::accessToken().toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
}
