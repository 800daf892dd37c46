#pragma once
// A looping Lottie animation from the program's assets, drawn fitted and centred in the
// widget. An optional tint is painted over the animation's own pixels only (source-atop).
// The animation plays only while the widget is visible.

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class LottieView : public QWidget {
    Q_OBJECT
public:
    explicit LottieView(const QString &assetPath, QWidget *parent = nullptr);
    ~LottieView() override;

    bool isValid() const;  // the asset was read and understood
    QSizeF animationSize() const;
    void setTint(const QColor &tint);
    // The frame shown now, at the widget's size (tests and screenshots).
    QImage currentFrame() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QImage render(int frame, const QSize &size) const;
    void advance();

    struct Player;
    std::unique_ptr<Player> m_player;
    QTimer m_ticker;
    int m_frame = 0;
    QColor m_tint;
};
