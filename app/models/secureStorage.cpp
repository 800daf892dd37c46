/*
 * Keeps named texts encrypted in one JSON file, with the key held in the system keystore. Each
 * operation that touches the file or the keystore first takes a turn in one shared queue and holds
 * it until it ends, so a read, change and write of the whole map is never interleaved with
 * another. Writing goes through a temporary file and a backup; reading falls back to that backup.
 * A key missing from the keystore makes the stored texts unreadable, so the store is then dropped,
 * a flag is set and a signal sent before a new key is made.
 */
#include "models/secureStorage.h"

#include "core/cipher.h"
#include "core/config.h"
#include "core/keyStore.h"
#include "core/serialQueue.h"
#include "core/textMap.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const QString keyName = QStringLiteral("aes_encryption_key");
// With three attempts the pauses are 200 ms and 400 ms; the third failure is reported without a
// further wait.
constexpr int writeAttempts = 3;
constexpr std::chrono::milliseconds retryPause{200};

struct Location {
    QString file;
    QString keyService;
};

// Empty parts are filled on use rather than at start-up, when the application's name may not be
// set yet. Setting an empty path or service therefore brings its default back at the next call.
Location &location()
{
    static Location current;
    if (current.file.isEmpty()) {
        current.file = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                           .filePath(QStringLiteral(".secure_cache"));
    }
    if (current.keyService.isEmpty()) {
        current.keyService = QCoreApplication::applicationName();
    }
    return current;
}

// Stays set until clearCacheWasReset(); while it is set, a missing key does not clear the store or
// emit the signal again.
bool resetFlag = false;

SerialQueue &queue()
{
    static SerialQueue operations;
    return operations;
}

QString backupOf(const QString &path)
{
    return path + QStringLiteral(".bak");
}

// The key goes to a file beside the store only where the settings allow it.
KeyStore keyStoreFor(const QString &path)
{
    const QString fallbackFile = Config::current().keyFileFallback ? path + QStringLiteral(".key") : QString();
    return KeyStore(location().keyService, fallbackFile);
}

void print(const QString &line)
{
    qWarning().noquote() << line;
}

QString textOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// ---- the file ----

std::optional<TextMap> readMapFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return TextMap::fromJson(file.readAll());
}

// The backup is the only copy when a write stopped between its two renames. With neither file
// readable the store counts as empty, as on a first run.
TextMap readSecureFile(const QString &path)
{
    if (auto map = readMapFile(path)) {
        return *map;
    }
    return readMapFile(backupOf(path)).value_or(TextMap());
}

bool syncToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The store holds only ciphertext, but there is no reason to let others read it.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void writeTemp(const QString &temp, const QByteArray &json)
{
    QFile file(temp);
    // NewOnly refuses an existing file, and the permissions apply from creation, so the content is
    // never on disk with wider ones.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        fail(QStringLiteral("cannot create %1: %2").arg(temp, file.errorString()));
    }
    // The order matters: flush() hands Qt's buffer to the system and the sync then forces it to
    // disk, before the caller renames the file over the old store's place.
    if (file.write(json) != json.size() || !file.flush() || !syncToDisk(file)) {
        fail(QStringLiteral("cannot write %1: %2").arg(temp, file.errorString()));
    }
}

void removeIfExists(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove()) {
        fail(QStringLiteral("cannot delete %1: %2").arg(path, file.errorString()));
    }
}

// QFile::rename does not overwrite, so the target must be gone beforehand; replaceStore sees to
// that.
void renameFile(const QString &from, const QString &to)
{
    QFile file(from);
    if (!file.rename(to)) {
        fail(QStringLiteral("cannot rename %1 to %2: %3").arg(from, to, file.errorString()));
    }
}

// One attempt: the old store stays whole (as the file or as its backup) until the new one is
// complete on disk.
void replaceStore(const QString &path, const QString &temp, const QByteArray &json)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(QStringLiteral("cannot create the folder of %1").arg(path));
    }
    writeTemp(temp, json);
    // Without a main file, the backup may be the only good copy, so it is left alone until the new
    // store is in place.
    if (QFile::exists(path)) {
        removeIfExists(backupOf(path));
        renameFile(path, backupOf(path));
    }
    renameFile(temp, path);
    removeIfExists(backupOf(path));
}

