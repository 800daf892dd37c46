/*
 * Makes and checks the stored form of a return code and slows down guessing. hash writes the form,
 * readStored takes it apart, and derive computes the hash for both making and checking. attempt
 * looks first at the stored form, then at a running wait and only then at the code. The count of
 * wrong codes is kept in memory and ends with the process.
 */
#include "core/returnCode.h"

#include "core/cipher.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>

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

struct StoredForm {
    int iterations = 0;
    QByteArray salt;
    QByteArray expected;
};

// The parts of a stored form; none when it is empty or malformed.
std::optional<StoredForm> readStored(const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != u"pbkdf2-sha256"_s) {
        return std::nullopt;
    }
    bool isNumber = false;
    StoredForm form{parts.at(1).toInt(&isNumber), QByteArray::fromHex(parts.at(2).toLatin1()),
                    QByteArray::fromHex(parts.at(3).toLatin1())};
    // fromHex skips characters that are not hex, so a damaged hash shows by its length: 64 hex
    // digits must give 32 bytes. The upper limit bounds the time one derive can take.
    if (!isNumber || form.iterations < 1 || form.iterations > maxIterations || form.salt.isEmpty()
        || form.expected.size() != hashSize) {
        return std::nullopt;
    }
    return form;
}

// The wrong codes of this run: how many in a row, and until when the next must wait.
struct Attempts {
    int wrong = 0;
    QDateTime waitUntil;
};

Attempts &attempts()
{
    static Attempts counted;
    return counted;
}

// The third wrong code in a row waits 30 seconds, the fourth 60, the seventh 480; the eighth would
// reach 960 and is cut to 900. The loop stops at the limit, so a long row of wrong codes cannot
// overflow the wait.
std::chrono::seconds waitAfter(int wrong)
{
    std::chrono::seconds wait = returnCode::firstWait;
    for (int extra = wrong - returnCode::freeAttempts; extra > 0 && wait < returnCode::longestWait; --extra) {
        wait *= 2;
    }
    return std::min(wait, returnCode::longestWait);
}

}  // namespace

namespace returnCode {

QString hash(const QString &code, int iterations)
{
    // The same code gives another form each time, so forms cannot be compared as text; matches
    // derives again with the salt and iterations it reads from the form.
    const QByteArray salt = cipher::randomBytes(saltSize);
    const QByteArray derived = derive(code, salt, iterations);
    return u"pbkdf2-sha256$"_s + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toHex()) + u'$'
        + QString::fromLatin1(derived.toHex());
}

bool matches(const QString &typed, const QString &stored)
{
    const std::optional<StoredForm> form = readStored(stored);
    if (!form) {
        return false;
    }
    const QByteArray derived = derive(typed, form->salt, form->iterations);
    // derive returns an empty array on failure, so the size is checked before hashSize bytes are
    // read.
    return derived.size() == hashSize && CRYPTO_memcmp(derived.constData(), form->expected.constData(), hashSize) == 0;
}

bool isConfigured(const QString &stored)
{
    return readStored(stored).has_value();
}

bool isValidCode(const QString &code)
{
    // QChar::isDigit would also take the digits of other scripts.
    return code.size() >= 4 && code.size() <= 8
        && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QString> settingsLine(const QString &code)
{
    if (!isValidCode(code)) {
        return std::nullopt;
    }
    return u"\"returnCodeHash\": \""_s + hash(code) + u'"';
}

Verdict attempt(const QString &typed, const QString &stored, const QDateTime &now)
{
    if (!isConfigured(stored)) {
        return {Verdict::Kind::notConfigured};
    }
    Attempts &counted = attempts();
    // A try during the wait is not counted and does not lengthen it.
    if (counted.waitUntil.isValid() && now < counted.waitUntil) {
        // Rounded up, so that 1 ms left reads as 1 second and 29001 ms as 30, never as 0.
        const qint64 left = (now.msecsTo(counted.waitUntil) + 999) / 1000;
        return {Verdict::Kind::wait, left};
    }
    if (matches(typed, stored)) {
        counted = {};
        return {Verdict::Kind::accepted};
    }
    ++counted.wrong;
    // The third wrong code still gets `wrong`; the wait shows at the next try. The count outlives
    // the wait, so one more wrong code then waits 60 seconds.
    if (counted.wrong >= freeAttempts) {
        counted.waitUntil = now.addSecs(waitAfter(counted.wrong).count());
    }
    return {Verdict::Kind::wrong};
}

void forgetAttempts()
{
    attempts() = {};
}

}  // namespace returnCode
