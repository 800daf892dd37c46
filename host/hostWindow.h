#pragma once
// The program's one top-level window: "Kelm" at (10, 10), 1280 × 720 logical pixels. Qt scales
// it to the monitor and follows moves between monitors. The application builds its root view
// into it while it is hidden; the window shows itself once that view is ready.

#include <QWidget>

#include <memory>

#ifdef Q_OS_WIN
class TitleBarThemeFilter;
#endif

class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget *parent = nullptr);
    ~HostWindow() override;

    // Polishes and lays out what was built, then shows the window normal one loop turn later,
    // whatever state a start asked for (minimised, maximised); full screen when the program
    // put it there.
    void showWhenReady();

private:
#ifdef Q_OS_WIN
    void followSystemTheme();
    std::unique_ptr<TitleBarThemeFilter> m_themeFilter;
#endif
};
