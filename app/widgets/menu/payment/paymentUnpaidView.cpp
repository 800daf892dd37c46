/*
 * Shows an unpaid sale and passes the taps on: the session gets the pager number, the e-receipt
 * choice, the returned payment, the refresh and the check, while the flows get the payment method
 * and the mode. showSale keeps a copy of the sale and refills the parts from it, and retranslate
 * ends by showing that copy again. The payment mode is held by the flows, so the two segments are
 * set from there. The column scrolls while the check button stays below it, and placeColumn keeps
 * the two aligned.
 */
#include "widgets/menu/payment/paymentUnpaidView.h"

#include "components/buttons/button.h"
#include "components/primaryFill.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "widgets/menu/payment/paymentColumn.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentMethodsGrid.h"
#include "widgets/menu/payment/paymentSession.h"
#include "widgets/menu/payment/paymentTotals.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives the language key of a kind, not the text to show. The return after the switch covers a
// value outside the listed kinds.
QString ebarimtKindKey(EbarimtType type)
{
    switch (type) {
    case EbarimtType::none: return u"none"_s;
    case EbarimtType::person: return u"citizen"_s;
    case EbarimtType::company: return u"company"_s;
    case EbarimtType::vatPerson: return u"individual"_s;
    case EbarimtType::foreign: return u"foreign"_s;
    case EbarimtType::invoice: return u"invoice"_s;
    }
    return u"none"_s;
}

// One segment of the full/instalment switch: the primary fill while chosen.
class PaymentModeSegment : public Button {
public:
    // The background is a function that reads isChecked, so a toggle only has to ask for a
    // repaint. The title colour is stored in the text, so it is set on each toggle, and clearing
    // it drops the chosen colour.
    PaymentModeSegment(const QString &title, std::function<void()> onTap)
        : Button(std::move(onTap),
                 {.title = title, .mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::max})
    {
        setObjectName(QStringLiteral("paymentMode"));
        setCheckable(true);
        setBackground([this] { return isChecked() ? primaryFill().fill : Theme::colors().onBackground; });
        connect(this, &QAbstractButton::toggled, this, [this](bool chosen) {
            titleText()->setColor(chosen ? std::optional(primaryFill().ink) : std::nullopt);
            update();
        });
    }
};

}  // namespace

// The session and the flows are held by reference and used without a check, so both must exist for
// as long as the view can be tapped.
PaymentUnpaidView::PaymentUnpaidView(PaymentSession &session, PaymentFlows &flows, PaymentHolders holders,
                                     QWidget *parent)
    : QWidget(parent), m_session(session), m_flows(flows), m_holders(std::move(holders))
{
    auto *column = new QWidget;
    // The scroll bar changes the column's width without resizing this view, so resizeEvent alone
    // would miss it.
    column->installEventFilter(this);
    m_column = new QVBoxLayout(column);
    m_column->setSpacing(8);
    const bool isKiosk = Utils::appMode() == AppMode::kiosk;
    DefaultTileOptions table;
    table.leadingType = LeadingType::image;
    table.image = u"conus.jpg"_s;
    m_tableNo = new TileTrailingText(QString());
    table.trailing = m_tableNo;
    table.trailingWidth = 120;
    // Only a kiosk can change the number here; in other modes the tile just shows it.
    if (isKiosk) {
        table.onTap = [this] { detached(m_session.changeTableNo(), this); };
    }
    m_tableTile = new DefaultTile(table);
    m_column->addWidget(m_tableTile);
    DefaultTileOptions ebarimt;
    ebarimt.leadingType = LeadingType::icon;
    ebarimt.icon = Icons::receipt;
    m_ebarimtKind = new TileTrailingText(QString());
    ebarimt.trailing = m_ebarimtKind;
    ebarimt.trailingWidth = 160;
    // False stands for a choice made before payment; the paid sale's re-issue is started elsewhere
    // with true.
    ebarimt.onTap = [this] { detached(m_session.chooseEbarimt(false), this); };
    m_ebarimtTile = new DefaultTile(ebarimt);
    m_column->addWidget(m_ebarimtTile);
    m_totals = new PaymentTotals;
    m_column->addWidget(m_totals);
    m_modes = buildModes();
    m_column->addWidget(m_modes);
    // A tapped method is paid through the flows, whereas a tapped payment goes to the session to
    // be undone.
    m_methods = new PaymentMethodsGrid([this](const MemberSalePaymentMethod &method) { detached(m_flows.tapMethod(method), this); },
                                       [this](const MemberSalePayment &payment) { m_session.returnPayment(payment); });
    m_column->addWidget(m_methods);
    // Room for the last tiles to scroll above the fixed button.
    m_column->addSpacing(24 + 130);
    m_column->addStretch(1);

    // The refresh task is returned rather than detached, so the scroll area can wait for the
    // reload to end.
    auto *scroll = new PullToRefresh([this] { return m_session.refresh(); });
    scroll->setWidget(column);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 16);
    stack->addWidget(scroll, 1);
    const PrimaryFill primary = primaryFill();
    m_check = new Button([this] { detached(m_session.checkPayment(), this); },
                         {.title = Lang::get(u"payment_check"_s), .backgroundColor = primary.fill, .fontColor = primary.ink,
                          .mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::max});
    // The button has a layout of its own so that placeColumn can give it side margins without
    // narrowing the scroll area.
    m_bottom = new QVBoxLayout;
    m_bottom->addWidget(m_check);
    stack->addLayout(m_bottom);
    // A tap on a segment only tells the flows; the switch is then set from their mode when this
    // signal arrives.
    connect(&m_flows, &PaymentFlows::paymentModeChanged, this, &PaymentUnpaidView::showModes);
    placeColumn();
    // Must come last: it ends in showSale with a still empty sale, which touches the tiles,
    // totals, modes and methods made above.
    retranslate();
}

