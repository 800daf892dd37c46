#pragma once
// AES-256 in counter mode over PKCS #7-padded data, and random bytes from the system's secure
// source (OpenSSL). Failures raise std::runtime_error with OpenSSL's reason.

#include <QByteArray>
#include <QString>

namespace cipher {

inline constexpr int keySize = 32;
inline constexpr int blockSize = 16;

// `count` bytes from a cryptographically secure random source.
QByteArray randomBytes(int count);

// Pads `plain` to whole blocks (PKCS #7) and encrypts it; `counter` is the initial 16-byte
// counter block, counted up as one 128-bit big-endian number per block.
QByteArray encrypt(const QByteArray &key, const QByteArray &counter, const QByteArray &plain);

// The reverse of `encrypt`; padding that is not PKCS #7 is an error.
QByteArray decrypt(const QByteArray &key, const QByteArray &counter, const QByteArray &data);

// A text stored as the base64 of its counter block followed by its encrypted UTF-8 bytes; the
// stored form that is not base64, too short, badly padded or not UTF-8 is an error.
QString decryptText(const QByteArray &key, const QString &stored);

}  // namespace cipher
