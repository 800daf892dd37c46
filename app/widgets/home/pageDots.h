#pragma once
// The page dots of the banner carousel and the banner detail: one 8 × 8 dot per banner, the
// current one white, the others white at 48 %.

#include <QWidget>

class PageDots : public QWidget {
    Q_OBJECT
public:
    explicit PageDots(QWidget *parent = nullptr);

    int count() const { return m_count; }
    int current() const { return m_current; }
    // No banners: nothing shows.
    void setDots(int count, int current);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
    int m_current = 0;
};
