#include "widgets/menu/payment/paymentWidget.h"

#include "components/screen.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentSession.h"

#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

PaymentWidget::PaymentWidget(const Branch &branch, bool isVip, QWidget *parent)
    : QWidget(parent),
      m_holders(PaymentHolders::current()),
      m_session(new PaymentSession(branch, isVip, m_holders, this)),
      m_flows(new PaymentFlows(branch, m_holders, this)),
      m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_session, &PaymentSession::closeRequested, this, [this](const QVariant &result) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, result);
        }
    });
    connect(m_session, &PaymentSession::tableNoChanged, this, &PaymentWidget::rebuild);
    connect(m_flows, &PaymentFlows::paymentModeChanged, this, &PaymentWidget::rebuild);
    if (m_holders.provider) {
        connect(m_holders.provider, &DataProvider::saleChanged, this, &PaymentWidget::rebuild);
    }
    if (m_holders.hub) {
        connect(m_holders.hub, &PaymentHub::stateChanged, this, &PaymentWidget::rebuild);
    }
    screen::translated(this, [this] { rebuild(); });
    QTimer::singleShot(0, this, [this] { detached(m_session->initialLoad(), this); });
}

PaymentWidget::~PaymentWidget() = default;

void PaymentWidget::rebuild()
{
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    m_memberSale = sale ? *sale : MemberSale{};
    QWidget *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    column->addWidget(buildBody(), 1);
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_layout->addWidget(m_content);
}

void PaymentWidget::keyPressEvent(QKeyEvent *event)
{
    // The system back action decides nothing by itself: tapBack does.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        m_session->tapBack();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
