/*
 * Builds the paid view's widgets once and afterwards changes their texts, their sizes and which
 * receipt part is visible. showSale keeps a copy of the sale, so a language change, a turn of the
 * screen or a tap on the attach button can use it without being handed the sale again. Resizes of
 * the view and, through an event filter, of the scrolled column both end in placeColumn, which
 * sets the margins and picks portrait or landscape sizes.
 */
#include "widgets/menu/payment/paymentPaidView.h"

#include "components/animated/animatedButton.h"
#include "components/buttons/button.h"
#include "components/primaryFill.h"
#include "components/widgets/myText.h"
#include "components/widgets/myTextSpan.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/qrCodeView.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/menu/payment/ebarimtAttach.h"
#include "widgets/menu/payment/paymentColumn.h"
#include "widgets/menu/payment/paymentSession.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int paidContentWidth = 600;

QString paidUpper(const char *key)
{
    return Lang::get(QString::fromLatin1(key)).toUpper();
}

const QSvgRenderer &paidLogo()
{
    // Loaded on first use and then shared by all paid views, so a repaint does not read the file
    // again.
    static const QSvgRenderer logo(u":/assets/images/logo-with-named.svg"_s);
    return logo;
}

}  // namespace

PaymentPaidView::PaymentPaidView(PaymentSession &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    auto *column = new QWidget;
    column->installEventFilter(this);
    column->setAttribute(Qt::WA_TranslucentBackground);
    m_column = new QVBoxLayout(column);
    m_column->setSpacing(8);
    m_title = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 20, .textAlign = Qt::AlignHCenter});
    m_column->addWidget(m_title);
    m_number = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 220.0, .textAlign = Qt::AlignHCenter,
                                      .lineHeight = 240.0});
    m_number->setObjectName(u"orderNumber"_s);
    m_column->addWidget(m_number);

    m_thanks = new MyText(QString(), {.fontSize = 12, .textAlign = Qt::AlignHCenter});
    m_column->addWidget(m_thanks);
    m_companyReceipt = new MyText(QString(), {.fontWeight = QFont::Medium, .textAlign = Qt::AlignHCenter});
    m_column->addWidget(m_companyReceipt);
    m_citizenReceipt = new QWidget;
    auto *citizen = new QVBoxLayout(m_citizenReceipt);
    citizen->setContentsMargins(0, 0, 0, 0);
    citizen->setSpacing(12);
    m_receiptTitle = new MyText(QString(), {.fontWeight = QFont::Medium, .textAlign = Qt::AlignHCenter});
    citizen->addWidget(m_receiptTitle);
    m_receiptQr = new QrCodeView(240);
    citizen->addWidget(m_receiptQr, 0, Qt::AlignHCenter);
    // The receipt is looked up at the tap, so it belongs to the sale shown last; without one the
    // tap does nothing.
    m_attach = new AnimatedButton([this] {
        if (const std::optional<MemberSalePosApi> receipt = m_sale.firstPosApi()) {
            detached(attachEbarimtAccount(receipt->qrData), this);
        }
    });
    citizen->addWidget(m_attach, 0, Qt::AlignHCenter);
    m_lottery = new MyText(QString(), {.fontWeight = QFont::Medium, .textAlign = Qt::AlignHCenter});
    m_lottery->setObjectName(u"lottery"_s);
    citizen->addWidget(m_lottery);
    m_column->addWidget(m_citizenReceipt);
    m_column->addStretch(1);

    auto *scroll = new PullToRefresh([this] { return m_session.refresh(); });
    // Lets the logo, which this widget paints behind its children, show through.
    scroll->setStyleSheet(u"background: transparent"_s);
    scroll->setWidget(column);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 16);
    stack->addWidget(scroll, 1);
    const PrimaryFill primary = primaryFill();
    m_newOrder = new Button([this] { detached(m_session.newOrder(), this); },
                            {.title = Lang::get(u"new_order"_s), .backgroundColor = primary.fill,
                             .fontColor = primary.ink, .fontSize = 24, .lineHeight = 32,
                             .mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::max});
    m_bottom = new QVBoxLayout;
    m_bottom->addWidget(m_newOrder);
    stack->addLayout(m_bottom);
    // These come last because they use widgets made above, m_bottom and m_newOrder among them.
    placeColumn();
    retranslate();
}