// Time in milliseconds plus a random number gives each attempt its own name, which NewOnly in
// writeTemp depends on.
QString newTempPath(const QString &path)
{
    return path + QStringLiteral(".tmp.%1.%2")
                      .arg(QDateTime::currentMSecsSinceEpoch())
                      .arg(QRandomGenerator::global()->bounded(99999));
}

QCoro::Task<void> safeWrite(QString path, QByteArray json)
{
    for (int attempt = 0;; ++attempt) {
        const QString temp = newTempPath(path);
        // The message is carried out of the handler because C++ does not allow co_await inside a
        // catch block.
        QString error;
        try {
            replaceStore(path, temp, json);
            co_return;
        } catch (const std::exception &failure) {
            error = textOf(failure);
        }
        // Every failed attempt takes its own temporary file away, not only the last one.
        QFile::remove(temp);
        if (attempt == writeAttempts - 1) {
            fail(QStringLiteral("Failed to write file after %1 attempts: %2").arg(writeAttempts).arg(error));
        }
        co_await QCoro::sleepFor(retryPause * (attempt + 1));
    }
}

// ---- the key ----

struct Key {
    QByteArray bytes;
    bool fresh = false;  // made just now: nothing stored earlier can be read with it
};

// Runs when the keystore has no key. It counts the non-empty entries, so a store of one empty and
// two encrypted values gives 2 and is cleared, while one with only empty values is kept.
void handleMissingEncryptionMaterial(const QString &path)
{
    if (resetFlag) {
        return;
    }
    // Empty values were never encrypted and need no key: a store holding only those is not stale.
    const TextMap map = readSecureFile(path);
    const auto stale =
        std::count_if(map.begin(), map.end(), [](const auto &entry) { return !entry.second.isEmpty(); });
    if (stale == 0) {
        return;
    }
    print(QStringLiteral("SecureStorage: platform keystore no longer has the encryption key/IV, but "
                         ".secure_cache still holds %1 entrie(s) encrypted under the old one — the "
                         "platform likely reset its cipher. Clearing the now-undecryptable cache and "
                         "forcing re-authentication instead of silently returning empty values.")
              .arg(stale));
    // Set before the signal, so that a directly connected slot already sees cacheWasReset() as
    // true.
    resetFlag = true;
    // The backup was written under the old key as well; left behind, it would be read next.
    for (const QString &file : {path, backupOf(path)}) {
        try {
            removeIfExists(file);
        } catch (const std::exception &error) {
            print(QStringLiteral("SecureStorage: failed to clear stale cache: ") + textOf(error));
        }
    }
    // The operation that found the key missing still holds its queue turn here, so a slot must not
    // block waiting for another storage operation.
    Q_EMIT SecureStorage::instance()->cacheReset();
}

QCoro::Task<Key> getKey(QString path)
{
    const KeyStore keyStore = keyStoreFor(path);
    const std::optional<QString> stored = co_await keyStore.read(keyName);
    if (stored) {
        // Strict decoding matters: the default mode skips invalid characters and would quietly
        // yield a different key.
        const auto decoded =
            QByteArray::fromBase64Encoding(stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            // A damaged key is an error, not a missing one, so no new key replaces it and the
            // store is not cleared.
            fail(QStringLiteral("the stored key is not base64"));
        }
        co_return Key{*decoded, false};
    }
    handleMissingEncryptionMaterial(path);
    const QByteArray bytes = cipher::randomBytes(cipher::keySize);
    // The key is saved before it is handed out; if saving fails, nothing gets encrypted under a
    // key that would be lost.
    co_await keyStore.write(keyName, QString::fromLatin1(bytes.toBase64()));
    co_return Key{bytes, true};
}

// ---- the values ----

