/*
 * Encrypts and decrypts whole byte arrays through one keystream routine, with the padding added
 * before it or checked and removed after it. The text form sits on top: it splits the decoded
 * bytes into counter block and ciphertext and reads the result as UTF-8. Failures leave as
 * exceptions, so no half-processed data is returned. The counter block comes from the caller and
 * must differ for each message under one key, since CTR would otherwise repeat its keystream.
 */
#include "core/cipher.h"

#include <QStringDecoder>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace cipher {

namespace {

// Takes the oldest entry of OpenSSL's error queue as the reason, then empties the queue so that a
// leftover is not blamed for a later failure.
[[noreturn]] void fail(const std::string &what)
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        throw std::runtime_error(what);
    }
    char reason[256];
    ERR_error_string_n(code, reason, sizeof reason);
    throw std::runtime_error(what + ": " + reason);
}

// OpenSSL gets bare pointers and reads 32 and 16 bytes from them whatever the arrays hold, so the
// lengths must be checked first.
void checkParameters(const QByteArray &key, const QByteArray &counter)
{
    if (key.size() != keySize) {
        throw std::runtime_error("invalid key length " + std::to_string(key.size()) + ", expected " +
                                 std::to_string(keySize));
    }
    if (counter.size() != blockSize) {
        throw std::runtime_error("invalid counter block length " + std::to_string(counter.size()));
    }
}

// CTR is its own inverse: the same keystream XORed over the data.
QByteArray applyKeystream(const QByteArray &key, const QByteArray &counter, const QByteArray &data)
{
    checkParameters(key, counter);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (!context) {
        fail("cannot create cipher context");
    }
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *counterBytes = reinterpret_cast<const unsigned char *>(counter.constData());
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, keyBytes, counterBytes) != 1) {
        fail("cannot start AES-256-CTR");
    }
    QByteArray out(data.size(), Qt::Uninitialized);
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                          reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) != 1) {
        fail("AES-256-CTR failed");
    }
    int tail = 0;
    if (EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(out.data()) + written, &tail) !=
        1) {
        fail("AES-256-CTR failed");
    }
    out.truncate(written + tail);
    return out;
}

// The last byte gives the pad's length, 1 to 16, and that many bytes at the end must all hold it:
// an ending of 03 03 03 loses three bytes, 01 03 03 is refused. Empty input counts as a pad of 0
// and is refused too.
QByteArray unpad(const QByteArray &padded)
{
    const int pad = padded.isEmpty() ? 0 : static_cast<unsigned char>(padded.back());
    if (pad < 1 || pad > blockSize || pad > padded.size()) {
        throw std::runtime_error("invalid padding");
    }
    for (qsizetype i = padded.size() - pad; i < padded.size(); ++i) {
        if (static_cast<unsigned char>(padded.at(i)) != pad) {
            throw std::runtime_error("invalid padding");
        }
    }
    return padded.first(padded.size() - pad);
}

}  // namespace

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1) {
        fail("no secure random bytes");
    }
    return bytes;
}

QByteArray encrypt(const QByteArray &key, const QByteArray &counter, const QByteArray &plain)
{
    // Whole blocks get one block more, so that there is always a pad to remove: 20 bytes get 16 -
    // 4 = 12, and 16 bytes get 16, both making 32.
    const int pad = blockSize - int(plain.size() % blockSize);
    return applyKeystream(key, counter, plain + QByteArray(pad, char(pad)));
}

QByteArray decrypt(const QByteArray &key, const QByteArray &counter, const QByteArray &data)
{
    if (data.isEmpty() || data.size() % blockSize != 0) {
        throw std::runtime_error("ciphertext of " + std::to_string(data.size()) +
                                 " bytes is not whole blocks");
    }
    return unpad(applyKeystream(key, counter, data));
}

QString decryptText(const QByteArray &key, const QString &stored)
{
    // Without the abort option Qt would skip characters that are not base64 and decode the rest.
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        throw std::runtime_error("the stored value is not base64");
    }
    const QByteArray bytes = *decoded;
    // Exactly 16 bytes pass here but leave an empty ciphertext, which decrypt refuses.
    if (bytes.size() < blockSize) {
        throw std::runtime_error("the stored value is too short");
    }
    const QByteArray plain = decrypt(key, bytes.first(blockSize), bytes.sliced(blockSize));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(plain);
    if (utf8.hasError()) {
        throw std::runtime_error("the value is not UTF-8");
    }
    return text;
}

}  // namespace cipher
