#include "core/sslConfiguration.h"

#include "core/config.h"

#include <QSslCertificate>

namespace {

// Reading the system's CA store takes a noticeable time; it is read once per process.
const QList<QSslCertificate> &systemCaCertificates()
{
    static const QList<QSslCertificate> certificates = QSslConfiguration::systemCaCertificates();
    return certificates;
}

}  // namespace

QSslConfiguration sslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString extraCaFile = Config::current().extraCaFile;
    if (extraCaFile.isEmpty()) {
        return configuration;
    }
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
    if (extra.isEmpty()) {
        qWarning("TLS: no certificate could be read from the extra CA file %s",
                 qPrintable(extraCaFile));
        return configuration;
    }
    // Setting the list explicitly turns off the on-demand loading of the system's CAs, so
    // they are put in the list too (unless the process default already lists them).
    QList<QSslCertificate> trusted = configuration.caCertificates();
    if (trusted.isEmpty()) {
        trusted = systemCaCertificates();
    }
    for (const QSslCertificate &certificate : extra) {
        if (!trusted.contains(certificate)) {
            trusted.append(certificate);
        }
    }
    configuration.setCaCertificates(trusted);
    return configuration;
}
