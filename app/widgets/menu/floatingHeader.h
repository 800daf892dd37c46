#pragma once
// A header that floats over a scrolling area: it lies over the area's top, slides away as the
// content scrolls down and comes back as soon as it scrolls up, wherever the content is. The
// area keeps room for it at the top of its content while it shows.

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;
class QWidget;

class FloatingHeader : public QObject {
    Q_OBJECT
public:
    // `header` becomes a child of `area`; `setInset` gives the area the room it keeps at the
    // top of its content (the header's height, 0 while it is hidden).
    FloatingHeader(QWidget *header, QAbstractScrollArea *area, std::function<void(int)> setInset);

    // How far the header has slid up, 0 (all shown) to its height (gone).
    int hidden() const { return m_hidden; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(int scrolled);
    void place();

    QPointer<QWidget> m_header;
    QAbstractScrollArea *m_area;
    std::function<void(int)> m_setInset;
    int m_last = 0;
    int m_hidden = 0;
};
