#include "core/returnCode.h"

#include "core/cipher.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int saltSize = 16;
constexpr int hashSize = 32;
constexpr int maxIterations = 10000000;  // a stored form asking more is not ours

QByteArray derive(const QString &code, const QByteArray &salt, int iterations)
{
    const QByteArray secret = code.toUtf8();
    QByteArray out(hashSize, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), hashSize, reinterpret_cast<unsigned char *>(out.data()));
    return ok == 1 ? out : QByteArray();
}

}  // namespace

namespace returnCode {

QString hash(const QString &code, int iterations)
{
    const QByteArray salt = cipher::randomBytes(saltSize);
    const QByteArray derived = derive(code, salt, iterations);
    return u"pbkdf2-sha256$"_s + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toHex()) + u'$'
        + QString::fromLatin1(derived.toHex());
}

bool matches(const QString &typed, const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != u"pbkdf2-sha256"_s) {
        return false;
    }
    bool isNumber = false;
    const int iterations = parts.at(1).toInt(&isNumber);
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    if (!isNumber || iterations < 1 || iterations > maxIterations || salt.isEmpty() || expected.size() != hashSize) {
        return false;
    }
    const QByteArray derived = derive(typed, salt, iterations);
    return derived.size() == hashSize && CRYPTO_memcmp(derived.constData(), expected.constData(), hashSize) == 0;
}

}  // namespace returnCode
