#pragma once
// One painted template drawing (the layout comes from sketchBlocks): a tap hands back its
// index, a long press on a thumbnail opens the enlarged copy, and the wheel or a drag scrolls
// the blocks inside the frame. It keeps no state beyond its fields and the scroll offset.

#include "widgets/menuSettings/sketches/sketchBlocks.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <functional>

class SketchTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int longPressMs = 500;

    SketchTile(SketchKind kind, const SketchMetrics &metrics, std::function<void(int)> onTap = {},
               QWidget *parent = nullptr);

    SketchKind kind() const { return m_kind; }
    const SketchMetrics &metrics() const { return m_metrics; }
    // New fields redraw at once (a slider step); the scroll offset is kept.
    void setMetrics(const SketchMetrics &metrics);
    // The drawing is laid out at its own width and painted scaled into the widget's box.
    void setFitToBox(bool fit);
    double scrollOffset() const { return m_scroll; }

    QSize sizeHint() const override;

signals:
    // A long press on a thumbnail, before its enlarged copy opens.
    void enlarging();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void longPressed();
    void scrollBy(double delta);
    double scale() const;
    void updateAccessibleName();

    SketchKind m_kind;
    SketchMetrics m_metrics;
    SketchLayout m_layout;
    std::function<void(int)> m_onTap;
    bool m_fit = false;
    double m_scroll = 0;
    QTimer m_longPress;
    QPointF m_pressAt;
    double m_pressScroll = 0;
    bool m_pressed = false;
    bool m_dragged = false;
    bool m_longPressDone = false;
};

// The enlarged copy of a thumbnail in a dialog over the current page; ends when it closes.
QCoro::Task<void> sketchViewDialog(SketchKind kind, SketchMetrics thumbnail);
