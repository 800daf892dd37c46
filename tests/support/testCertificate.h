#pragma once
// A self-signed TLS certificate made at test time for the local peers on 127.0.0.1. Each call of
// `generate` makes a new key and serial, so two calls give two different certificates (and pins).

#include <QDateTime>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <memory>

namespace kelmtest {

class TestCertificate {
public:
    struct Options {
        // Null dates mean "from a day ago" and "for thirty days from now".
        QDateTime notBefore;
        QDateTime notAfter;
        QString commonName = QStringLiteral("Kelm test peer");
    };

    // An EC P-256 certificate for "127.0.0.1" and "localhost" (subjectAltName IP and DNS).
    // Null (isNull) when OpenSSL fails; the reason is logged.
    static TestCertificate generate(const Options &options);
    static TestCertificate generate();
    static TestCertificate expired();      // ended yesterday
    static TestCertificate notYetValid();  // starts tomorrow

    bool isNull() const;
    QSslCertificate certificate() const;
    QSslKey privateKey() const;
    // Base64 of the SHA-256 of the certificate's DER encoding, as a pin setting holds it.
    QString pin() const;
    // The certificate as PEM in a temporary folder that lives as long as any copy of this
    // object: what a client adds as an extra trusted CA.
    QString pemFile() const;

private:
    struct Data;
    std::shared_ptr<const Data> data;
};

}  // namespace kelmtest
