/*
 * Holds what the splash shows and announces changes through a signal for the part that changed,
 * followed by the general changed signal. Setters store the new value before they notify, so a
 * listener that reads back sees it.
 */
#include "providers/splashProvider.h"

#include "core/keyStoreActivity.h"
#include "core/metrics.h"
#include "core/utils.h"

#include <QTimer>

SplashProvider::SplashProvider(QObject *parent) : QObject(parent)
{
    centreLogo();
    KeyStoreActivity &keystore = KeyStoreActivity::instance();
    m_waitsForKeyring = keystore.isWaiting();
    // The signal tells only later changes, so a wait already under way is read just before.
    connect(&keystore, &KeyStoreActivity::waitingChanged, this, &SplashProvider::setWaitsForKeyring);
}

void SplashProvider::centreLogo()
{
    // If the smaller side and the height are 900 and the width 1600, the logo is 180 wide, at left
    // 710 and top 150.
    const double size = Utils::screenMinSize() / 5;
    m_logo = QRectF((utils::screenWidth() - size) / 2, utils::screenHeight() / 6, size, size);
}

void SplashProvider::init()
{
    centreLogo();
    m_messageKey.clear();
    m_problemKey.clear();
    m_isLoading = true;
    // The state is already reset when init returns; only the signals wait. With this as context,
    // the timer dies with the provider.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT loadingChanged();
        Q_EMIT messageChanged();
        notify(&SplashProvider::logoMoved);
    });
}

void SplashProvider::setMessage(const QString &key)
{
    m_messageKey = key;
    notify(&SplashProvider::messageChanged);
}

void SplashProvider::setData()
{
    m_logo = QRectF(26, 12, 32, 32);
    notify(&SplashProvider::logoMoved);
}

void SplashProvider::setIsLoading()
{
    m_isLoading = false;
    notify(&SplashProvider::loadingChanged);
}

void SplashProvider::setProblem(const QString &key)
{
    m_problemKey = key;
    notify(&SplashProvider::messageChanged);
}

void SplashProvider::setWaitsForKeyring(bool waits)
{
    m_waitsForKeyring = waits;
    notify(&SplashProvider::messageChanged);
}

void SplashProvider::notify(void (SplashProvider::*signal)())
{
    Q_EMIT(this->*signal)();
    Q_EMIT changed();
}
