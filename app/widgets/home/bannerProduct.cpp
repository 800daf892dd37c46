/*
 * Lays out a product card as a picture column beside a text column, over a white rounded box it
 * paints itself. The whole card is built once in the constructor. Parts without content are not
 * made and their pointers stay null, which is what the accessors then return.
 */
#include "widgets/home/bannerProduct.h"

#include "components/widgets/myText.h"
#include "core/theme.h"
#include "widgets/home/bannerImage.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Logical pixels: with its space on both sides the picture takes 8 + 56 + 8 = 72 of the card's
// width.
constexpr int productImageSide = 56;
constexpr int productImageSpace = 8;
constexpr qreal productCardRadius = 8;

}  // namespace

BannerProduct::BannerProduct(const QString &title, const QString &subTitle, double discountedPrice,
                             double price, const QString &imgUrl, QWidget *parent)
    : QWidget(parent)
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 15));  // 6 %
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(4);
    setGraphicsEffect(shadow);
    setAccessibleName(title);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Added even without a picture; its side margins then still keep 8 + 8 = 16 before the text
    // column.
    auto *imageBox = new QWidget;
    auto *imageLayout = new QVBoxLayout(imageBox);
    imageLayout->setContentsMargins(productImageSpace, productImageSpace, productImageSpace, productImageSpace);
    if (!imgUrl.isEmpty()) {
        m_image = new BannerImage(imgUrl);
        m_image->setFixedSize(productImageSide, productImageSide);
        imageLayout->addWidget(m_image);
    }
    imageLayout->addStretch();
    row->addWidget(imageBox, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(4, 8, 12, 8);
    column->setSpacing(0);
    // Only the shown title is in capitals; the accessible name set above keeps the title as given.
    m_title = new MyText(title.toUpper(), {.fontWeight = QFont::Bold, .fontSize = 16, .lineHeight = 24});
    column->addWidget(m_title);
    if (!subTitle.isEmpty()) {
        QColor faded = Theme::colors().outline;
        faded.setAlphaF(0.64);
        m_subTitle = new MyText(subTitle, {.fontWeight = QFont::Bold, .fontSize = 12, .color = faded,
                                           .lineHeight = 16});
        column->addWidget(m_subTitle);
    }
    column->addSpacing(8);
    // One price alone shows nothing: 0 and 5000 leave the row out, 4000 and 5000 show both.
    if (discountedPrice != 0 && price != 0) {
        column->addWidget(makePriceRow(discountedPrice, price));
    }
    // The stretch of 1 gives the text column the width that the picture leaves.
    row->addLayout(column, 1);
}

QWidget *BannerProduct::makePriceRow(double discountedPrice, double price)
{
    auto *prices = new QWidget;
    auto *line = new QHBoxLayout(prices);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // Pushes both prices to the right end of the row.
    line->addStretch();
    m_discountedPrice = new MyText(ExtendedDouble::toMoneyWithCurrency(discountedPrice),
                                   {.fontWeight = QFont::Bold, .fontSize = 12, .lineHeight = 16});
    m_price = new MyText(ExtendedDouble::toMoneyWithCurrency(price),
                         // A grey that reads on the white card (4.5:1 and more).
                         {.fontWeight = QFont::Bold, .fontSize = 10, .color = QColor(0x6E, 0x6E, 0x6E),
                          .decoration = TextDecoration::lineThrough, .lineHeight = 14});
    // The two texts have line heights of 16 and 14; aligning them at the bottom lets them end on
    // the same edge.
    line->addWidget(m_discountedPrice, 0, Qt::AlignBottom);
    line->addWidget(m_price, 0, Qt::AlignBottom);
    return prices;
}

void BannerProduct::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The children draw themselves over this box, so only the background is painted here.
    QPainterPath card;
    card.addRoundedRect(rect(), productCardRadius, productCardRadius);
    painter.fillPath(card, Qt::white);
}
