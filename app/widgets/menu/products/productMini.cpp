#include "widgets/menu/products/productMini.h"

#include "components/icons/icons.h"
#include "components/numberKeys/numberDialog.h"
#include "components/painting/roundedFill.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/preparedText.h"
#include "core/colorContrast.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/productTiles/productTile.h"
#include "widgets/common/productTiles/tileParts.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"
#include "widgets/menu/tiles/cartTile.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A control of the card: the card paints it, this only takes the tap and names it. Nor is it
// polished: the style sheet's rules would be matched for every control of every new card, for
// nothing drawn.
class MiniTapArea : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    bool event(QEvent *event) override
    {
        return event->type() == QEvent::Polish || QAbstractButton::event(event);
    }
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

// A corner control of the card, painted by the card (a strip of many cards repaints them often).
class MiniControl : public MiniTapArea {
public:
    MiniControl(const MiniControlLook &look, QWidget *parent) : MiniTapArea(parent)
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
        fillEllipse(painter, box, m_look.background);
        drawMiniGlyph(painter, box, m_look.icon, m_look.iconSize, m_look.iconColor);
    }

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
    m_quantity = new MiniTapArea(this);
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
                    redraw();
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
    redraw();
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
    redraw();
}

void ProductMini::redraw()
{
    m_paintedFor.reset();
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
        // As wide as the card, unless that leaves no room under it for a line of the name and
        // the price (a waiter's short strip): then narrower, centred.
        const double lineHeight = preparedLineHeight(portraitFont());
        const double side = std::min<double>(width(), height() - 4 - 2 * lineHeight);
        return QRectF((width() - side) / 2, 0, side, side);
    }
    return QRectF(rect());
}

QFont ProductMini::portraitFont() const
{
    return appFont(11 * m_options.scale, QFont::Bold);
}

void ProductMini::placeControls()
{
    const QRectF picture = pictureBox();
    m_quantity->setGeometry(picture.toAlignedRect());
    m_quantity->lower();
    const QSize editSize = m_edit->size();
    const QSize removeSize = m_remove->size();
    m_edit->setGeometry(QRectF(miniControlInset, miniControlInset, editSize.width(), editSize.height())
                            .toAlignedRect());
    m_remove->setGeometry(QRectF(picture.right() - miniControlInset - removeSize.width(),
                                 miniControlInset, removeSize.width(), removeSize.height())
                              .toAlignedRect());
}

bool ProductMini::event(QEvent *event)
{
    return event->type() == QEvent::Polish || QWidget::event(event);
}

void ProductMini::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

ProductMini::PaintedFor ProductMini::paintedFor() const
{
    const ColorScheme &colors = Theme::colors();
    return {.size = size(),
            .ratio = devicePixelRatioF(),
            .background = colors.background.rgba(),
            .primary = colors.primary.rgba(),
            .outline = colors.outline.rgba(),
            .quantity = quantityText(),
            .price = priceText(),
            .edit = m_edit->isVisibleTo(this),
            .remove = m_remove->isVisibleTo(this)};
}

void ProductMini::paintEvent(QPaintEvent *)
{
    if (size().isEmpty()) {
        return;
    }
    const PaintedFor wanted = paintedFor();
    if (m_paintedFor != wanted) {
        m_painted = QPixmap(size() * wanted.ratio);
        m_painted.setDevicePixelRatio(wanted.ratio);
        QPainter card(&m_painted);
        paintCard(card);
        m_paintedFor = wanted;
    }
    QPainter(this).drawPixmap(0, 0, m_painted);
}

void ProductMini::paintCard(QPainter &painter)
{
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
    }
    for (const Text &text : landscapeTexts()) {
        canvas.text(text.box, text.text, text.look);
    }
    if (m_product.bestSeller) {
        tileParts::bestSellerBadge(canvas, QPointF(badgeLeft(), miniControlInset), 10 * scale);
    }
}

void ProductMini::paintPortrait(QPainter &painter)
{
    const QRectF square = pictureBox();
    const double radius = m_options.radius;
    TileCanvas canvas(&painter);
    painter.setPen(Qt::NoPen);
    if (!m_product.isNoImage()) {
        canvas.image(square, *m_product.imageUrl, radius);
    } else {
        painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
        painter.drawRoundedRect(square, radius, radius);
        drawMiniGlyph(painter, square, Icons::image, qRound(square.height() / 3), QColor(0xBD, 0xBD, 0xBD));
    }
    // The white quantity on a dark disc: a light picture under it would leave it unread.
    // On whole pixels: a disc there is blended from a kept image.
    const double disc = std::round(24 * m_options.scale * 1.6);
    const QPointF discCorner(std::round(square.center().x() - disc / 2), std::round(square.center().y() - disc / 2));
    fillEllipse(painter, QRectF(discCorner, QSizeF(disc, disc)), QColor(0, 0, 0, 140));
    for (const Text &text : portraitTexts()) {
        canvas.text(text.box, text.text, text.look);
    }
}

