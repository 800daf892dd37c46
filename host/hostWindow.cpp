#include "hostWindow.h"

#include <QLayout>
#include <QTimer>

#ifdef Q_OS_WIN
#include "win32/win32.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

// A change of the system's colours re-reads its app theme for our title bar.
class TitleBarThemeFilter : public QAbstractNativeEventFilter {
public:
    explicit TitleBarThemeFilter(HostWindow *window) : m_window(window) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG") {
            return false;
        }
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED
            && msg->hwnd == reinterpret_cast<HWND>(m_window->winId())) {
            win32::applySystemTheme(msg->hwnd);
        }
        return false;
    }

private:
    HostWindow *m_window;
};
#endif

HostWindow::HostWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Kelm"));
    // Logical pixels, which Qt scales per monitor. The position is the frame's; the size is the
    // client area's (a native window's size would count its frame).
    move(10, 10);
    resize(1280, 720);
}

HostWindow::~HostWindow()
{
#ifdef Q_OS_WIN
    if (m_themeFilter && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(m_themeFilter.get());
    }
#endif
}

void HostWindow::showWhenReady()
{
    ensurePolished();
    if (layout()) {
        layout()->activate();
    }
#ifdef Q_OS_WIN
    followSystemTheme();
#endif
    // One loop turn lets what the build posted (layouts, first pages) settle before the first
    // frame. showNormal, not show: a minimised or maximised start request is not followed; full
    // screen is the program's own choice (a kiosk's remembered one) and stays.
    QTimer::singleShot(0, this, [this] { isFullScreen() ? showFullScreen() : showNormal(); });
}

#ifdef Q_OS_WIN
void HostWindow::followSystemTheme()
{
    win32::applySystemTheme(reinterpret_cast<void *>(winId()));
    if (m_themeFilter) {
        return;
    }
    m_themeFilter = std::make_unique<TitleBarThemeFilter>(this);
    QCoreApplication::instance()->installNativeEventFilter(m_themeFilter.get());
}
#endif
