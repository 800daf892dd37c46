#pragma once
// The "load the next page at the end" of a paged list. Scrolled to its end, the list asks its
// owner for the next page: one request at a time (an end reached again while one runs asks
// nothing more), never past the last page the answers announced, and the page number moves on
// only when the page came, so a failed page is asked again and pages land in order. A reload
// starts again at page 1; an answer to a next page asked before it is dropped by the owner's
// request slot (screen::RequestSlot::runBeside) and leaves the counter alone.
//
//     m_pages = new NextPageLoader([this](int page, bool isNext) { return fetch(page, isNext); }, this);
//     m_pages->follow(m_refresh);                      // the end of this area asks for a page
//     co_await m_pages->reload();                      // pull-to-refresh: page 1 again

#include "models/paging.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

class QAbstractScrollArea;

class NextPageLoader : public QObject {
    Q_OBJECT
public:
    // Asks for `page` (`isNext`: to add after what is shown; else to replace it) and shows it;
    // completes with the answer's paging, or none when it failed, was dropped or was not sent.
    using Fetch = std::function<QCoro::Task<std::optional<Paging>>(int page, bool isNext)>;
    // What is expected before any answer: a first page, and a page after it.
    static constexpr Paging startPaging{.totalItems = 1, .pageSize = 20, .currentPage = 1, .totalPages = 2};

    explicit NextPageLoader(Fetch fetch, QObject *parent = nullptr);

    // Reaching the end of `area`'s vertical scroll asks for the next page.
    void follow(QAbstractScrollArea *area);

    // The last page that came (1 before any).
    int page() const { return m_page; }
    const Paging &paging() const { return m_paging; }
    // A page after the last one that came is announced.
    bool hasMore() const { return m_page < m_paging.totalPages; }
    // A next page is on its way.
    bool isLoadingMore() const { return m_loadingMore; }
    // The list is scrolled to its end.
    bool isAtEnd() const { return m_atEnd; }

    // Page 1 again, replacing what is shown; the counter starts again only when it came.
    QCoro::Task<void> reload();
    // The next page, when one is announced and neither it nor page 1 is on its way.
    QCoro::Task<void> next();

Q_SIGNALS:
    // hasMore, isLoadingMore or isAtEnd changed: the list's end row follows.
    void endChanged();

private:
    void scrolled(int value, int maximum);

    Fetch m_fetch;
    Paging m_paging = startPaging;
    int m_page = 1;
    int m_generation = 0;  // a reload makes the next page on its way stale
    int m_reloads = 0;     // reloads on their way
    bool m_loadingMore = false;
    bool m_atEnd = false;
};
