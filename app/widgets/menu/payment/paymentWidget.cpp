/*
 * Joins the sale, the bar and three pages into one screen. The constructor builds the parts,
 * connects the signals and then starts load, which chooses between loading, content and error.
 * Separately, showSale copies the provider's current sale, picks the empty, unpaid or paid page
 * and updates the bar from the same copy. A change of the hub's state reaches only the bar. The
 * screen closes itself only when the session asks for it through closeRequested.
 */
#include "widgets/menu/payment/paymentWidget.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentPaidView.h"
#include "widgets/menu/payment/paymentSaleRules.h"
#include "widgets/menu/payment/paymentSession.h"
#include "widgets/menu/payment/paymentUnpaidView.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PaymentWidget::PaymentWidget(const Branch &branch, bool isVip, QWidget *parent)
    : PaymentWidget(branch, isVip, PaymentHolders::required(), parent)
{
}

// The session and the flows are given m_holders, not the parameter, which has been moved from by
// then. This relies on m_holders being declared before them in the class, since members are
// initialised in that order.
PaymentWidget::PaymentWidget(const Branch &branch, bool isVip, PaymentHolders holders, QWidget *parent)
    : QWidget(parent),
      m_holders(std::move(holders)),
      m_session(new PaymentSession(branch, isVip, m_holders, this)),
      m_flows(new PaymentFlows(branch, m_holders, this))
{
    // Lets the widget take keyboard focus, which keyPressEvent needs to see Escape and Back.
    setFocusPolicy(Qt::StrongFocus);
    // The leading icon shows while the device-based method is offered; it has nothing to do yet.
    m_deviceMethod = new MyIconButton({.icon = Icons::receipt});
    m_reissue = new MyIconButton({.icon = Icons::receipt,
                                  .onTap = [this] { detached(m_session->chooseEbarimt(true), this); }});
    m_print = new MyIconButton({.icon = Icons::print, .onTap = [this] { detached(m_session->print(), this); }});
    m_close = new MyIconButton({.icon = Icons::close, .onTap = [this] { m_session->tapBack(); }});
    m_bar = new PageAppBar({.actions = {m_reissue, m_print, m_close}, .backButton = m_deviceMethod});
    m_pages = new QStackedWidget;
    m_empty = new QWidget;
    m_unpaid = new PaymentUnpaidView(*m_session, *m_flows, m_holders);
    m_paid = new PaymentPaidView(*m_session);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_unpaid);
    m_pages->addWidget(m_paid);
    // Load is also handed to the state widget, so that loading can be started again from there.
    m_state = new ScreenState(m_pages, [this] { detached(load(), this); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_state, 1);

    // The session knows no widgets, so the screen closes itself on its behalf. Without a root
    // navigator the request has no effect.
    connect(m_session, &PaymentSession::closeRequested, this, [this](const QVariant &result) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, result);
        }
    });
    // The pager number can change while the sale stays the same, so it needs its own way to
    // showSale.
    connect(m_session, &PaymentSession::tableNoChanged, this, &PaymentWidget::showSale);
    screen::bind(this, m_holders.provider.data(), &DataProvider::saleChanged, [this] { showSale(); });
    // The hub may be absent; the screen then works without following its state.
    if (m_holders.hub) {
        screen::bind(this, m_holders.hub.data(), &PaymentHub::stateChanged, [this] { showBar(); });
    }
    screen::translated(this, [this] { retranslate(); });
    // Started last, because load uses the state widget and its results arrive through the
    // connections made above.
    detached(load(), this);
}

PaymentWidget::~PaymentWidget() = default;

QCoro::Task<void> PaymentWidget::load()
{
    m_state->showLoading();
    const std::optional<MyResult> loaded = co_await m_session->initialLoad();
    // Leaves the state widget alone: a newer load has its own loading state and outcome, which
    // this one must not overwrite.
    if (!loaded) {
        co_return;  // closed, or a newer load took over
    }
    if (loaded->status) {
        m_state->showContent();
    } else {
        m_state->showError(u"Error loading payment data."_s);
    }
}

void PaymentWidget::showSale()
{
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    // Works on a copy, so the page and the bar show the same sale; with no sale, an empty one
    // clears the old figures.
    m_memberSale = sale ? *sale : MemberSale{};
    // Tested before the payment, so a sale without items, such as one not loaded yet, gets neither
    // the paid nor the unpaid page.
    if (m_memberSale.items.isEmpty()) {
        m_pages->setCurrentWidget(m_empty);
    } else if (isSalePaid(m_memberSale)) {
        // The page is filled before it is brought to the front, so the previous sale's figures do
        // not show up first.
        m_paid->showSale(m_memberSale);
        m_pages->setCurrentWidget(m_paid);
    } else {
        m_unpaid->showSale(m_memberSale);
        m_pages->setCurrentWidget(m_unpaid);
    }
    showBar();
}

void PaymentWidget::showBar()
{
    // Reads the copy made by showSale, so a change of the hub's state alone does not pick up a new
    // sale.
    const bool paid = isSalePaid(m_memberSale);
    m_bar->setTitle(Lang::get(paid ? u"payment_successful"_s : u"payment"_s).toUpper());
    // The lower-cased state name serves as language key: a state called Connected is looked up as
    // "connected". Without a hub the part after the bar stays empty.
    const QString hubState = m_holders.hub ? Lang::get(m_holders.hub->stateName().toLower()) : QString();
    m_bar->setSubTitle(paid ? QString() : Lang::get(u"auto_payment_checker"_s) + u" | "_s + hubState);
    m_deviceMethod->setVisible(offersMethod(m_memberSale, paymentTypes::device));
    // Depends on isBuildVat rather than on the sale being paid, unlike the print button.
    m_reissue->setVisible(m_memberSale.isBuildVat());
    m_print->setVisible(paid);
    // The same actions again: the bar places them anew after their visibility changed.
    m_bar->setActions({m_reissue, m_print, m_close});
}

void PaymentWidget::retranslate()
{
    // The buttons show only icons, so these names are what a screen reader can announce.
    m_deviceMethod->setAccessibleName(Lang::get(u"payment_method_8"_s));
    m_reissue->setAccessibleName(Lang::get(u"ebarimt_reissue"_s));
    m_print->setAccessibleName(Lang::get(u"print"_s));
    m_close->setAccessibleName(Lang::get(u"close"_s));
    m_unpaid->retranslate();
    m_paid->retranslate();
    // Runs after both views have their new texts; it also renews the bar's title, which is looked
    // up in showBar.
    showSale();
}

void PaymentWidget::keyPressEvent(QKeyEvent *event)
{
    // The system back action decides nothing by itself: tapBack does.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        m_session->tapBack();
        // Accepting the key keeps it from travelling on to a parent widget, which could act on it
        // a second time.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
