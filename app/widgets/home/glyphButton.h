#pragma once
// A glyph of the app's own icon font in a white circle, as the banner detail's close button.

#include <QAbstractButton>

class GlyphButton : public QAbstractButton {
    Q_OBJECT
public:
    GlyphButton(char32_t glyph, qreal glyphSize, qreal padding, const QString &name,
                QWidget *parent = nullptr);

    char32_t glyph() const { return m_glyph; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    qreal m_glyphSize;
    qreal m_padding;
};
