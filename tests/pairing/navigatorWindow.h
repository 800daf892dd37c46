#pragma once
// A shown window with the root navigator (instant transitions), for screens that push routes.

#include "core/metrics.h"
#include "core/navigator.h"

#include <QWidget>

struct NavigatorWindow {
    NavigatorWindow()
    {
        window.resize(1024, 768);
        utils::setRootWindow(&window);
        Navigator::setRoot(new Navigator(&window));
        Navigator::root()->setDurationScale(0);
        window.show();
    }
    ~NavigatorWindow()
    {
        delete Navigator::root();
        Navigator::setRoot(nullptr);
        utils::setRootWindow(nullptr);
    }
    Q_DISABLE_COPY_MOVE(NavigatorWindow)

    QWidget window;
};
