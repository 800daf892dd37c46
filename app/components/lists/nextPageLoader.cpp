/*
 * Turns scroll positions into page requests and keeps the page counter in step with the answers.
 * Both coroutines remember the generation they started under, and each reload raises it, so an
 * answer from before a newer reload changes neither page nor paging.
 */
#include "components/lists/nextPageLoader.h"

#include "core/detached.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>

NextPageLoader::NextPageLoader(Fetch fetch, QObject *parent) : QObject(parent), m_fetch(std::move(fetch))
{
}

void NextPageLoader::follow(QAbstractScrollArea *area)
{
    QScrollBar *bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { scrolled(value, bar->maximum()); });
}

void NextPageLoader::scrolled(int value, int maximum)
{
    const bool atEnd = value >= maximum;
    // The signal marks only a change, but each scroll event at the end still tries next().
    if (atEnd != m_atEnd) {
        m_atEnd = atEnd;
        Q_EMIT endChanged();
    }
    if (atEnd) {
        detached(next(), this);
    }
}

QCoro::Task<void> NextPageLoader::reload()
{
    const QPointer<NextPageLoader> self(this);
    const int generation = ++m_generation;
    if (m_loadingMore) {
        m_loadingMore = false;
        Q_EMIT endChanged();
    }
    ++m_reloads;
    // A copy in this frame: the loader may go while the page is on its way.
    const Fetch fetch = m_fetch;
    const std::optional<Paging> paging = co_await fetch(1, false);
    if (!self) {
        co_return;
    }
    // Counted down before the stale check: of two overlapping reloads the first is ignored, yet
    // both must leave the count, or next() would stay blocked.
    --m_reloads;
    if (!paging || generation != m_generation) {
        co_return;
    }
    m_page = 1;
    m_paging = *paging;
    Q_EMIT endChanged();
}

QCoro::Task<void> NextPageLoader::next()
{
    // Page 1 on its way decides what follows it.
    if (m_loadingMore || m_reloads > 0 || !hasMore()) {
        co_return;
    }
    const QPointer<NextPageLoader> self(this);
    const int generation = m_generation;
    const int page = m_page + 1;
    m_loadingMore = true;
    Q_EMIT endChanged();
    const Fetch fetch = m_fetch;
    const std::optional<Paging> paging = co_await fetch(page, true);
    // A stale answer leaves m_loadingMore alone: reload() cleared it already, and a newer request
    // may have set it again.
    if (!self || generation != m_generation) {
        co_return;
    }
    m_loadingMore = false;
    if (paging) {
        m_page = page;
        m_paging = *paging;
    }
    Q_EMIT endChanged();
}
