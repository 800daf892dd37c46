#pragma once
// The payment screen's invitation to register the e-receipt: an orange pill with the receipt
// logo and "Хялбар бүртгэл" that rocks gently for as long as it is shown.

#include <QPixmap>
#include <QWidget>

#include <functional>

class QVariantAnimation;

class AnimatedButton : public QWidget {
    Q_OBJECT
public:
    explicit AnimatedButton(std::function<void()> onTap, QWidget *parent = nullptr);

    // The rotation now, in radians (0 to 0.08).
    qreal angle() const;
    bool isRocking() const;
    // What a tap does.
    void tap();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QSizeF pillSize() const;

    std::function<void()> m_onTap;
    QPixmap m_logo;
    QVariantAnimation *m_rocking;
};
