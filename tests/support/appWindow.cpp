/*
 * Opens a bare window with the provider and navigator the screens reach through globals, and takes
 * it down again.
 */
#include "appWindow.h"

#include "core/metrics.h"
#include "core/navigator.h"
#include "providers/dataProvider.h"

#include <QCoreApplication>
#include <QTest>

namespace kelmtest {

bool AppWindow::openAppWindow(QSize size)
{
    window = std::make_unique<QWidget>();
    window->resize(size);
    utils::setRootWindow(window.get());
    provider = new DataProvider(window.get());
    DataProvider::setCurrent(provider);
    navigator = new Navigator(window.get());
    // No animations, so pages change without a delay.
    navigator->setDurationScale(0);
    Navigator::setRoot(navigator);
    navigator->replaceAll(new QWidget);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

void AppWindow::closeAppWindow()
{
    // Clear the globals before the window deletes the objects they point to.
    Navigator::setRoot(nullptr);
    DataProvider::setCurrent(nullptr);
    utils::setRootWindow(nullptr);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kelmtest