void PaymentPaidView::showSale(const MemberSale &sale)
{
    m_sale = sale;
    showNumber();
    showReceipt();
}

void PaymentPaidView::showNumber()
{
    // Branches that number orders themselves send an empty table number: the day's number is
    // then the customer's.
    const QString tableNo = m_sale.tableNo.value_or(QString());
    // Table number "12" shows 12; a missing or empty one with day number 57 shows 57. The font
    // size is part of the span, so placeColumn calls this again when the orientation flips.
    const MyTextSpan number{.text = tableNo.isEmpty() ? QString::number(m_sale.dayNo) : tableNo,
                            .fontSize = m_portrait ? 220.0 : 120.0,
                            .fontWeight = QFont::Bold,
                            .lineHeight = m_portrait ? 240.0 : 140.0};
    m_number->setSpans({number});
}

void PaymentPaidView::showReceipt()
{
    const std::optional<MemberSalePosApi> receipt = m_sale.firstPosApi();
    const bool citizen = receipt && receipt->billType == u"1"_s;
    // Exactly one of the three parts is visible: the thanks without a receipt, the citizen's block
    // for bill type "1", the company sentence for any other type.
    m_thanks->setVisible(!receipt);
    m_companyReceipt->setVisible(receipt && !citizen);
    m_citizenReceipt->setVisible(citizen);
    if (!receipt) {
        return;
    }
    if (!citizen) {
        m_companyReceipt->setText(receipt->customerNo + u" дугаартай "_s + receipt->customerName + u"-д\n"_s
                                  + ExtendedDouble::toMoneyWithCurrency(receipt->amount.toDouble()) + u" и-баримт бүртгэгдлээ"_s);
        return;
    }
    m_receiptQr->setText(receipt->qrData);
    m_lottery->setText(paidUpper("lottery_no") + u": "_s + receipt->lottery + u"\n "_s
                       + paidUpper("registration_amount") + u": "_s
                       + ExtendedDouble::toMoneyWithCurrency(receipt->amount.toDouble()));
}

void PaymentPaidView::retranslate()
{
    m_title->setText(paidUpper("your_order_number"));
    m_thanks->setText(paidUpper("tnks_using_kelmv2_platform"));
    m_receiptTitle->setText(paidUpper("ebarimt_info"));
    m_newOrder->setTitle(Lang::get(u"new_order"_s));
    // The lottery text contains translated words, so it is put together again from the stored
    // sale.
    showReceipt();
}

void PaymentPaidView::paintEvent(QPaintEvent *)
{
    // The logo with the name, faint and centred behind the content.
    QPainter painter(this);
    painter.setOpacity(0.08);
    // A view 1080 wide gives 0.9 * 600 = 540, one 400 wide gives 360.
    const qreal side = 0.9 * std::min<qreal>(width(), paidContentWidth);
    const_cast<QSvgRenderer &>(paidLogo()).render(&painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

void PaymentPaidView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeColumn();
}

bool PaymentPaidView::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll area resizes the column, which resizeEvent of this widget would not notice. The
    // event is passed on, so the column still handles it.
    if (event->type() == QEvent::Resize && watched == m_column->parentWidget()) {
        placeColumn();
    }
    return QWidget::eventFilter(watched, event);
}

// A centred column at most 600 wide; the number and the code are smaller on a landscape screen.
void PaymentPaidView::placeColumn()
{
    const QMargins sides = paymentScrolledColumnMargins(width(), m_column->parentWidget()->width());
    // A square view counts as portrait.
    const bool portrait = height() >= width();
    m_column->setContentsMargins(sides.left(), portrait ? 80 : 12, sides.right(), 100);
    // The button lies outside the scroll area, so it takes the left margin on both sides and stays
    // centred in the view.
    m_bottom->setContentsMargins(sides.left(), 0, sides.left(), 0);
    // Number and code are redone on a flip only. m_portrait starts as true, which matches the 220
    // font and the 240 code the constructor gives them.
    if (portrait != m_portrait) {
        m_portrait = portrait;
        showNumber();
        const int qrSide = portrait ? 240 : 160;
        m_receiptQr->setFixedSize(qrSide, qrSide);
    }
}
