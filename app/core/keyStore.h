#pragma once
// Secrets kept by the operating system's keystore (Secret Service, Windows Credential Store,
// macOS Keychain). A keystore that refuses, fails or does not answer in time fails the call
// with a KeyStoreError. Only an installation that asks for it (a fallback file is given) keeps
// its secrets in a file that only the user can read, and only when the machine has no keystore
// at all; the console says so once.

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

class KeyStoreError : public std::runtime_error {
public:
    enum class Reason { refused, timedOut, unavailable, failed };

    KeyStoreError(Reason reason, const QString &message);
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

class KeyStore {
public:
    // `service` names this program's entries in the keystore; `fallbackFile` (empty: none) is
    // used only when there is no keystore.
    KeyStore(QString service, QString fallbackFile);

    // The secret stored under `name`, none when there is none.
    QCoro::Task<std::optional<QString>> read(QString name) const;
    QCoro::Task<void> write(QString name, QString secret) const;
    QCoro::Task<void> remove(QString name) const;

private:
    QString m_service;
    QString m_fallbackFile;
};
