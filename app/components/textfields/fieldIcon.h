#pragma once
// An icon before or after a field's text, in a box of its own; its colour is read when it is
// painted, so it follows the theme.

#include <QChar>
#include <QColor>
#include <QWidget>

#include <functional>

class FieldIcon : public QWidget {
    Q_OBJECT
public:
    FieldIcon(QChar icon, qreal size, QSize box, std::function<QColor()> color,
              QWidget *parent = nullptr);

    QChar icon() const { return m_icon; }
    QSize sizeHint() const override { return m_box; }

    // The theme's outline at 64 %: the colour of the fields' lock, eye and clear icons.
    static QColor faded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QChar m_icon;
    qreal m_size;
    QSize m_box;
    std::function<QColor()> m_color;
};
