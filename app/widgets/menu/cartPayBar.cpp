/*
 * Shows the order's total between a clear and a pay button on a rounded bar. show() is the way in:
 * it stores the values, builds the children again only if the colour or scale changed, and then
 * sets the texts. The children don't exist before the first show(), so the code that reads or sets
 * texts tests for null. Taps go straight to the two callbacks given at construction, which outlive
 * each rebuild.
 */
#include "widgets/menu/cartPayBar.h"

#include "components/brandInks.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/painting/roundedFill.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/hexColor.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Setting a text lays the bar out and repaints it: only when the text is new.
void setPayBarText(MyText *text, const QString &value)
{
    if (text && text->text() != value) {
        text->setText(value);
    }
}

}  // namespace

CartPayBar::CartPayBar(std::function<void()> onClear, std::function<void()> onPay,
                       QWidget *parent)
    : QWidget(parent), m_onClear(std::move(onClear)), m_onPay(std::move(onPay))
{
    setObjectName(u"cartPayBar"_s);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(8);
    screen::translated(this, [this] { retranslate(); });
}

QColor CartPayBar::barColor(const QString &defaultColor)
{
    return HexColor::fromHex(defaultColor).value_or(QColor::fromRgba(0xFF00394D));
}

void CartPayBar::show(const QColor &color, double scale, double total, bool tableOrder)
{
    // Compared before the members are overwritten, or no change would ever be seen. The missing
    // pay button stands for the first call.
    const bool rebuild = !m_pay || color != m_color || scale != m_scale;
    m_color = color;
    m_scale = scale;
    m_tableOrder = tableOrder;
    if (rebuild) {
        build();
        update();
    }
    // Comes after build(), which creates the labels empty.
    setPayBarText(m_total, ExtendedDouble::toMoneyWithCurrency(total));
    retranslate();
}

QString CartPayBar::totalText() const
{
    return m_total ? m_total->text() : QString();
}

QString CartPayBar::payTitle() const
{
    return m_pay ? m_pay->text() : QString();
}

// Runs on show() as well as for the language, because the pay label also depends on whether the
// order is for a table.
void CartPayBar::retranslate()
{
    setPayBarText(m_caption, Lang::get(u"total_amount"_s));
    const QString payTitle = Lang::get(m_tableOrder ? u"to_order"_s : u"pay1"_s);
    // Compared in upper case because the button is built with capitalTitle; the plain title would
    // look different each time and be set again for nothing.
    if (m_pay && m_pay->text() != payTitle.toUpper()) {
        m_pay->setTitle(payTitle);
    }
    if (m_clear) {
        m_clear->setAccessibleName(Lang::get(u"clear"_s));
    }
}

void CartPayBar::build()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    // Deleting a layout item doesn't delete its widget, so both go explicitly. The caption and
    // total sit in a nested layout, which is emptied first and then deleted as an item itself.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        if (QLayout *column = item->layout()) {
            while (QLayoutItem *text = column->takeAt(0)) {
                delete text->widget();
                delete text;
            }
        }
        delete item;
    }
    const double s = m_scale;
    // The measures fit together at any scale: 56 less two margins of 6 leaves the 44 of both
    // buttons. At 1.5 that is 84 − 18 = 66. Change one and the others have to follow.
    setFixedHeight(qRound(56 * s));
    row->setContentsMargins(qRound(6 * s), qRound(6 * s), qRound(6 * s), qRound(6 * s));
    const double clearSide = 44 * s;
    // The first ink is for what lies on the bar's colour, the second for the text and arrow on the
    // white pay button.
    const auto [onBar, onPill] = brandInks(m_color);
    m_clear = new MyIconButton({.icon = Icons::trash,
                                .name = Lang::get(u"clear"_s),
                                .iconColor = onBar,
                                .iconSize = 22 * s,
                                .padding = QMargins(),
                                .onTap = m_onClear,
                                .backgroundColor = QColor(255, 255, 255, 51),
                                .borderRadius = clearSide / 2},
                               this);
    m_clear->setObjectName(u"btn-cart-clear"_s);
    m_clear->setFixedSize(qRound(clearSide), qRound(clearSide));
    row->addWidget(m_clear);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_caption = new MyText(QString(), {.fontSize = 12 * s, .color = onBar,
                                       .maxLines = 1, .lineHeight = 16 * s});
    m_total = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 18 * s,
                                     .color = onBar, .maxLines = 1,
                                     .lineHeight = 24 * s});
    m_total->setObjectName(u"cartTotal"_s);
    texts->addWidget(m_caption);
    texts->addWidget(m_total);
    // The texts take all spare width, which keeps the pay button at the right end.
    row->addLayout(texts, 1);
    m_pay = new Button(m_onPay,
                       {.capitalTitle = true,
                        .backgroundColor = QColor(Qt::white),
                        .fontColor = onPill,
                        .fontSize = 16 * s,
                        .fontWeight = QFont::Bold,
                        .lineHeight = 20 * s,
                        .titlePadding = QMargins(qRound(12 * s), 0, qRound(4 * s), 0),
                        .trailingIcon = Icons::arrowForward,
                        .trailingIconColor = onPill,
                        .trailingIconSize = 20 * s,
                        .trailingPadding = QMargins(0, 0, qRound(12 * s), 0),
                        .borderRadius = 22 * s},
                       this);
    m_pay->setObjectName(u"btn-cart-pay"_s);
    m_pay->setFixedHeight(qRound(44 * s));
    row->addWidget(m_pay);
}

// A radius of half the height makes both ends full half circles at any scale.
void CartPayBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(rect()), height() / 2.0, m_color);
}
