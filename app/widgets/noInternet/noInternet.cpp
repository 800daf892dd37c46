/*
 * Shows a centred offline message with a retry button that turns into a spinner while a connection
 * check runs. A tap starts retry() detached, setBusy() swaps the two widgets, and the page waits
 * for the hub to answer before swapping them back. The page does not read the result of the check
 * itself.
 */
#include "widgets/noInternet/noInternet.h"

#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/theme.h"
#include "localize/lang.h"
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
    auto *title = new MyText(QString(), {.fontWeight = QFont::Medium, .fontSize = 24,
                                         .textAlign = Qt::AlignHCenter, .lineHeight = 32});
    layout->addWidget(title);
    layout->addSpacing(8);
    auto *slow = new MyText(QString(), {.fontWeight = QFont::Light, .textAlign = Qt::AlignHCenter});
    auto *check = new MyText(QString(), {.fontWeight = QFont::Light, .textAlign = Qt::AlignHCenter});
    layout->addWidget(slow);
    layout->addWidget(check);
    layout->addSpacing(24);
    // The tap handler cannot await, so the task is started detached with this page as its context.
    m_retry = new Button([this] { detached(retry(), this); }, {.title = Lang::get(QStringLiteral("retry")),
                                             .leadingIcon = Icons::refresh,
                                             .mainAxisAlignment = MainAxisAlignment::center});
    // The labels are created empty and get their texts here. The lambda uses m_retry, so the
    // button has to exist before this call.
    screen::translated(this, [this, title, slow, check] {
        title->setText(Lang::get(QStringLiteral("no_internet_connection")));
        slow->setText(Lang::get(QStringLiteral("slow_or_no_internet")));
        check->setText(Lang::get(QStringLiteral("check_internet_settings")));
        m_retry->setTitle(Lang::get(QStringLiteral("retry")));
    });
    m_spinner = new CircularProgress;
    m_spinner->hide();
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

// The flag and both widgets change together, so exactly one of button and spinner is unhidden.
void NoInternet::setBusy(bool busy)
{
    m_busy = busy;
    m_retry->setVisible(!busy);
    m_spinner->setVisible(busy);
}

QCoro::Task<void> NoInternet::retry()
{
    // A second call during a running check ends here, so checks started from this page do not
    // overlap.
    if (m_busy) {
        co_return;
    }
    setBusy(true);
    // The page may be deleted while the check is awaited; after that only this guarded pointer may
    // be touched, not a member.
    QPointer<NoInternet> self(this);
    // Whatever the system reports, a retry runs the real check.
    co_await m_hub.changeConnectionStatus(ConnectionKind::wifi);
    if (self) {
        setBusy(false);
    }
}
