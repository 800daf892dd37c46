#include "core/sslConfiguration.h"

#include "core/config.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QSslCertificate>

#include <optional>

namespace {

// Reading the system's CA store takes a noticeable time; it is read once per process.
const QList<QSslCertificate> &systemCaCertificates()
{
    static const QList<QSslCertificate> certificates = QSslConfiguration::systemCaCertificates();
    return certificates;
}

QSslConfiguration withExtraCas(QSslConfiguration configuration, const QString &extraCaFile)
{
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

// The extra CA file as it was read: the same path, written at the same moment, to the same size.
struct ExtraCaFile {
    QString path;
    QDateTime modified;
    qint64 size = 0;

    bool operator==(const ExtraCaFile &) const = default;
};

}  // namespace

QSslConfiguration sslConfiguration()
{
    const QSslConfiguration base = QSslConfiguration::defaultConfiguration();
    const QString extraCaFile = Config::current().extraCaFile;
    if (extraCaFile.isEmpty()) {
        return base;
    }
    // Every request asks for this: reading and comparing the certificates each time cost more
    // than the request itself. The file is read again when it changes.
    const QFileInfo info(extraCaFile);
    const ExtraCaFile file{extraCaFile, info.lastModified(), info.size()};
    struct Made {
        ExtraCaFile file;
        QSslConfiguration base;
        QSslConfiguration configuration;
    };
    static QMutex mutex;
    static std::optional<Made> made;
    const QMutexLocker locker(&mutex);
    if (!made || made->file != file || made->base != base) {
        made = Made{file, base, withExtraCas(base, extraCaFile)};
    }
    return made->configuration;
}
