#pragma once
// The splash's state: whether the start-up sequence still runs (the shell shows the splash
// while it does), the status line under the logo and where the logo stands. Going home re-arms
// it, so the sequence runs again. The status line is kept as a translation key, so that a new
// language shows at once. It also tells when the system keyring keeps the sequence waiting.

#include "core/currentInstance.h"

#include <QObject>
#include <QRectF>
#include <QString>

class SplashProvider : public QObject, public CurrentInstance<SplashProvider> {
    Q_OBJECT
public:
    explicit SplashProvider(QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const QString &messageKey() const { return m_messageKey; }
    // Logo size, left and top in logical pixels.
    double logoSize() const { return m_logo.width(); }
    double logoLeft() const { return m_logo.left(); }
    double logoTop() const { return m_logo.top(); }
    // While the system keyring keeps the sequence waiting (it asks for its password).
    bool waitsForKeyring() const { return m_waitsForKeyring; }
    // The translation key of what stopped the sequence (a keyring that refused or did not
    // answer); "" while nothing did. The splash offers to try again.
    const QString &problemKey() const { return m_problemKey; }

    // Loading again, no message, the logo big and centred for the current window; the listeners
    // hear of it on the next turn of the event loop.
    void init();
    void setMessage(const QString &key);
    // The logo moves to the top-left corner.
    void setData();
    // The sequence is over: the shell shows the pages.
    void setIsLoading();
    void setProblem(const QString &key);

Q_SIGNALS:
    // After any change below.
    void changed();
    // The sequence started again, or ended (isLoading).
    void loadingChanged();
    // The status line, the keyring's wait or the problem: what the splash says.
    void messageChanged();
    // The logo's place.
    void logoMoved();

private:
    // Emits the named signal, then `changed`.
    void notify(void (SplashProvider::*signal)());
    void centreLogo();
    void setWaitsForKeyring(bool waits);

    bool m_isLoading = true;
    bool m_waitsForKeyring = false;
    QString m_messageKey;
    QString m_problemKey;
    QRectF m_logo;
};
