#pragma once
// What the kit's tests share: the screen fixture's window with a root navigator whose
// transitions are instant, and a way to watch a coroutine finish.

#include "core/navigator.h"
#include "support/screenFixture.h"
#include "support/tap.h"

#include <QCoroTask>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

namespace kittest {

template <typename T>
struct Watched {
    bool done = false;
    T value{};
};

// Runs `task` to its end in the background; the returned record shows when it is done.
template <typename T>
std::shared_ptr<Watched<T>> watch(QCoro::Task<T> task)
{
    auto watched = std::make_shared<Watched<T>>();
    [](QCoro::Task<T> task, std::shared_ptr<Watched<T>> watched) -> QCoro::Task<> {
        watched->value = co_await task;
        watched->done = true;
    }(std::move(task), watched);
    return watched;
}

inline std::shared_ptr<Watched<bool>> watch(QCoro::Task<void> task)
{
    auto watched = std::make_shared<Watched<bool>>();
    [](QCoro::Task<void> task, std::shared_ptr<Watched<bool>> watched) -> QCoro::Task<> {
        co_await task;
        watched->done = watched->value = true;
    }(std::move(task), watched);
    return watched;
}

// The main window with its navigator and a first page, shown offscreen; the settings, stores
// and process-wide values stay as the test has them unless it asks for the whole world.
class Window : public kelmtest::ScreenFixture {
public:
    explicit Window(QSize size = QSize(800, 600), Prepare prepare = Prepare::windowOnly)
        : ScreenFixture(Start::later, prepare)
    {
        exposed = openWindow(size);
    }

    // Taps the barrier of the top route, away from its content.
    void tapBarrier() const
    {
        QWidget *surface = navigator->top()->parentWidget();
        QVERIFY(kelmtest::tap(surface, QPoint(2, 2)));
    }

    bool exposed = false;
};

}  // namespace kittest
