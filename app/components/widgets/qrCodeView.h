#pragma once
// A text shown as a QR code: UTF-8 bytes, the smallest symbol that holds them, dark modules in
// the caller's colour on a white square. No text, or text too long for any symbol, shows the
// blank square.

#include "core/qrCode.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(int side, QrLevel level = QrLevel::L, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColor(const QColor &color);
    // Whether a symbol is drawn (false: the blank square).
    bool hasCode() const { return m_code.has_value(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QrLevel m_level;
    QString m_text;
    QColor m_color = Qt::black;
    std::optional<QrCode> m_code;
};
