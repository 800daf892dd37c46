#pragma once
// The few lines every screen writes to follow the app's state: holder signals bound with the
// screen as context (nothing fires into a closed screen), texts re-read in place when the
// language changes (an open page keeps what the user typed, its scroll and its dialogs), and
// the data screen's request slot: the screen's latest request wins, and an answer never reaches
// a closed screen. Its loading, error, empty and content phases show in one ScreenState
// (components/screenState.h). docs/screens.md shows the whole shape.

#include "core/detached.h"
#include "core/myResult.h"
#include "localize/currentLanguage.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace screen {

// Calls `apply` now and again whenever `signal` of `holder` fires, while `context` lives.
template <typename Holder, typename Signal, typename Apply>
void bind(QObject *context, Holder *holder, Signal signal, Apply apply)
{
    apply();
    QObject::connect(holder, signal, context, [apply = std::move(apply)](auto &&...) { apply(); });
}

// Calls `apply` now and after each change of the interface language, while `context` lives:
// `apply` sets the widget's texts from their translation keys.
template <typename Apply>
void translated(QObject *context, Apply apply)
{
    bind(context, &LanguageNotifier::instance(), &LanguageNotifier::languageChanged,
         std::move(apply));
}

namespace detail {

QCoro::Task<std::optional<MyResult>> awaitLatest(std::function<QCoro::Task<MyResult>()> request,
                                                 QPointer<QObject> screen,
                                                 std::shared_ptr<const int> latest, int mine);

}  // namespace detail

// A screen's one request at a time. `run` awaits a request for the screen and gives back its
// result, or nothing once the screen is gone or a newer `run` started meanwhile: then the caller
// stops at once, touching nothing. A request that throws comes back as a failure.
//
//     const auto request = [id] { return Orders::request(id); };
//     const std::optional<MyResult> result = co_await m_requests.run(request);
//     if (!result) co_return;  // closed, or a newer load took over
//
// Pass the request as a named local: GCC 12 destroys a temporary made inside a co_await twice.
class RequestSlot {
public:
    explicit RequestSlot(QObject *screen) : m_screen(screen) {}

    template <typename Request>
    QCoro::Task<std::optional<MyResult>> run(Request request)
    {
        return detail::awaitLatest(std::function<QCoro::Task<MyResult>()>(std::move(request)),
                                   m_screen, m_latest, ++*m_latest);
    }
    // The same for a request beside those running (the next page of a list): it drops no
    // earlier answer, and a later run() or forget() drops its own.
    template <typename Request>
    QCoro::Task<std::optional<MyResult>> runBeside(Request request)
    {
        return detail::awaitLatest(std::function<QCoro::Task<MyResult>()>(std::move(request)),
                                   m_screen, m_latest, *m_latest);
    }
    // The same for a request of several steps: `request(current)` is handed a check that says
    // whether it is still the newest (the screen open, no newer run() or forget() since), to stop
    // between two steps once it is not.
    template <typename Request>
    QCoro::Task<std::optional<MyResult>> runSteps(Request request)
    {
        const int mine = ++*m_latest;
        std::function<bool()> current = [screen = m_screen, latest = std::weak_ptr<const int>(m_latest), mine] {
            const std::shared_ptr<const int> now = latest.lock();
            return screen && now && *now == mine;
        };
        return detail::awaitLatest(
            std::function<QCoro::Task<MyResult>()>(
                [request = std::move(request), current = std::move(current)] { return request(current); }),
            m_screen, m_latest, mine);
    }
    // Answers of requests started so far are dropped (the screen shows something else now).
    void forget() { ++*m_latest; }

private:
    QPointer<QObject> m_screen;
    std::shared_ptr<int> m_latest = std::make_shared<int>(0);
};

}  // namespace screen
