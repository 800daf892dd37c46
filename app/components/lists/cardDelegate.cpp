/*
 * Draws equally sized cards and turns mouse events on them into taps and long presses. paint()
 * prepares the painter and leaves the drawing to the subclass's paintCard(), which can use
 * paintLine() and paintPicture(). editorEvent() remembers the pressed card and part, and the
 * release is compared with them; the hold timer shares that state and clears it when it fires,
 * which is why one press never gives both signals. CardListView sets up the view around the
 * delegate and repaints when the image cache has a picture ready.
 */
#include "components/lists/cardDelegate.h"

#include "components/icons/icons.h"
#include "components/widgets/decodedImageCache.h"
#include "components/widgets/preparedText.h"
#include "components/widgets/thinScrollBar.h"

#include <QMouseEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <cmath>

CardDelegate::CardDelegate(QSize cardSize, QObject *parent)
    : QStyledItemDelegate(parent), m_cardSize(cardSize)
{
}

void CardDelegate::setCardSize(QSize size)
{
    if (size == m_cardSize) {
        return;
    }
    m_cardSize = size;
    // The invalid index names no single card: the new size holds for all of them.
    Q_EMIT sizeHintChanged(QModelIndex());
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_cardSize;
}

void CardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    // Pen, font, brush and clip set by a subclass must not leak into the next card, hence the save
    // and restore around paintCard().
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(option.rect);
    paintCard(*painter, QRectF(option.rect), index);
    painter->restore();
}

double CardDelegate::paintLine(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text,
                               const QFont &font)
{
    // A box narrower than one pixel would be floored to a width of 0 below, so nothing is laid out
    // and the drawn width is 0.
    if (text.isEmpty() || box.width() < 1) {
        return 0;
    }
    // Whole pixels, as the rectangle's drawText elides.
    const PreparedText line = preparedText(text, font, std::floor(box.width()), 1);
    const double width = line.widths.constFirst();
    double left = box.left();
    if (align & Qt::AlignRight) {
        left = box.right() - width;
    } else if (align & Qt::AlignHCenter) {
        left = box.center().x() - width / 2;
    }
    double top = box.top();
    if (align & Qt::AlignBottom) {
        top = box.bottom() - line.lineHeight;
    } else if (align & Qt::AlignVCenter) {
        top = box.center().y() - line.lineHeight / 2;
    }
    painter.setFont(font);
    painter.drawStaticText(QPointF(left, top), line.lines.constFirst());
    return width;
}

int CardDelegate::partAt(const QPointF &, const QRectF &, const QModelIndex &) const
{
    return wholeCard;
}

void CardDelegate::paintPicture(QPainter &painter, const QRectF &box, const QString &url,
                                double radius)
{
    const QPixmap picture = url.isEmpty() ? QPixmap()
                                          : DecodedImageCache::instance().pixmap(
                                                QUrl(url), box.size().toSize(), {.radius = radius});
    // A null pixmap means no url or a picture not ready yet; both fall through to the placeholder,
    // whose icon is a third of the box's height but at most 48: 30 in a box 90 high, 48 in one 180
    // high.
    if (!picture.isNull()) {
        painter.drawPixmap(box.topLeft(), picture);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEE, 0xF1, 0xF4));
    painter.drawRoundedRect(box, radius, radius);
    Icons::paint(painter, box, Icons::image, qMin(box.height() / 3, 48.0), QColor(0xC5, 0xCC, 0xD3));
}

bool CardDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const int part = partAt(mouse->position(), QRectF(option.rect), index);
    if (event->type() == QEvent::MouseButtonPress) {
        // Kept as a persistent index, so rows inserted or removed between press and release move
        // it along with its card, and it turns invalid if the card is removed.
        m_pressed = index;
        m_pressedPart = part;
        holdPress();
        return true;
    }
    // Stopped at any left release, even on another card, or the timer could report a hold after
    // the finger is gone.
    if (m_holding) {
        m_holding->stop();
    }
    const bool same = m_pressed.isValid() && m_pressed == index && m_pressedPart == part;
    // Forgotten before the signal goes out, so whatever a listener does finds no press pending;
    // `same` was worked out first for that reason.
    m_pressed = QPersistentModelIndex();
    if (same) {
        Q_EMIT tapped(index, part);
    }
    return true;
}

void CardDelegate::holdPress()
{
    // Without a listener no timer starts, so m_pressed survives however long the press lasts and
    // the release still counts as a tap.
    if (!isSignalConnected(QMetaMethod::fromSignal(&CardDelegate::longPressed))) {
        return;
    }
    if (!m_holding) {
        m_holding = new QTimer(this);
        m_holding->setSingleShot(true);
        m_holding->setInterval(longPressMs);
        connect(m_holding, &QTimer::timeout, this, [this] {
            // Copied before the clearing, since the signal needs it. Clearing m_pressed is what
            // makes the following release no tap; an invalid copy means the card was removed or
            // the press already ended.
            const QModelIndex held = m_pressed;
            m_pressed = QPersistentModelIndex();
            if (held.isValid()) {
                Q_EMIT longPressed(held);
            }
        });
    }
    m_holding->start();
}

CardListView::CardListView(CardDelegate *delegate, int spacing, QWidget *parent)
    : QListView(parent), m_delegate(delegate)
{
    // A view does not own the delegate it is given, so the parent is set here and the delegate
    // goes with the view.
    delegate->setParent(this);
    setItemDelegate(delegate);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Lets the view take one card's size for all, which holds because sizeHint() ignores the
    // index.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSpacing(spacing);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    // Cards are painted on the viewport, so that is the widget to update; the repaint asks the
    // cache again and finds the picture. It is also the connection's context, which ends the
    // connection with it.
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, viewport(),
            qOverload<>(&QWidget::update));
}