QWidget *PaymentUnpaidView::buildModes()
{
    auto *modes = new QWidget;
    auto *row = new QHBoxLayout(modes);
    row->setContentsMargins(0, 0, 0, 0);
    // The index is the payment mode itself: 0 is full payment and 1 is instalments, the order
    // retranslate uses for the titles.
    for (int mode = 0; mode < 2; ++mode) {
        // Titled now: a button made without a title has no place for one (retranslate sets it).
        auto *segment = new PaymentModeSegment(u"-"_s, [this, mode] { m_flows.setPaymentMode(mode); });
        row->addWidget(segment, 1);
        m_modeButtons.append(segment);
    }
    return modes;
}

void PaymentUnpaidView::showSale(const MemberSale &sale)
{
    // Kept because retranslate has to show the sale again without being given one.
    m_sale = sale;
    showTableTile();
    showEbarimtTile();
    m_totals->showSale(sale);
    showModes();
    m_methods->showSale(sale);
}

void PaymentUnpaidView::showTableTile()
{
    // With automatic sale numbers there is no table or pager number to show. The text comes from
    // currentTableNo, not from the sale, so a changed number needs this to run again.
    m_tableTile->setVisible(m_session.branch().saleNoType != SaleNoType::auto_);
    m_tableNo->setText(currentTableNo());
}

void PaymentUnpaidView::showEbarimtTile()
{
    m_ebarimtTile->setVisible(!m_holders.deviceMember().kiosk.isNoVat);
    m_ebarimtKind->setText(Lang::get(ebarimtKindKey(m_sale.posApiBillType)));
    const EbarimtType type = m_sale.posApiBillType;
    QString subTitle;
    // These kinds name a customer: number 1234567 and name Abc read "1234567 (Abc)". An invoice
    // adds a second line with the bank account and its name. For the other kinds the empty
    // subtitle clears what an earlier choice left.
    if (type == EbarimtType::company || type == EbarimtType::vatPerson || type == EbarimtType::invoice) {
        subTitle = m_sale.posApiCustomerNo.value_or(QString()) + u" ("_s + m_sale.posApiCustomerName.value_or(QString())
                   + u')';
        if (type == EbarimtType::invoice) {
            subTitle += u'\n' + m_sale.bankAccountNo.value_or(QString()) + u" ("_s + currentInvoiceAccountName() + u')';
        }
    }
    m_ebarimtTile->setSubTitle(subTitle);
}

void PaymentUnpaidView::showModes()
{
    // The customer's own device pays in full.
    m_modes->setVisible(m_session.appMode() != AppMode::user);
    for (int mode = 0; mode < m_modeButtons.size(); ++mode) {
        // Qt emits toggled only when the state really changes, so calling this on each showSale
        // does not recolour a segment needlessly.
        m_modeButtons.at(mode)->setChecked(m_flows.paymentMode() == mode);
    }
}

void PaymentUnpaidView::retranslate()
{
    m_tableTile->setTitle(Utils::appMode() == AppMode::kiosk ? Lang::get(u"pager"_s) : u"Ширээний №"_s);
    m_ebarimtTile->setTitle(Lang::get(u"ebarimtType"_s));
    const QStringList modeTitles{Lang::get(u"fullPay"_s).toUpper(), Lang::get(u"installMentsPay"_s).toUpper()};
    for (int mode = 0; mode < m_modeButtons.size(); ++mode) {
        m_modeButtons.at(mode)->setTitle(modeTitles.at(mode));
    }
    m_check->setTitle(Lang::get(u"payment_check"_s));
    m_methods->retranslate();
    // The e-receipt kind and the labels of the figures are looked up while the sale is shown, so
    // they need this to change language.
    showSale(m_sale);
}

void PaymentUnpaidView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeColumn();
}

bool PaymentUnpaidView::eventFilter(QObject *watched, QEvent *event)
{
    // Only looks at the column's resize; the event is passed on in any case, so the column still
    // handles it.
    if (event->type() == QEvent::Resize && watched == m_column->parentWidget()) {
        placeColumn();
    }
    return QWidget::eventFilter(watched, event);
}

// A centred column at most 600 wide.
void PaymentUnpaidView::placeColumn()
{
    // Takes both widths because a scroll bar makes the column narrower than the view, and the
    // column should still look centred in the view.
    const QMargins sides = paymentScrolledColumnMargins(width(), m_column->parentWidget()->width());
    m_column->setContentsMargins(sides.left(), 16, sides.right(), 0);
    // The button lies outside the scroll area, where no scroll bar takes space, so the left margin
    // serves for both sides.
    m_bottom->setContentsMargins(sides.left(), 0, sides.left(), 0);
}
