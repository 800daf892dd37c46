#include "widgets/menu/products/productMini.h"

#include "components/icons/icons.h"
#include "components/numberKeys/numberDialog.h"
#include "components/widgets/decodedImageCache.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/productTile.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"
#include "widgets/menu/products/tileParts.h"
#include "widgets/menu/tiles/cartTile.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The picture as a button: the card paints it, this only takes the tap and names it.
class MiniQuantityArea : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

// An icon glyph as a kept pixmap: drawing the font's glyph on every paint of every card costs.
QPixmap miniGlyph(QChar icon, double size, const QColor &color, qreal ratio)
{
    const QString key = u"mini/%1/%2/%3/%4"_s.arg(icon.unicode()).arg(size).arg(color.rgba()).arg(ratio);
    QPixmap glyph;
    if (!QPixmapCache::find(key, &glyph)) {
        glyph = Icons::pixmap(icon, size, color, ratio);
        QPixmapCache::insert(key, glyph);
    }
    return glyph;
}

void drawMiniGlyph(QPainter &painter, const QRectF &box, QChar icon, double size, const QColor &color)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPixmap glyph = miniGlyph(icon, size, color, ratio);
    const QSizeF shown = QSizeF(glyph.size()) / ratio;
    painter.drawPixmap(box.center() - QPointF(shown.width(), shown.height()) / 2, glyph);
}

struct MiniControlLook {
    QChar icon;
    double iconSize = 14;
    QColor iconColor = Qt::white;
    QColor background = Qt::transparent;  // a circle behind the icon
};

// A corner control of the card: the card paints it (a strip of many cards repaints them
// often), this takes the tap and names it.
class MiniControl : public QAbstractButton {
public:
    MiniControl(const MiniControlLook &look, QWidget *parent) : QAbstractButton(parent)
    {
        setLook(look);
        setCursor(Qt::PointingHandCursor);
    }

    void setLook(const MiniControlLook &look)
    {
        m_look = look;
        const int side = qCeil(look.iconSize) + 8;
        setFixedSize(side, side);
    }

    // Draws the control where it lies on the card.
    void paintOnCard(QPainter &painter) const
    {
        const QRectF box(geometry());
        if (m_look.background.alpha() > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_look.background);
            painter.drawEllipse(box);
        }
        drawMiniGlyph(painter, box, m_look.icon, m_look.iconSize, m_look.iconColor);
    }

protected:
    void paintEvent(QPaintEvent *) override {}

private:
    MiniControlLook m_look;
};

// The gap between the picture's edge and the controls in its corners.
constexpr double miniControlInset = 4;

MiniControlLook miniEditLook(const ProductMiniOptions &options)
{
    MiniControlLook look{.icon = Icons::pencil, .iconSize = (options.portrait ? 11 : 14) * options.scale};
    if (options.portrait) {
        look.background = QColor(0, 0, 0, 160);
    }
    return look;
}

MiniControlLook miniRemoveLook(const ProductMiniOptions &options)
{
    MiniControlLook look{.icon = Icons::close, .iconSize = (options.portrait ? 11 : 16) * options.scale};
    if (options.portrait) {
        look.background = QColor(255, 255, 255, 220);
        look.iconColor = tileInk;
    }
    return look;
}

}  // namespace

ProductMini::ProductMini(const MemberSaleItem &line, const Product &product,
                         const ProductMiniOptions &options, DataProvider &provider,
                         QWidget *parent)
    : QWidget(parent), m_provider(provider), m_options(options)
{
    setObjectName(u"productMini"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_quantity = new MiniQuantityArea(this);
    m_quantity->setObjectName(u"btn-mini-qty"_s);
    m_quantity->setCursor(Qt::PointingHandCursor);
    connect(m_quantity, &QAbstractButton::clicked, this, [this] { detached(askQuantity(), this); });
    m_edit = new MiniControl(miniEditLook(options), this);
    m_edit->setObjectName(u"btn-mini-edit"_s);
    m_edit->setAccessibleName(Lang::get(u"edit"_s));
    connect(m_edit, &QAbstractButton::clicked, this, &ProductMini::edit);
    m_remove = new MiniControl(miniRemoveLook(options), this);
    m_remove->setObjectName(u"btn-mini-remove"_s);
    m_remove->setAccessibleName(Lang::get(u"delete"_s));
    connect(m_remove, &QAbstractButton::clicked, this, &ProductMini::remove);
    // The picture arrives after the first paint.
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this,
            [this](const QString &url) {
                if (m_product.imageUrl && *m_product.imageUrl == url) {
                    update();
                }
            });
    setLine(line, product);
}

