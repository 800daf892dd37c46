#pragma once
// A horizontal page view without a page count: page p (0, 1, 2, … without end) shows item
// p mod count, so paging forward never runs out. Pages are made when they come into view and
// dropped when they leave it. A drag pages by hand (not with a single item; it stops at page 0);
// a press and release without a drag is a tap on the item shown.

#include <QEasingCurve>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

class EndlessPager : public QWidget {
    Q_OBJECT
public:
    // Makes the widget of one item (0 to count − 1); the pager owns it.
    using PageMaker = std::function<QWidget *(int item)>;
    static constexpr int animationMs = 300;

    explicit EndlessPager(PageMaker makePage, int firstPage = 0, QWidget *parent = nullptr);

    // The standard ease of page moves: cubic Bézier (0.25, 0.1), (0.25, 1.0).
    static QEasingCurve ease();

    // A new number of items: every page is made again.
    void setCount(int count);
    int count() const { return m_count; }
    // The pages in view that show items `first` to `last` are made again (their item changed).
    void remakeItems(int first, int last);
    int page() const { return m_page; }  // the page it settled on last
    int item() const { return m_count > 0 ? m_page % m_count : 0; }
    bool canSwipe() const { return m_count > 1; }
    bool isMoving() const;
    // The widget that shows page `page` now; null when it is out of view.
    QWidget *pageWidget(int page) const { return m_pages.value(page); }

    void animateToPage(int page);
    void jumpToPage(int page);

Q_SIGNALS:
    // Settled on a page other than the one before.
    void pageChanged(int page);
    void tapped(int item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPosition(qreal position);
    void settle();
    void layoutPages();

    PageMaker m_makePage;
    int m_count = 0;
    int m_page = 0;
    qreal m_position = 0;  // in pages; fractional while moving
    QMap<int, QPointer<QWidget>> m_pages;
    QVariantAnimation *m_animation;
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_pressX = 0;
    qreal m_pressPosition = 0;
};
