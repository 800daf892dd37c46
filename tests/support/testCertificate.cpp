/*
 * Makes a key and a self-signed certificate with OpenSSL and hands both to Qt. describe fills in
 * and signs the certificate, derOf and pemOf turn certificate and key into bytes, and generate
 * loads those into Qt's types and writes the PEM file. The result sits in one shared constant
 * Data, so copies of a TestCertificate share a single folder. If a step fails, Data stays unset
 * and the getters answer empty values.
 */
#include "testCertificate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtDebug>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace kelmtest {

// QTemporaryDir cannot be copied, so copies of the certificate have to share this struct; its
// destruction removes the folder and the file.
struct TestCertificate::Data {
    QSslCertificate certificate;
    QSslKey privateKey;
    QTemporaryDir folder;
    QString pemFile;
};

namespace {

// Makes a stateless deleter from an OpenSSL free function, so that every early return releases
// what was made. The function must return void, which is why BIO uses BIO_free_all and not
// BIO_free.
template <typename T, void (*Free)(T *)>
struct Freer {
    void operator()(T *p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using BnPtr = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, Freer<X509_EXTENSION, X509_EXTENSION_free>>;

// Takes the oldest error off the calling thread's OpenSSL queue, usually the one nearest the
// cause.
QByteArray opensslError()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QByteArray(text);
}

QByteArray bioBytes(BIO *bio)
{
    // The pointer leads into the BIO's own memory, so the bytes are copied before the BIO is
    // freed.
    char *bytes = nullptr;
    const long size = BIO_get_mem_data(bio, &bytes);
    return QByteArray(bytes, int(size));
}

// A positive 127-bit serial, so two certificates never share one.
bool setRandomSerial(X509 *cert)
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return false;
    }
    // The first byte is the most significant one. A DER integer is signed, so with its top bit
    // clear the serial fits in 16 bytes without a leading zero.
    bytes[0] &= 0x7f;
    BnPtr serial(BN_bin2bn(bytes, sizeof bytes, nullptr));
    return serial && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)) != nullptr;
}

bool addExtension(X509 *cert, int nid, const char *value)
{
    X509V3_CTX context;
    // The certificate is named as both issuer and subject, as it signs itself. The "hash" value
    // reads the public key from the subject, so the key must already be set.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}

bool describe(X509 *cert, EVP_PKEY *key, const TestCertificate::Options &options)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime from = options.notBefore.isValid() ? options.notBefore : now.addDays(-1);
    const QDateTime until = options.notAfter.isValid() ? options.notAfter : now.addDays(30);
    const QByteArray commonName = options.commonName.toUtf8();
    const auto *commonNameBytes = reinterpret_cast<const unsigned char *>(commonName.constData());

    X509_NAME *name = X509_get_subject_name(cert);
    // The chain stops at the first failure, and its order matters: the name is filled before it is
    // copied to the issuer, the key is set before its identifier is hashed, and the signature
    // comes last because it covers all the rest. Version 2 is how X.509 encodes v3, which
    // extensions need.
    return X509_set_version(cert, 2) == 1 && setRandomSerial(cert)
        && ASN1_TIME_set(X509_getm_notBefore(cert), time_t(from.toSecsSinceEpoch())) != nullptr
        && ASN1_TIME_set(X509_getm_notAfter(cert), time_t(until.toSecsSinceEpoch())) != nullptr
        && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                      commonNameBytes, int(commonName.size()), -1, 0) == 1
        && X509_set_issuer_name(cert, name) == 1 && X509_set_pubkey(cert, key) == 1
        // Self-signed, so the one certificate is both the server's and the CA a client trusts.
        && addExtension(cert, NID_basic_constraints, "critical,CA:TRUE")
        && addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign")
        && addExtension(cert, NID_ext_key_usage, "serverAuth")
        && addExtension(cert, NID_subject_key_identifier, "hash")
        && addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")
        && X509_sign(cert, key, EVP_sha256()) > 0;
}

QByteArray derOf(X509 *cert)
{
    // Given a null pointer, i2d_X509 allocates the buffer itself; it has to be released with
    // OPENSSL_free once copied.
    unsigned char *der = nullptr;
    const int size = i2d_X509(cert, &der);
    if (size <= 0) {
        return {};
    }
    QByteArray bytes(reinterpret_cast<const char *>(der), size);
    OPENSSL_free(der);
    return bytes;
}

QByteArray pemOf(EVP_PKEY *key)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    // The traditional "EC PRIVATE KEY" form is the one QSslKey reads for QSsl::Ec.
    if (!bio || PEM_write_bio_PrivateKey_traditional(bio.get(), key, nullptr, nullptr, 0, nullptr,
                                                     nullptr) != 1) {
        return {};
    }
    return bioBytes(bio.get());
}

}  // namespace

TestCertificate TestCertificate::generate(const Options &options)
{
    TestCertificate result;
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    X509Ptr cert(X509_new());
    if (!key || !cert || !describe(cert.get(), key.get(), options)) {
        qWarning("TestCertificate: %s", opensslError().constData());
        return result;
    }

    auto data = std::make_shared<Data>();
    data->certificate = QSslCertificate(derOf(cert.get()), QSsl::Der);
    data->privateKey = QSslKey(pemOf(key.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    data->pemFile = data->folder.filePath(QStringLiteral("testCertificate.pem"));
    QFile file(data->pemFile);
    // Qt reports bytes it cannot read by a null certificate or key, so both are checked here. The
    // file is written only if everything before it succeeded.
    if (data->certificate.isNull() || data->privateKey.isNull() || !data->folder.isValid()
        || !file.open(QIODevice::WriteOnly) || file.write(data->certificate.toPem()) < 0) {
        qWarning("TestCertificate: cannot hand the certificate to Qt or write %s",
                 qPrintable(data->pemFile));
        return result;
    }
    // Set only now, so that a half-filled Data never gets out. The file is closed on return,
    // before a caller can ask for its path.
    result.data = std::move(data);
    return result;
}

TestCertificate TestCertificate::generate()
{
    // An overload, because Options has default member initialisers and compilers reject
    // `Options{}` as a default argument inside the enclosing class.
    return generate(Options{});
}

TestCertificate TestCertificate::expired()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Both ends count from the same moment, giving a span of 29 days that ended a full day ago.
    // The common name keeps its default.
    return generate(Options{now.addDays(-30), now.addDays(-1)});
}

TestCertificate TestCertificate::notYetValid()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return generate(Options{now.addDays(1), now.addDays(30)});
}

bool TestCertificate::isNull() const
{
    return !data;
}

QSslCertificate TestCertificate::certificate() const
{
    return data ? data->certificate : QSslCertificate();
}

QSslKey TestCertificate::privateKey() const
{
    return data ? data->privateKey : QSslKey();
}

QString TestCertificate::pin() const
{
    // The hash covers the whole certificate and not just its public key, so a new certificate for
    // the same key would have another pin. The 32 bytes become 44 characters.
    return data ? QString::fromLatin1(
               QCryptographicHash::hash(data->certificate.toDer(), QCryptographicHash::Sha256)
                   .toBase64())
                : QString();
}

QString TestCertificate::pemFile() const
{
    return data ? data->pemFile : QString();
}

}  // namespace kelmtest
