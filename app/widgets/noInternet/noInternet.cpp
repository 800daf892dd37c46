#include "widgets/noInternet/noInternet.h"

#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/theme.h"
#include "providers/deviceHub.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

NoInternet::NoInternet(DeviceHub &hub, QWidget *parent) : QWidget(parent), m_hub(hub)
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto *icon = new QLabel;
    icon->setPixmap(Icons::pixmap(Icons::wifiOff, 56, Qt::gray, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addSpacing(16);
    layout->addWidget(new MyText(QStringLiteral("No Internet Connection"),
                                 {.fontWeight = QFont::Medium, .fontSize = 24,
                                  .textAlign = Qt::AlignHCenter, .lineHeight = 32}));
    layout->addSpacing(8);
    for (const QString &line : {QStringLiteral("Slow or no internet connection"),
                                QStringLiteral("Please check your internet settings")}) {
        layout->addWidget(new MyText(line, {.fontWeight = QFont::Light,
                                            .textAlign = Qt::AlignHCenter}));
    }
    layout->addSpacing(24);
    m_retry = new Button([this] { detached(retry(), this); }, {.title = QStringLiteral("Retry"),
                                             .leadingIcon = Icons::refresh,
                                             .mainAxisAlignment = MainAxisAlignment::center});
    m_spinner = new CircularProgress;
    m_spinner->hide();
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void NoInternet::setBusy(bool busy)
{
    m_busy = busy;
    m_retry->setVisible(!busy);
    m_spinner->setVisible(busy);
}

QCoro::Task<void> NoInternet::retry()
{
    if (m_busy) {
        co_return;
    }
    setBusy(true);
    QPointer<NoInternet> self(this);
    // Whatever the system reports, a retry runs the real check.
    co_await m_hub.changeConnectionStatus(ConnectionKind::wifi);
    if (self) {
        setBusy(false);
    }
}
