#pragma once
// The pager bar under paged lists: previous, up to five page buttons and next, then the status
// line and the page-size chooser. It never changes pages itself: taps go to the owner, which
// loads the page and builds the bar again with the new Paging.

#include "models/paging.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class MyText;
class QComboBox;

// A page number; its width grows with the number of digits.
class PageButton : public QAbstractButton {
    Q_OBJECT
public:
    PageButton(int page, bool isCurrent, QWidget *parent = nullptr);

    int page() const { return m_page; }
    bool isCurrent() const { return m_current; }
    // 40 below 1,000, 48 below 10,000, 56 from there on.
    static int widthFor(int page);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_page;
    bool m_current;
};

struct PaginationOptions {
    Paging paging{};
    int currentPage = 1;  // the page marked; callers pass the paging's current page
    // −1 previous, −2 next, else the page tapped.
    std::function<void(int)> onPageChanged{};
    // "5", "10", "20", "50" or "100".
    std::function<void(const QString &)> onPageSizeChanged{};
};

class Pagination : public QWidget {
    Q_OBJECT
public:
    static constexpr int previousPage = -1;
    static constexpr int nextPage = -2;

    explicit Pagination(const PaginationOptions &options, QWidget *parent = nullptr);

    QAbstractButton *previousButton() const { return m_previous; }
    QAbstractButton *nextButton() const { return m_next; }
    const QList<PageButton *> &pageButtons() const { return m_pages; }
    MyText *status() const { return m_status; }
    QComboBox *pageSize() const { return m_pageSize; }

    // "Page 2 of 7 (134 items)" in the interface language.
    static QString statusText(const Paging &paging);

private:
    QAbstractButton *m_previous = nullptr;
    QAbstractButton *m_next = nullptr;
    QList<PageButton *> m_pages;
    MyText *m_status = nullptr;
    QComboBox *m_pageSize = nullptr;
};
