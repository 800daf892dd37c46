#pragma once
// One help topic as a row of pages, each a note with an optional picture under it, moved
// through by a sideways drag or the arrow keys, with a dot per page under them marking the
// page on show.

#include "models/help.h"

#include <QWidget>

#include <optional>

class PageAppBar;
class PageDots;
class QStackedWidget;

class SupportDetail : public QWidget {
    Q_OBJECT
public:
    // A drag further than this to the side moves to the next or previous page.
    static constexpr int swipeDistance = 60;

    explicit SupportDetail(Help help, QWidget *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    int pageCount() const;
    // Shows the page at `index` (kept within the pages) and marks its dot.
    void setCurrentIndex(int index);
    QStackedWidget *pages() const { return m_pages; }
    // The marked dot, and how many there are.
    int markedDot() const;
    int dotCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makePage(const HelpItem &item) const;

    Help m_help;
    int m_currentIndex = 0;
    PageAppBar *m_bar = nullptr;
    QStackedWidget *m_pages = nullptr;
    PageDots *m_dots = nullptr;
    std::optional<qreal> m_pressX;
};
