#include "providers/splashProvider.h"

#include "core/metrics.h"
#include "core/utils.h"

#include <QTimer>

SplashProvider::SplashProvider(QObject *parent) : QObject(parent)
{
    centreLogo();
}

void SplashProvider::centreLogo()
{
    const double size = Utils::screenMinSize() / 5;
    logo_ = QRectF((utils::screenWidth() - size) / 2, utils::screenHeight() / 6, size, size);
}

void SplashProvider::init()
{
    centreLogo();
    messageKey_.clear();
    isLoading_ = true;
    QTimer::singleShot(0, this, &SplashProvider::changed);
}

void SplashProvider::setMessage(const QString &key)
{
    messageKey_ = key;
    Q_EMIT changed();
}

void SplashProvider::setData()
{
    logo_ = QRectF(26, 12, 32, 32);
    Q_EMIT changed();
}

void SplashProvider::setIsLoading()
{
    isLoading_ = false;
    Q_EMIT changed();
}
