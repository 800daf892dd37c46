/*
 * Paints a product picture under a dark gradient, with name and price laid out at the lower edge
 * and a close button placed by hand in the corner. The height follows from the width through the
 * aspect ratio. The picture is fetched from the constructor and arrives later; its handler stores
 * the image and asks for a repaint, and until then paintEvent() shows the plain page colour.
 */
#include "widgets/menu/products/subProduct/optionSelectorHeader.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/myText.h"
#include "components/widgets/networkImageCache.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal dialogRadius = 20;
constexpr int closeSide = 44;  // a finger's width on a kiosk

}  // namespace

OptionSelectorHeader::OptionSelectorHeader(const Product &product, double aspect,
                                           const optionLook::Colors &colors,
                                           std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_hasPicture(!product.isNoImage()), m_aspect(aspect), m_page(colors.page)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag the layout would not ask heightForWidth() and the header would lose its
    // aspect ratio.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 10);
    column->setSpacing(0);
    // The stretch takes the free height above, which keeps name and price at the bottom, where the
    // gradient is darkest.
    column->addStretch();
    auto *name = new MyText(product.name, {.fontWeight = QFont::Bold,
                                           .fontSize = 18,
                                           .color = QColor(Qt::white),
                                           .maxLines = 1,
                                           .lineHeight = 24});
    name->setObjectName(u"selectorName"_s);
    column->addWidget(name);
    // The currency sign's font stands taller than the figures': a line box of 24 holds both.
    auto *price = new MyText(ExtendedDouble::toMoneyWithCurrency(product.discountedPrice),
                             {.fontSize = 15, .color = QColor(Qt::white), .lineHeight = 24});
    price->setObjectName(u"selectorPrice"_s);
    column->addWidget(price);

    // Given this widget as parent but left out of the column, so the button floats over the
    // picture; resizeEvent() positions it.
    auto *close = new MyIconButton({.icon = Icons::close,
                                    .iconColor = QColor(Qt::white),
                                    .iconSize = 20,
                                    .padding = QMargins(12, 12, 12, 12),
                                    .onTap = std::move(onClose),
                                    // As dark as the barrier: the white cross reads on any picture.
                                    .backgroundColor = QColor(0, 0, 0, 138),
                                    .borderRadius = closeSide / 2.0},
                                   this);
    close->setFixedSize(closeSide, closeSide);
    screen::translated(close, [close] { close->setAccessibleName(Lang::get(u"close"_s)); });
    m_close = close;

    // imageUrl is dereferenced only behind this test, so isNoImage() has to be true for a product
    // without a URL.
    if (m_hasPicture) {
        detached(NetworkImageCache::fetch(QUrl(*product.imageUrl)), this,
                 [this](const QByteArray &bytes) {
                     m_image = imageFromBytes(bytes, QSize(600, 200));
                     update();
                 });
    }
}

// At a width of 600, an aspect of 5 gives a height of 120 and an aspect of 3 gives 200.
int OptionSelectorHeader::heightForWidth(int width) const
{
    return qRound(width / m_aspect);
}

QSize OptionSelectorHeader::sizeHint() const
{
    return QSize(600, heightForWidth(600));
}

void OptionSelectorHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps a gap of 10 to the top and right edges: at a width of 600 the button's left side is at
    // 546.
    m_close->move(width() - closeSide - 10, 10);
    m_close->raise();
}

void OptionSelectorHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The dialog's upper corners round the header too.
    QPainterPath shape;
    const QRectF box(rect());
    // Runs clockwise from the lower left corner. Qt counts angles counter-clockwise, so each sweep
    // of -90 turns clockwise: the first arc goes from the left edge to the top, the second from
    // the top to the right edge. The arc boxes are twice the radius wide, and the lower corners
    // stay square.
    shape.moveTo(box.bottomLeft());
    shape.lineTo(box.left(), box.top() + dialogRadius);
    shape.arcTo(QRectF(box.topLeft(), QSizeF(2 * dialogRadius, 2 * dialogRadius)), 180, -90);
    shape.lineTo(box.right() - dialogRadius, box.top());
    shape.arcTo(QRectF(box.right() - 2 * dialogRadius, box.top(), 2 * dialogRadius,
                       2 * dialogRadius), 90, -90);
    shape.lineTo(box.bottomRight());
    shape.closeSubpath();
    // Set before any filling, so background, picture and gradient are all cut to the rounded
    // shape.
    painter.setClipPath(shape);
    if (!m_hasPicture) {
        painter.fillRect(box, kitColors::paleGrey);
    } else {
        // The picture is fitted whole, so this colour also fills the strips beside it: a square
        // picture in a 600 by 120 header covers 120 and leaves 240 on each side.
        painter.fillRect(box, m_page);
        if (!m_image.isNull()) {
            painter.drawImage(optionLook::fittedRect(m_image.size(), box, Qt::KeepAspectRatio),
                              m_image);
        }
    }
    // Runs upwards from the lower edge and ends a fifth of the height below the top; in a header
    // 200 high the uppermost 40 stay unshaded. It lies over the grey block too, where the white
    // texts need it as well.
    QLinearGradient shade(box.bottomLeft(), QPointF(box.left(), box.top() + box.height() * 0.2));
    shade.setColorAt(0, QColor(0, 0, 0, 138));
    shade.setColorAt(1, Qt::transparent);
    painter.fillRect(box, shade);
}
