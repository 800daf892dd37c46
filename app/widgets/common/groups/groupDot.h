#pragma once
// The small rounded square that marks a group or category holding cart products.

#include <QColor>
#include <QWidget>

class QPainter;

// Paints a dot of `size` with its top-left corner at `topLeft`.
void paintGroupDot(QPainter &painter, QPointF topLeft, double size, const QColor &color);

class GroupDot : public QWidget {
    Q_OBJECT
public:
    GroupDot(const QColor &color, double margin, double size, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_margin;
    double m_size;
};
