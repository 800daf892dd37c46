// The ordering screen's cart footer, its pay button and the kiosk's idle time-out.

#include "widgets/menu/menuWidget.h"

#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "providers/dataProvider.h"
#include "widgets/menu/cartFooter.h"
#include "widgets/menu/groups/floatingGroups.h"
#include "widgets/menu/kioskIdleTimer.h"
#include "widgets/menu/modal/cartModal.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void MenuWidget::buildFooter()
{
    m_footerInset = new QWidget(this);
    m_footerInset->setFixedHeight(0);
    m_footerSlot->addWidget(m_footerInset);
    // Over the body's bottom rather than in the layout: it is taller than the body's inset
    // where the pay bar grows with the kiosk's scale.
    m_footer = new CartFooter(this, m_provider, this);
    m_footer->hide();
    connect(m_footer, &CartFooter::payRequested, this, [this] { detached(openCart(), this); });
    connect(m_footer, &CartFooter::geometryWanted, this, &MenuWidget::placeFooter);
    connect(&m_provider, &DataProvider::memberChanged, this, &MenuWidget::refreshFooter);
    if (Utils::appMode() != AppMode::kiosk) {
        return;
    }
    m_idle = new KioskIdleTimer(m_provider, KioskIdleIntervals::configured(), this);
    m_idle->watchActivity(this);
    connect(this, &MenuWidget::tickPauseRequested, m_idle, &KioskIdleTimer::pause);
    connect(this, &MenuWidget::tickResumeRequested, m_idle, &KioskIdleTimer::resume);
    connect(m_idle, &KioskIdleTimer::leaveRequested, this, [this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this);
        }
    });
}

int MenuWidget::footerInset() const
{
    return m_footerInset->height();
}

void MenuWidget::refreshFooter()
{
    m_footer->refresh();  // asks to be placed
}

void MenuWidget::placeFooter()
{
    const bool shown = m_footer->isWanted();
    m_footer->setVisible(shown);
    const int inset = shown ? qCeil(m_footer->metrics().footerHeight()) : 0;
    m_footerInset->setFixedHeight(inset);
    m_footerOverlap = 0;
    if (shown) {
        const int height = m_footer->sizeHint().height();
        m_footer->setGeometry(0, this->height() - height, width(), height);
        m_footer->raise();
        m_footerOverlap = qMax(0, height - inset);
    }
    // The floating groups keep clear of the footer.
    const int bottom = 24 + m_footerOverlap;
    if (m_tabs) {
        // 96 below the screen's top; the body starts under the app bar.
        m_tabs->place(qMax(0, 96 - m_body->y()), bottom);
    }
    if (m_dial) {
        m_dial->place(24, bottom);
    }
}

QCoro::Task<void> MenuWidget::openCart()
{
    if (m_cartOpen) {
        co_return;
    }
    QPointer<MenuWidget> self(this);
    m_cartOpen = true;
    const bool kiosk = Utils::appMode() == AppMode::kiosk;
    if (kiosk && m_idle) {
        m_idle->pause();
    }
    const QString branchId = m_branchId;
    const QVariant closedWith = co_await cartModal(branchId, &m_provider, m_hub);
    if (!self) {
        co_return;
    }
    m_cartOpen = false;
    if (closedWith.toString() == u"back"_s) {
        // A table's order went to the kitchen: the opener reloads.
        if (Navigator *navigator = Navigator::root(); navigator && navigator->close(this, u"refreshData"_s)) {
            co_return;
        }
    }
    if (m_idle) {
        m_idle->resetCountdown();
        if (kiosk) {
            m_idle->resume();
        }
    }
}