void ProductMini::setOptions(const ProductMiniOptions &options)
{
    m_options = options;
    static_cast<MiniControl *>(m_edit)->setLook(miniEditLook(options));
    static_cast<MiniControl *>(m_remove)->setLook(miniRemoveLook(options));
    updateControls();
    update();
}

void ProductMini::setLine(const MemberSaleItem &line, const Product &product)
{
    m_line = line;
    m_product = product;
    const Drawn drawn{.qty = line.qty,
                      .unitTotal = unitTotalPrice(line, m_provider.saleItems()),
                      .configured = isConfigured(),
                      .name = product.name,
                      .imageUrl = product.imageUrl,
                      .bestSeller = product.bestSeller};
    if (drawn == m_drawn) {
        return;  // a strip of many cards repaints only what changed
    }
    m_drawn = drawn;
    setAccessibleName(product.name);
    setAccessibleDescription(quantityText());
    m_quantity->setAccessibleName(Lang::get(u"qty"_s) + u" "_s + quantityText());
    updateControls();
    update();
}

bool ProductMini::isConfigured() const
{
    return m_line.setId && !m_line.setId->isEmpty();
}

double ProductMini::unitTotalPrice(const MemberSaleItem &line, const QList<MemberSaleItem> &cart)
{
    // A plain line has no option lines: the cart line's own total is the same sum.
    return CartTile::lineTotalPrice(line, cart);
}

QString ProductMini::quantityText() const
{
    return QString::number(qRound64(m_line.qty));
}

QString ProductMini::priceText() const
{
    return m_options.portrait && m_drawn ? ExtendedDouble::toMoneyWithCurrency(m_drawn->unitTotal)
                                         : QString();
}

QAbstractButton *ProductMini::quantityButton() const
{
    return m_quantity->isVisibleTo(this) ? m_quantity : nullptr;
}

QAbstractButton *ProductMini::editButton() const
{
    return m_edit->isVisibleTo(this) ? m_edit : nullptr;
}

QAbstractButton *ProductMini::removeButton() const
{
    return m_remove->isVisibleTo(this) ? m_remove : nullptr;
}

QCoro::Task<void> ProductMini::askQuantity()
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    // The card may be gone when the dialog answers (the strip changed meanwhile): keep copies.
    const QPointer<DataProvider> provider = &m_provider;
    const Product product = m_product;
    const std::optional<QString> setId = m_line.setId;
    NumberDialogOptions options;
    options.title = Lang::get(u"qty"_s);
    options.value = quantityText();
    options.maxLength = 4;
    options.suffix = u"ш"_s;
    options.leadingZero = false;
    const QVariant answer = co_await navigator->pushDialog(new NumberDialog(options));
    const QString text = answer.toString();
    if (text.isEmpty() || text == u"cancel"_s) {
        co_return;
    }
    bool isNumber = false;
    const double qty = text.toDouble(&isNumber);
    if (!isNumber || !provider) {
        co_return;
    }
    provider->addMemberSaleItemQty(product, setId, qty);
    provider->notifyCartAdd();
}

void ProductMini::edit()
{
    OptionSelectorOpening opening;
    opening.editingSetId = m_line.setId;
    detached(openProductOptionSelector(m_provider, m_product, opening), this);
}

void ProductMini::remove()
{
    // Runs last: the strip may delete this card from inside the call.
    m_provider.removeAllMemberSaleItem(m_product, m_line.setId);
}

void ProductMini::updateControls()
{
    const bool hasQty = m_line.qty > 0;
    // The portrait picture always asks; the landscape card only through its quantity layer.
    m_quantity->setVisible(m_options.portrait || hasQty);
    m_edit->setVisible(isConfigured());
    m_remove->setVisible(hasQty);
    placeControls();
}

QRectF ProductMini::pictureBox() const
{
    if (m_options.portrait) {
        return QRectF(0, 0, width(), width());
    }
    return QRectF(rect());
}

