#include "components/widgets/keptFrame.h"

#include "core/theme.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

KeptFrame::KeptFrame(QWidget *widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
    // Tiles take colours from the theme as well as from the palette.
    connect(&Theme::instance(), &Theme::changed, this, &KeptFrame::invalidateAll);
}

void KeptFrame::invalidate(const QRect &rect)
{
    m_stale += rect;
    m_widget->update(rect);
}

void KeptFrame::invalidateAll()
{
    m_stale = m_widget->rect();
    m_widget->update();
}

void KeptFrame::scroll(int dx, int dy)
{
    fit();
    const qreal ratio = m_frame.devicePixelRatio();
    const int rows = qRound(dy * ratio);
    if (m_frame.isNull() || dx != 0 || rows != dy * ratio || qAbs(dy) >= m_kept.height()) {
        invalidateAll();
        return;
    }
    // The frame's rows move with the content, as the shown pixels do: only the strip scrolled
    // into view is drawn.
    uchar *bits = m_frame.bits();
    const qsizetype line = m_frame.bytesPerLine();
    const qsizetype moved = (qRound(m_kept.height() * ratio) - qAbs(rows)) * line;
    if (rows > 0) {
        std::memmove(bits + rows * line, bits, std::size_t(moved));
    } else {
        std::memmove(bits, bits - rows * line, std::size_t(moved));
    }
    const QRect shown(QPoint(), m_kept);
    m_stale.translate(0, dy);
    m_stale += dy > 0 ? QRect(0, 0, shown.width(), dy) : QRect(0, shown.height() + dy, shown.width(), -dy);
    m_stale &= shown;
    m_widget->scroll(0, dy);
}

void KeptFrame::fit()
{
    const QSize size = m_widget->size();
    const qreal ratio = m_widget->devicePixelRatioF();
    if (size == m_kept && !m_frame.isNull() && m_frame.devicePixelRatio() == ratio) {
        return;
    }
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    const QRect shown(QPoint(), size);
    const bool sameRows = !m_frame.isNull() && m_frame.devicePixelRatio() == ratio
                          && m_frame.width() == pixels.width() && m_widget->testAttribute(Qt::WA_StaticContents);
    if (!sameRows) {
        // Opaque, as the widgets' backing store: texts are drawn alike in both.
        m_frame = pixels.isEmpty() ? QImage() : QImage(pixels, QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(ratio);
        m_stale = shown;
    } else {
        // Content that hangs from the top keeps what it still shows, as Qt keeps the widget's
        // pixels; a shorter view keeps the frame's rows, and only what a taller one uncovers
        // is drawn (the cart footer coming and going).
        if (m_frame.height() < pixels.height()) {
            QImage taller(pixels, QImage::Format_RGB32);
            taller.setDevicePixelRatio(ratio);
            const int keptRows = qMin(qRound(m_kept.height() * ratio), m_frame.height());
            std::memcpy(taller.bits(), m_frame.constBits(), std::size_t(keptRows) * std::size_t(m_frame.bytesPerLine()));
            m_frame = std::move(taller);
        }
        m_stale = (m_stale & shown) + (QRegion(shown) - QRect(QPoint(), m_kept));
    }
    m_kept = size;
}

void KeptFrame::paint(const QPaintEvent *event, const std::function<void(QPainter &, const QRect &)> &draw)
{
    fit();
    if (!m_stale.isEmpty()) {
        QPainter framePainter(&m_frame);
        for (const QRect &rect : std::as_const(m_stale)) {
            framePainter.setClipRect(rect);
            draw(framePainter, rect);
        }
        m_stale = QRegion();
    }
    const qreal ratio = m_frame.devicePixelRatio();
    QPainter painter(m_widget);
    for (const QRect &rect : event->region()) {
        painter.drawImage(rect.topLeft(), m_frame, QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    }
}

bool KeptFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
        m_stale = m_widget->rect();  // Qt asks for the paint
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
