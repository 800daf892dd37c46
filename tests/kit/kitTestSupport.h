#pragma once
// What the kit's tests share: a window with a root navigator whose transitions are instant,
// the shipped fonts and translations, and a way to watch a coroutine finish.

#include "core/fonts.h"
#include "core/navigator.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"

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

// The main window with its navigator and a first page, shown offscreen.
class Window {
public:
    explicit Window(QSize size = QSize(800, 600))
    {
        static const bool prepared = [] {
            loadFonts();
            Lang::install(initializeI18n());
            return true;
        }();
        Q_UNUSED(prepared);
        setCurrentLanguageCode(QStringLiteral("mn"));
        window = std::make_unique<QWidget>();
        window->resize(size);
        navigator = new Navigator(window.get());
        navigator->setDurationScale(0);
        Navigator::setRoot(navigator);
        navigator->replaceAll(new QWidget);
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
    }

    ~Window()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Taps the barrier of the top route, away from its content.
    void tapBarrier() const
    {
        QWidget *surface = navigator->top()->parentWidget();
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(2, 2));
    }

    std::unique_ptr<QWidget> window;
    QPointer<Navigator> navigator;
    bool exposed = false;
};

}  // namespace kittest
