#pragma once
// One route's surface in the navigator's layer: the barrier behind a dialog or sheet, the
// content placed as its kind asks, and the transition. While a transition runs the host paints
// a snapshot of the content and keeps the live content hidden, so every transition (fade,
// scale, slide, reveal) is one painting rule and the content is never laid out mid-way.

#include "core/navigator.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPropertyAnimation;

enum class RouteKind { Page, Dialog, Sheet };

struct RouteStyle {
    RouteKind kind = RouteKind::Page;
    RouteTransition transition = RouteTransition::None;
    QColor barrierColor = Qt::transparent;
    QMargins margins;  // dialogs only
    std::optional<SheetSize> sheetSize{};  // sheets only: dragged between these shares
};

class RouteHost : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)
public:
    RouteHost(QWidget *content, const RouteStyle &style, QWidget *layer);

    QWidget *content() const { return m_content; }
    RouteKind kind() const { return m_style.kind; }
    RouteTransition transition() const { return m_style.transition; }
    bool isSettled() const { return m_settled; }  // fully in and not leaving

    // Plays the transition in over `duration` ms, then emits settled(). The host must be shown.
    void enter(int duration);
    // Plays the transition out from wherever it stands, then deletes the host.
    void leave(int duration);

    qreal progress() const { return m_progress; }

    // A draggable sheet's height now, as a share of the host's height; 0 for other routes.
    qreal sheetFraction() const { return m_sheetFraction; }
    // New heights of a draggable sheet (see Navigator::resizeSheet); false for other routes.
    bool setSheetSize(const SheetSize &size);
    // After a drag below the minimum that did not close the sheet.
    void returnToMinimum();
    void setProgress(qreal progress);

Q_SIGNALS:
    void settled();
    void barrierTapped();
    // A draggable sheet was let go below its minimum height.
    void draggedAway();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeContent();
    void takeSnapshot();
    void animateTo(qreal target, int duration);
    void finishTransition();
    bool onBarrier(const QPoint &position) const;

    QPointer<QWidget> m_content;
    RouteStyle m_style;
    qreal m_progress = 0;
    bool m_settled = false;
    bool m_leaving = false;
    bool m_barrierPressed = false;
    qreal m_sheetFraction = 0;
    // While a press on the sheet itself drags it: where it began and the share it had then.
    std::optional<QPointF> m_dragStart;
    qreal m_dragStartFraction = 0;
    QPixmap m_snapshot;
    QRect m_snapshotArea;
    QPropertyAnimation *m_animation;
};
