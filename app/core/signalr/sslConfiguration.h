#pragma once
// TLS settings of the hub connections: the system's trusted CAs and standard validation, plus
// the extra CA file of the settings (test and demo peers) when one is set.

#include <QSslConfiguration>

namespace signalr {

QSslConfiguration sslConfiguration();

}  // namespace signalr
