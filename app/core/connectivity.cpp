/*
 * Reduces the system's reachability and transport medium to one ConnectionKind, held by a
 * process-wide object that reads both again when either changes and emits the result.
 */
#include "core/connectivity.h"

#include <QNetworkInformation>

namespace {

// Read only in the constructor, so it has to be set before the first call of instance().
bool systemMonitorEnabled = true;

ConnectionKind kindOf(const QNetworkInformation &info)
{
    // Tested before the medium: Local, Site or Unknown reachability over Wi-Fi still gives wifi.
    if (info.reachability() == QNetworkInformation::Reachability::Disconnected) {
        return ConnectionKind::none;
    }
    switch (info.transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet: return ConnectionKind::ethernet;
    case QNetworkInformation::TransportMedium::WiFi: return ConnectionKind::wifi;
    case QNetworkInformation::TransportMedium::Cellular: return ConnectionKind::mobile;
    default: return ConnectionKind::other;
    }
}

}  // namespace

Connectivity &Connectivity::instance()
{
    static Connectivity connectivity;
    return connectivity;
}

void Connectivity::setSystemMonitorEnabled(bool enabled)
{
    systemMonitorEnabled = enabled;
}

Connectivity::Connectivity()
{
    // Without a backend no signal is connected and m_kind keeps its initial value.
    if (!systemMonitorEnabled || !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        return;
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    m_kind = kindOf(*info);
    const auto follow = [this] { readSystem(); };
    connect(info, &QNetworkInformation::reachabilityChanged, this, follow);
    connect(info, &QNetworkInformation::transportMediumChanged, this, follow);
}

void Connectivity::readSystem()
{
    if (const QNetworkInformation *info = QNetworkInformation::instance()) {
        report(kindOf(*info));
    }
}

void Connectivity::report(ConnectionKind kind)
{
    m_kind = kind;
    // Emitted even for an unchanged kind: going from Local to Online over Ethernet sends ethernet
    // again.
    Q_EMIT changed(kind);
}