QList<ProductMini::Text> ProductMini::texts() const
{
    return m_options.portrait ? portraitTexts() : landscapeTexts();
}

// The name along the bottom of the short card, in as many lines (up to 2) as fit under the
// quantity; the quantity centred between the corner controls above it, smaller than its size
// where two digits would run into them.
QList<ProductMini::Text> ProductMini::landscapeTexts() const
{
    if (m_line.qty <= 0) {
        return {};
    }
    const double scale = m_options.scale;
    const QFont nameFont = appFont(8 * scale);
    const double nameLine = preparedLineHeight(nameFont);
    QFont digitFont = appFont(20 * scale, QFont::Bold);
    const double digitCap = QFontMetricsF(digitFont).capHeight();
    const int nameLines = std::clamp(int((height() - 8 - digitCap) / nameLine), 1, 2);
    const double nameTop = height() - 2 - nameLines * nameLine;
    double left = 0;
    if (isConfigured()) {
        left = m_edit->geometry().right() + 1;
    }
    if (m_product.bestSeller) {
        left = badgeLeft() + 10 * scale;
    }
    const double right = m_remove->isVisibleTo(this) ? m_remove->geometry().left() : width();
    const double room = right - left - 4;
    const double wide = TileCanvas::textWidth(quantityText(), digitFont);
    if (wide > room && room > 0) {
        digitFont.setPixelSize(std::max(1, int(digitFont.pixelSize() * room / wide)));
    }
    return {{quantityText(), QRectF(left, 0, right - left, nameTop),
             {.font = digitFont, .color = Qt::white, .align = Qt::AlignCenter}},
            {m_product.name.toUpper(), QRectF(2, nameTop, width() - 4, nameLines * nameLine),
             {.font = nameFont, .color = Qt::white, .maxLines = nameLines, .align = Qt::AlignHCenter | Qt::AlignTop}}};
}

// Beside the pencil, not above it: a card of the short strip has no room for a column.
double ProductMini::badgeLeft() const
{
    return isConfigured() ? m_edit->geometry().right() + 3 : miniControlInset;
}

// The quantity over the picture, then the name (2 lines where the price still fits under it)
// and the price.
QList<ProductMini::Text> ProductMini::portraitTexts() const
{
    const QRectF square = pictureBox();
    const double scale = m_options.scale;
    // The theme's primary colour, unless it is the card's own (the dark theme's teal).
    const ColorScheme &colors = Theme::colors();
    const QColor ink = readableOn(colors.background, colors.primary, colors.outline);
    const QFont font = portraitFont();
    const double lineHeight = preparedLineHeight(font);
    const double nameTop = square.bottom() + 4;
    const int nameLines = std::clamp(int((height() - nameTop - lineHeight) / lineHeight), 1, 2);
    const TileCanvas::TextLook nameLook{.font = font, .color = ink, .maxLines = nameLines,
                                        .align = Qt::AlignHCenter | Qt::AlignTop};
    const QRectF nameBox(0, nameTop, width(), lineHeight * nameLines);
    const double used = TileCanvas(nullptr).text(nameBox, m_product.name, nameLook);
    return {{quantityText(), square,
             {.font = appFont(24 * scale, QFont::Bold), .color = Qt::white, .align = Qt::AlignCenter}},
            {m_product.name, nameBox, nameLook},
            {priceText(), QRectF(0, nameTop + used, width(), lineHeight),
             {.font = font, .color = ink, .align = Qt::AlignHCenter | Qt::AlignTop}}};
}

QList<PaintedText> ProductMini::paintedTexts() const
{
    QList<PaintedText> shown;
    for (const Text &text : texts()) {
        const double height = TileCanvas(nullptr).text(text.box, text.text, text.look);
        if (height <= 0) {
            continue;
        }
        const double width = qMin(text.box.width(), TileCanvas::textWidth(text.text, text.look.font));
        const double top = text.look.align & Qt::AlignVCenter ? text.box.center().y() - height / 2 : text.box.top();
        // From the capitals' top: the space above them in the line is no part of the text.
        const QFontMetricsF metrics(text.look.font);
        const double above = metrics.ascent() - metrics.capHeight();
        const QRectF drawn(text.box.center().x() - width / 2, top + above, width, height - above);
        shown.append({text.text, drawn.toRect(), text.look.font});
    }
    return shown;
}
