#pragma once
// What a painted widget drew last, kept: a part uncovered again (a sheet closing over it) is
// copied back instead of drawn again. The widget names what changed (`invalidate`); a new scale,
// palette, style or theme makes the whole frame drawn again, and so does a new size unless the
// widget's content is static (Qt::WA_StaticContents: hung from the top left).

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QSize>

#include <functional>

class QPainter;
class QPaintEvent;
class QWidget;

class KeptFrame : public QObject {
public:
    // `widget` is the one painted (a scroll area's viewport); the frame follows its events.
    explicit KeptFrame(QWidget *widget);

    // `rect` changed: drawn again at the next paint, which is asked for.
    void invalidate(const QRect &rect);
    void invalidateAll();
    // The content moved by (dx, dy), as a scroll area's: the widget's pixels and the frame's
    // move, and only what comes into view is drawn.
    void scroll(int dx, int dy);

    // From the widget's paint event: what changed is drawn into the frame by `draw`, a rectangle
    // at a time (`dirty`, the painter clipped to it; a narrower clip must stay within it: a pixel
    // drawn twice over is not the same pixel), then the event's region is copied from the frame.
    void paint(const QPaintEvent *event, const std::function<void(QPainter &painter, const QRect &dirty)> &draw);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The frame made for the widget's size and scale now.
    void fit();

    QWidget *m_widget;
    QImage m_frame;  // can be taller than the widget: rows kept for a taller view
    QSize m_kept;    // the widget's size the frame was drawn for
    QRegion m_stale;
};
