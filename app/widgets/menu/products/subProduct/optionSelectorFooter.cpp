/*
 * Builds and paints a rounded bar with a close button, a total and a confirm button. The owner
 * passes both tap callbacks to the constructor and afterwards drives the bar through setTotal()
 * and setConfirmActive(). The confirm callback is gated by m_confirmActive at the moment of the
 * tap, so switching the state needs no rewiring.
 */
#include "widgets/menu/products/subProduct/optionSelectorFooter.h"

#include "components/brandInks.h"
#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

OptionSelectorFooter::OptionSelectorFooter(bool isNested, const optionLook::Colors &colors,
                                           std::function<void()> onClose,
                                           std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent), m_accent(colors.accent)
{
    // The first ink is for what stands directly on the accent colour, the second for the title and
    // arrow on the white confirm button.
    const auto [onBar, onButton] = brandInks(m_accent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);  // the total's line box fits the bar
    row->setSpacing(12);

    // A radius of 22 is half the fixed side of 44, which makes the translucent background a
    // circle; 12 of padding on both sides of the 20 icon fills the same 44.
    auto *close = new MyIconButton({.icon = Icons::close,
                                    .iconColor = onBar,
                                    .iconSize = 20,
                                    .padding = QMargins(12, 12, 12, 12),
                                    .onTap = std::move(onClose),
                                    .backgroundColor = QColor(255, 255, 255, 38),
                                    .borderRadius = 22});
    close->setFixedSize(44, 44);  // a finger's width on a kiosk
    row->addWidget(close);

    auto *totals = new QVBoxLayout;
    totals->setSpacing(0);
    auto *caption = new MyText(QString(), {.fontSize = 12, .color = onBar, .lineHeight = 16});
    m_total = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 17, .color = onBar, .lineHeight = 22});
    totals->addWidget(caption);
    totals->addWidget(m_total);
    // The stretch gives the totals all spare width and so pushes the confirm button to the right
    // end.
    row->addLayout(totals, 1);

    m_confirm = new Button(
        [this, onConfirm = std::move(onConfirm)] {
            // The button itself is not disabled; this test is what makes it ignore taps while
            // faded. An empty callback is skipped as well.
            if (m_confirmActive && onConfirm) {
                onConfirm();
            }
        },
        {.backgroundColor = QColor(Qt::white),
         .fontColor = onButton,
         .fontWeight = QFont::Bold,
         .titlePadding = QMargins(16, 0, 4, 0),
         .trailingIcon = Icons::arrowForward,
         .trailingIconColor = onButton,
         .trailingIconSize = 20,
         .trailingPadding = QMargins(4, 0, 16, 0),
         .hideShape = true});
    m_confirm->setFixedHeight(44);  // the title's line, and a finger's width on a kiosk
    row->addWidget(m_confirm);

    // Caption, button title and accessible name get their texts here, which is why the caption is
    // created empty above.
    screen::translated(this, [close, caption, this, isNested] {
        close->setAccessibleName(Lang::get(u"close"_s));
        caption->setText(Lang::get(u"total_amount"_s));
        m_confirm->setTitle(isNested ? Lang::get(u"choose"_s) : Lang::get(u"add_to_cart"_s));
    });
}

void OptionSelectorFooter::setTotal(double total)
{
    m_total->setText(ExtendedDouble::toMoneyWithCurrency(total));
}

void OptionSelectorFooter::setConfirmActive(bool active)
{
    m_confirmActive = active;
    if (active) {
        // Removing the effect also deletes it, since a widget owns its graphics effect.
        m_confirm->setGraphicsEffect(nullptr);
        return;
    }
    // A new effect is made on each inactive call; installing it deletes the one before, so
    // repeated calls do not pile up.
    auto *faded = new QGraphicsOpacityEffect(m_confirm);
    faded->setOpacity(0.38);
    m_confirm->setGraphicsEffect(faded);
}

void OptionSelectorFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the height makes each end a semicircle: a bar 56 high gets a radius of 28.
    const qreal radius = height() / 2.0;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(bar, m_accent);
}