void ProductMini::placeControls()
{
    const QRectF picture = pictureBox();
    m_quantity->setGeometry(picture.toAlignedRect());
    m_quantity->lower();
    const QSize editSize = m_edit->size();
    const QSize removeSize = m_remove->size();
    double editTop = miniControlInset;
    if (!m_options.portrait && m_product.bestSeller) {
        editTop += 10 * m_options.scale + 2;  // below the badge
    }
    m_edit->setGeometry(QRectF(miniControlInset, editTop, editSize.width(), editSize.height())
                            .toAlignedRect());
    m_remove->setGeometry(QRectF(picture.right() - miniControlInset - removeSize.width(),
                                 miniControlInset, removeSize.width(), removeSize.height())
                              .toAlignedRect());
}

void ProductMini::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void ProductMini::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Opaque: the strip beneath is never repainted with a card.
    painter.fillRect(rect(), Theme::colors().background);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_options.portrait) {
        paintPortrait(painter);
    } else {
        paintLandscape(painter);
    }
    for (const QAbstractButton *control : {m_edit, m_remove}) {
        if (control->isVisibleTo(this)) {
            static_cast<const MiniControl *>(control)->paintOnCard(painter);
        }
    }
}

void ProductMini::paintLandscape(QPainter &painter)
{
    const QRectF card(rect());
    const double radius = m_options.radius;
    const double scale = m_options.scale;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, radius, radius);
    TileCanvas canvas(&painter);
    if (!m_product.isNoImage()) {
        canvas.image(card, *m_product.imageUrl, radius);
    } else {
        QLinearGradient shade(card.bottomLeft(), card.topLeft());
        shade.setColorAt(0, QColor(0, 0, 0, 140));
        shade.setColorAt(0.6, QColor(0, 0, 0, 0));
        painter.setBrush(shade);
        painter.drawRoundedRect(card, radius, radius);
    }
    if (m_line.qty > 0) {
        painter.setBrush(QColor(0, 0, 0, 115));
        painter.drawRoundedRect(card, radius, radius);
        const double digit = 20 * scale;
        const double nameSize = 8 * scale;
        const double nameHeight = nameSize * 1.3 * 2;
        const double block = digit * 1.3 + nameHeight;
        const double top = (card.height() - block) / 2;
        canvas.text(QRectF(0, top, card.width(), digit * 1.3), quantityText(),
                    {.font = appFont(digit, QFont::Bold), .color = Qt::white,
                     .align = Qt::AlignCenter});
        canvas.text(QRectF(2, top + digit * 1.3, card.width() - 4, nameHeight),
                    m_product.name.toUpper(),
                    {.font = appFont(nameSize), .color = Qt::white, .maxLines = 2,
                     .align = Qt::AlignHCenter | Qt::AlignTop});
    }
    if (m_product.bestSeller) {
        tileParts::bestSellerBadge(canvas, QPointF(miniControlInset, miniControlInset), 10 * scale);
    }
}

void ProductMini::paintPortrait(QPainter &painter)
{
    const QRectF square = pictureBox();
    const double radius = m_options.radius;
    const double scale = m_options.scale;
    TileCanvas canvas(&painter);
    painter.setPen(Qt::NoPen);
    if (!m_product.isNoImage()) {
        canvas.image(square, *m_product.imageUrl, radius);
    } else {
        painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
        painter.drawRoundedRect(square, radius, radius);
        drawMiniGlyph(painter, square, Icons::image, qRound(square.height() / 3), QColor(0xBD, 0xBD, 0xBD));
    }
    canvas.text(square, quantityText(),
                {.font = appFont(24 * scale, QFont::Bold), .color = Qt::white,
                 .align = Qt::AlignCenter});
    const QColor ink = Theme::colors().primary;
    const QFont font = appFont(11 * scale, QFont::Bold);
    const double lineHeight = QFontMetricsF(font).height();
    const double nameTop = square.bottom() + 4;
    // The price keeps its line inside the card: a long name then takes one line, elided.
    const int nameLines = nameTop + 3 * lineHeight <= height() ? 2 : 1;
    const double used = canvas.text(QRectF(0, nameTop, width(), lineHeight * nameLines), m_product.name,
                                    {.font = font, .color = ink, .maxLines = nameLines,
                                     .align = Qt::AlignHCenter | Qt::AlignTop});
    canvas.text(QRectF(0, nameTop + used, width(), lineHeight), priceText(),
                {.font = font, .color = ink, .align = Qt::AlignHCenter | Qt::AlignTop});
}
