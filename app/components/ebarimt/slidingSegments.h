#pragma once
// A row of labelled segments with a white thumb that slides to the chosen one. Each segment
// carries an integer value; a value that no segment has selects none.

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QVariantAnimation;

class SlidingSegments : public QWidget {
    Q_OBJECT
public:
    using Segment = QPair<int, QString>;  // value, label

    SlidingSegments(const QList<Segment> &segments, int value,
                    std::function<void(int)> onChanged, QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    // The button of the segment with `value`; null when there is none.
    QAbstractButton *segment(int value) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int indexOf(int value) const;
    QRectF thumbRect(qreal position) const;

    QList<Segment> m_segments;
    QList<QAbstractButton *> m_buttons;
    int m_value;
    qreal m_thumb = -1;  // the thumb's position in segments; -1 hides it
    QVariantAnimation *m_slide;
    std::function<void(int)> m_onChanged;
};
