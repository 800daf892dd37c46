#pragma once
// The program's window as its screens expect it, for test worlds: the root window, a current
// data provider and the root navigator (instant transitions, an empty first page), shown
// offscreen. A world derives from it, opens it in its constructor and closes it when it ends,
// after clearing whatever else it made current.

#include <QSize>
#include <QWidget>

#include <memory>

class DataProvider;
class Navigator;

namespace kelmtest {

class AppWindow {
public:
    std::unique_ptr<QWidget> window;
    Navigator *navigator = nullptr;
    DataProvider *provider = nullptr;

protected:
    // True once the window is exposed.
    bool openAppWindow(QSize size = QSize(1280, 800));
    // Clears the root navigator, the current provider and the root window, then deletes the
    // window with everything it owns.
    void closeAppWindow();
};

}  // namespace kelmtest
