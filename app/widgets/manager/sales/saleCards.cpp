/*
 * Paints sales from MemberSalesModel rows as cards: a list row with a staff and a customer form,
 * and a wider card with a status border and a selection number. Both paintCard() methods work
 * inward from the right edge, and the position paintSaleTrailing() returns limits the texts drawn
 * after it. The heightFor() methods add the gap or spacing that paintCard() cuts off again, so the
 * two must change together. Font and pen stay set on the painter between steps, so each text
 * depends on what was set last.
 */
#include "widgets/manager/sales/saleCards.h"

#include "components/icons/icons.h"
#include "components/lists/memberSalesModel.h"
#include "core/enums.h"
#include "core/fonts.h"
#include "core/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal saleCardRadius = 8;
constexpr qreal saleCardPadding = 16;
constexpr qreal saleChevronWidth = 24;
constexpr qreal saleLogoSide = 48;
constexpr qreal saleStatusBadgeSide = 20;
constexpr int saleStaffRowHeight = 72;
constexpr int saleCustomerRowHeight = 92;
const QColor saleBoardOrange(0xF4, 0x84, 0x1A);

// A number outside OrderStatus becomes `none` and gets the pending icon, as does any status
// without a case here.
QChar saleStatusIcon(int status)
{
    switch (enumFromIndex<OrderStatus>(status).value_or(OrderStatus::none)) {
    case OrderStatus::paid:
    case OrderStatus::completed: return Icons::tickCircle;
    case OrderStatus::ready: return Icons::taskDone;
    case OrderStatus::cancelled:
    case OrderStatus::returned: return Icons::close;
    case OrderStatus::under_payment: return Icons::payments;
    default: return Icons::pending;
    }
}

// Measures with the painter's current font, so set the font before the call. The width is cut to
// whole pixels, 99.8 to 99.
void drawSaleElided(QPainter &painter, const QRectF &box, int flags, const QString &text)
{
    painter.drawText(box, flags, painter.fontMetrics().elidedText(text, Qt::ElideRight, int(box.width())));
}

void paintSaleSurface(QPainter &painter, const QRectF &box, const QColor &border)
{
    painter.setPen(border.alpha() > 0 ? QPen(border, 1) : Qt::NoPen);
    painter.setBrush(Theme::colors().onBackground);
    // A pen 1 wide is centred on its path, so the shape is drawn half a pixel in: for a box from 0
    // to 100 the path runs from 0.5 to 99.5 and the stroke stays inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), saleCardRadius, saleCardRadius);
}

// The text at the end and the chevron after it; answers where the free room ends.
qreal paintSaleTrailing(QPainter &painter, const QRectF &box, const QString &text, qreal textWidth)
{
    // With the box ending at 400 and a text 50 wide, the chevron starts at 400 - 16 - 24 = 360,
    // the text at 310, and the returned end is 302, which leaves 8 free before the text.
    const QRectF chevron(box.right() - saleCardPadding - saleChevronWidth, box.top(), saleChevronWidth, box.height());
    Icons::paint(painter, chevron, Icons::chevronRight, 20, Theme::colors().outlineVariant);
    const QRectF trailing(chevron.left() - textWidth, box.top(), textWidth, box.height());
    painter.setPen(Theme::colors().outline);
    painter.drawText(trailing, Qt::AlignRight | Qt::AlignVCenter, text);
    return trailing.left() - 8;
}

}  // namespace

int SaleRowCard::heightFor(bool customer)
{
    return (customer ? saleCustomerRowHeight : saleStaffRowHeight) + gap;
}

SaleRowCard::SaleRowCard(bool customer, QObject *parent)
    : CardDelegate(QSize(1, heightFor(customer)), parent), m_customer(customer)
{
}

void SaleRowCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const QRectF box = card.adjusted(0, 0, 0, -gap);
    paintSaleSurface(painter, box, Qt::transparent);
    const QColor statusColor = index.data(MemberSalesModel::StatusColorRole).value<QColor>();
    const QString trailing = index.data(MemberSalesModel::TrailingRole).toString();
    // Set before measuring, so that the width belongs to the font the trailing text is drawn in.
    painter.setFont(appFont(m_customer ? 14 : 16, m_customer ? QFont::DemiBold : QFont::Medium));
    // The cap of a third keeps room for the title: in a box 300 wide the trailing text gets at
    // most 100.
    const qreal trailingWidth = std::min<qreal>(painter.fontMetrics().horizontalAdvance(trailing) + 2, box.width() / 3);
    const qreal end = paintSaleTrailing(painter, box, trailing, trailingWidth);

    qreal left = box.left() + saleCardPadding;
    if (m_customer) {
        const QRectF logo(left, box.center().y() - saleLogoSide / 2, saleLogoSide, saleLogoSide);
        paintPicture(painter, logo, index.data(MemberSalesModel::LogoRole).toString(), saleLogoSide / 2);
        // The badge sticks out 4 beyond the logo at the right and the bottom. Its disc and outline
        // have the card's own colour, which sets the icon off from the picture.
        const QRectF badge(logo.right() - saleStatusBadgeSide + 4, logo.bottom() - saleStatusBadgeSide + 4, saleStatusBadgeSide,
                           saleStatusBadgeSide);
        painter.setPen(QPen(Theme::colors().onBackground, 2));
        painter.setBrush(Theme::colors().onBackground);
        painter.drawEllipse(badge);
        Icons::paint(painter, badge, saleStatusIcon(index.data(MemberSalesModel::StatusRole).toInt()), 16, statusColor);
        left = logo.right() + 12;
    }
    // In a narrow card `end` can lie left of `left`; the width then stays at 0 instead of turning
    // negative.
    const qreal width = std::max<qreal>(0, end - left);
    const QString subTitle = index.data(MemberSalesModel::SubTitleRole).toString();
    const QString date = index.data(MemberSalesModel::DateRole).toString();
    const int lines = 1 + (subTitle.isEmpty() ? 0 : 1) + (date.isEmpty() ? 0 : 1);
    const qreal lineHeight = 22;
    // Centres just the lines that have text, so an empty one leaves no hole: three lines take 66
    // and start 33 above the middle, a single one starts 11 above it.
    qreal top = box.center().y() - lines * lineHeight / 2;
    painter.setFont(appFont(16, QFont::Medium));
    painter.setPen(Theme::colors().outline);
    drawSaleElided(painter, QRectF(left, top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    top += lineHeight;
    if (!subTitle.isEmpty()) {
        painter.setFont(appFont(14));
        // A staff row has no badge, so there the status shows as the colour of this line.
        painter.setPen(m_customer ? Theme::colors().outline : statusColor);
        drawSaleElided(painter, QRectF(left, top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, subTitle);
        top += lineHeight;
    }
    if (!date.isEmpty()) {
        painter.setFont(appFont(12));
        painter.setPen(Theme::colors().onSurfaceVariant);
        drawSaleElided(painter, QRectF(left, top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, date);
    }
}

// The limits themselves belong to the middle case: 600 and 1000 both give two columns.
int VipSaleCard::columnsFor(int width)
{
    if (width < 600) {
        return 1;
    }
    return width > 1000 ? 3 : 2;
}

// The visible card is five times as wide as high: a cell of 300 + spacing gives 60 + spacing. The
// lower bound of 1 covers cells so narrow that the division gives 0 or less.
int VipSaleCard::heightFor(int cellWidth)
{
    return std::max(1, (cellWidth - spacing) / 5) + spacing;
}

VipSaleCard::VipSaleCard(std::function<int(const QString &)> position, QObject *parent)
    : CardDelegate(QSize(1, 1), parent), m_position(std::move(position))
{
}

void VipSaleCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    // Each card gives up half the spacing on every side, so two neighbours together leave one full
    // spacing between them.
    const qreal half = spacing / 2.0;
    const QRectF box = card.adjusted(half, half, -half, -half);
    const QColor statusColor = index.data(MemberSalesModel::StatusColorRole).value<QColor>();
    paintSaleSurface(painter, box, statusColor);
    const QString trailing = index.data(MemberSalesModel::TrailingRole).toString();
    painter.setFont(appFont(16, QFont::Medium));
    const qreal trailingWidth = std::min<qreal>(painter.fontMetrics().horizontalAdvance(trailing) + 2, box.width() / 4);
    qreal end = paintSaleTrailing(painter, box, trailing, trailingWidth);
    // The position in the selection, before the day number so that both read.
    const int position = m_position ? m_position(index.data(MemberSalesModel::IdRole).toString()) : 0;
    // Without a callback the position is 0, and then no badge is drawn and `end` stays where it
    // is.
    if (position > 0) {
        const QRectF badge(end - 40, box.center().y() - 20, 40, 40);
        painter.setPen(QPen(QColor(0xEF, 0x97, 0x2C, 128), 1));
        painter.setBrush(QColor(0, 0, 0, 51));
        painter.drawRoundedRect(badge, 4, 4);
        painter.setFont(appFont(16, QFont::Black));
        painter.setPen(saleBoardOrange);
        painter.drawText(badge, Qt::AlignCenter, QString::number(position));
        // Moves the limit for the texts to 8 before the badge: with `end` at 302 the badge spans
        // 262 to 302 and the new end is 254.
        end = badge.left() - 8;
    }
    const qreal left = box.left() + saleCardPadding;
    const qreal width = std::max<qreal>(0, end - left);
    const qreal middle = box.center().y();
    painter.setFont(appFont(20, QFont::DemiBold));
    painter.setPen(saleBoardOrange);
    // This text ends at the middle and the next starts 2 below it. Both places are fixed, so this
    // one doesn't move when the second is empty.
    drawSaleElided(painter, QRectF(left, middle - 30, width, 30), Qt::AlignLeft | Qt::AlignBottom, index.data().toString());
    painter.setFont(appFont(14));
    painter.setPen(Theme::colors().outline);
    drawSaleElided(painter, QRectF(left, middle + 2, width, 24), Qt::AlignLeft | Qt::AlignTop,
               index.data(MemberSalesModel::SubTitleRole).toString());
}
