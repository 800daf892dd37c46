#pragma once
// The standard list row: a leading element, a title with an optional subtitle and hint (or a
// rich title), a trailing element and an optional trailing arrow, tap and long press, an
// optional divider. It reads as a button named by its title; hover and press are shown by a
// light highlight.

#include "components/tiles/defaultTileOptions.h"

#include <QAbstractButton>
#include <QPointer>

class MyText;
class QTimer;
class TileLeading;

class DefaultTile : public QAbstractButton {
    Q_OBJECT
public:
    explicit DefaultTile(const DefaultTileOptions &options, QWidget *parent = nullptr);

    const TileMetrics &metrics() const { return m_metrics; }
    // Taps and long presses reach the owner: a callback is given and the row is not loading.
    bool reactsToTaps() const;

    TileLeading *leading() const { return m_leading; }  // null without a leading element
    MyText *titleText() const { return m_title; }
    MyText *subTitleText() const { return m_subTitle; }  // hidden while the subtitle is empty
    MyText *hintText() const { return m_hint; }          // null without a hint
    QWidget *titleBlock() const { return m_titleBlock; }
    // The area the row's fill is drawn in (without its margin and the divider).
    QRect rowRect() const;

    void setTitle(const QString &title);
    void setSubTitle(const QString &subTitle);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    QWidget *buildTitleBlock();
    QWidget *buildTrailingArea();
    QWidget *buildDivider();

    DefaultTileOptions m_options;
    TileMetrics m_metrics;
    QWidget *m_row = nullptr;
    TileLeading *m_leading = nullptr;
    QWidget *m_titleBlock = nullptr;
    MyText *m_title = nullptr;
    MyText *m_subTitle = nullptr;
    QWidget *m_subTitleGap = nullptr;
    QWidget *m_rule = nullptr;  // the divider's line; null without a divider
    MyText *m_hint = nullptr;
    QTimer *m_longPressTimer = nullptr;
    QPointer<QWidget> m_namedControl;  // the trailing control that reads the row's title
};
