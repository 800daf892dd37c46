#pragma once
// TLS settings of every connection with standard validation (API requests, hubs, downloads):
// the system's trusted CAs, plus the extra CA file of the settings (test and demo peers) when
// one is set.

#include <QSslConfiguration>

QSslConfiguration sslConfiguration();
