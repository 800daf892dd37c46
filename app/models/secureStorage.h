#pragma once
// The application's few secrets on disk (token, remembered phone and password, the signed-in
// member, the app mode, the cached branch members): one JSON file of name to AES-encrypted
// text, whose key lives in the operating system's keystore. Every operation goes through one
// queue, so overlapping callers never lose one another's changes.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class SecureStorage : public QObject {
    Q_OBJECT
public:
    // Fails with std::invalid_argument "Key cannot be empty" for an empty name, and with
    // std::runtime_error when the value cannot be encrypted or the file cannot be written.
    static QCoro::Task<void> setItem(QString name, QString value);
    // None when the name is absent (or empty); the empty text when the value stored is empty or
    // cannot be decrypted.
    static QCoro::Task<std::optional<QString>> getItem(QString name);
    // Errors are only printed.
    static QCoro::Task<void> removeItem(QString name);
    // A keystore that refuses, fails or does not answer fails every operation but removeItem
    // with a KeyStoreError (core/keyStore.h), never with a value that reads as signed out.

    // Asks the keystore for the key once, so that a locked keyring opens (or fails with a
    // KeyStoreError) before anything needs a value.
    static QCoro::Task<void> checkKeystore();

    // Set when the store was deleted because its key had gone from the keystore.
    static bool cacheWasReset();
    static void clearCacheWasReset();

    // The store file (".secure_cache" in the application-support folder unless set) and the
    // keystore service its key is kept under (the application's name unless set).
    static QString filePath();
    static void setLocation(const QString &filePath, const QString &keyService);

    // Emits `cacheReset`; the operations themselves are static.
    static SecureStorage *instance();

Q_SIGNALS:
    // The store was dropped with its entries: the user has to sign in again.
    void cacheReset();

private:
    SecureStorage() = default;
};
