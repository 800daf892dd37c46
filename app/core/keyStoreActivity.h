#pragma once
// Whether a keystore request keeps the program waiting: a locked keyring asks its user for a
// password, and until then nothing that needs a secret can go on. Screens say so meanwhile.

#include <QObject>

#include <chrono>

class KeyStoreActivity : public QObject {
    Q_OBJECT
public:
    static KeyStoreActivity &instance();

    // True while some request has waited longer than a keystore that works takes to answer.
    bool isWaiting() const { return m_slowRequests > 0; }

    // How long an answer may take before the request counts as waiting (0.4 s; five times as
    // long and its user must have been asked), and before it fails as timed out (60 s); tests
    // shorten them.
    static std::chrono::milliseconds quickAnswer();
    static std::chrono::milliseconds timeout();
    static void setTimings(std::chrono::milliseconds quickAnswer, std::chrono::milliseconds timeout);

    // A request became slow, or a slow one ended.
    void slowRequestStarted();
    void slowRequestEnded();

Q_SIGNALS:
    void waitingChanged(bool waiting);

private:
    KeyStoreActivity() = default;

    int m_slowRequests = 0;
};
