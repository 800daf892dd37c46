#include "components/widgets/qrCodeView.h"

#include <QPainter>

QrCodeView::QrCodeView(int side, QrLevel level, QWidget *parent) : QWidget(parent), m_level(level)
{
    setFixedSize(side, side);
}

void QrCodeView::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_code.reset();
    // Empty text never reaches the encoder: it would only fail.
    if (!text.isEmpty()) {
        if (Parsed<QrCode> code = encodeQr(text.toUtf8(), m_level)) {
            m_code = std::move(code).value();
        }
    }
    update();
}

void QrCodeView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_code) {
        // A white border four modules wide, as readers need.
        const qreal quiet = width() * 4.0 / (m_code->size + 8);
        m_code->paint(painter, QRectF(rect()).adjusted(quiet, quiet, -quiet, -quiet), m_color);
    }
}
