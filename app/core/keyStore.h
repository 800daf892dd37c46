#pragma once
// Secrets kept by the operating system's keystore (Secret Service, Windows Credential Store,
// macOS Keychain) through QtKeychain. On a machine that has no usable keystore at all, they
// are kept in a file that only the user can read, and the console says so once.
// Failures raise std::runtime_error.

#include <QCoroTask>
#include <QString>

#include <optional>

class KeyStore {
public:
    // `service` names this program's entries in the keystore; `fallbackFile` is used only
    // when there is no keystore.
    KeyStore(QString service, QString fallbackFile);

    // The secret stored under `name`, none when there is none.
    QCoro::Task<std::optional<QString>> read(QString name) const;
    QCoro::Task<void> write(QString name, QString secret) const;
    QCoro::Task<void> remove(QString name) const;

private:
    QString service;
    QString fallbackFile;
};