QCoro::Task<QString> encrypt(QString path, QString text)
{
    // Empty text is stored as it is, without asking the keystore; decrypt has the matching
    // shortcut.
    if (text.isEmpty()) {
        co_return QString();
    }
    try {
        const Key key = co_await getKey(path);
        // Drawn anew for each value and stored in front of the ciphertext, since decrypting needs
        // it again; equal texts thus give different stored texts.
        const QByteArray counter = cipher::randomBytes(cipher::blockSize);
        co_return QString::fromLatin1(
            (counter + cipher::encrypt(key.bytes, counter, text.toUtf8())).toBase64());
    } catch (const std::exception &error) {
        print(QStringLiteral("Encryption error for text length %1: %2").arg(text.size()).arg(textOf(error)));
        throw;
    }
}

// None when the key had to be made anew, so the value can no longer be read.
QCoro::Task<std::optional<QString>> decrypt(QString path, QString stored)
{
    if (stored.isEmpty()) {
        co_return QString();
    }
    try {
        const Key key = co_await getKey(path);
        if (key.fresh) {
            co_return std::nullopt;
        }
        co_return cipher::decryptText(key.bytes, stored);
    } catch (const KeyStoreError &) {
        // The value may be fine; reading it as empty would look like a sign-out.
        throw;
    } catch (const std::exception &error) {
        print(QStringLiteral("Decryption error: ") + textOf(error));
        // A damaged value or key text reads as empty, whereas a keystore failure is passed on
        // above.
        co_return QString();
    }
}

}  // namespace

QCoro::Task<void> SecureStorage::setItem(QString name, QString value)
{
    if (name.isEmpty()) {
        throw std::invalid_argument("Key cannot be empty");
    }
    // Held in a local until the coroutine ends, so the turn also covers the retries and pauses of
    // the write.
    const auto turn = co_await queue().turn();
    const QString path = location().file;
    // Encrypt before reading the map: when the key had gone, encrypting clears the old file,
    // and its entries must not be written back.
    const QString encrypted = co_await encrypt(path, value);
    TextMap map = readSecureFile(path);
    map.set(name, encrypted);
    co_await safeWrite(path, map.toJson());
}

QCoro::Task<std::optional<QString>> SecureStorage::getItem(QString name)
{
    if (name.isEmpty()) {
        co_return std::nullopt;
    }
    const auto turn = co_await queue().turn();
    const QString path = location().file;
    // The map is read before any key is fetched, so an absent name never reaches the keystore and
    // cannot trigger a reset.
    const std::optional<QString> stored = readSecureFile(path).value(name);
    if (!stored) {
        co_return std::nullopt;
    }
    co_return co_await decrypt(path, *stored);
}

QCoro::Task<void> SecureStorage::removeItem(QString name)
{
    if (name.isEmpty()) {
        co_return;
    }
    const auto turn = co_await queue().turn();
    const QString path = location().file;
    TextMap map = readSecureFile(path);
    map.remove(name);
    // The file is rewritten whether or not the name was there; a failed write is printed and the
    // entry stays on disk.
    try {
        co_await safeWrite(path, map.toJson());
    } catch (const std::exception &error) {
        print(QStringLiteral("Error removing %1: %2").arg(name, textOf(error)));
    }
}

QCoro::Task<void> SecureStorage::checkKeystore()
{
    const auto turn = co_await queue().turn();
    // The key read is discarded, and a missing one is neither created here nor treated as a reset.
    co_await keyStoreFor(location().file).read(keyName);
}

bool SecureStorage::cacheWasReset()
{
    return resetFlag;
}

void SecureStorage::clearCacheWasReset()
{
    resetFlag = false;
}

QString SecureStorage::filePath()
{
    return location().file;
}

// Changes only where later operations look; files and keys at the former place are not moved.
void SecureStorage::setLocation(const QString &filePath, const QString &keyService)
{
    location() = Location{filePath, keyService};
}

SecureStorage *SecureStorage::instance()
{
    static SecureStorage storage;
    return &storage;
}
