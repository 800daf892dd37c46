// kelm_host_probe: the host program as tests/host starts it, with the root view chosen by
// KELM_HOST_PROBE:
//   label  a label (what a minimal application builds)
//   app    the application's own entry point
//   throw  a root view that cannot be built
// Once the window is first shown, the probe prints one JSON line on stdout (arguments, what
// the window was like before and at its first showing, its geometry) and closes the window.
// KELM_HOST_PROBE_RESIZE=WxH resizes it first, so the line tells where the root view went.

#include "core/navigator.h"
#include "main.h"
#include "runHost.h"
#include "support/loopbackConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QJsonArray probeRectArray(const QRect &rect)
{
    return QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()};
}

// The root view's rectangle in the window: the application's first page, or the label.
QRect probeRootViewRect(QWidget *window)
{
    QWidget *view = Navigator::root() && Navigator::root()->top() ? Navigator::root()->top()
                                                                  : window->findChild<QLabel *>();
    return view ? QRect(view->mapTo(window, QPoint(0, 0)), view->size()) : QRect();
}

void probeReport(QWidget *window, const QStringList &arguments, bool visibleBeforeLoop)
{
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    QJsonObject report{
        {u"arguments"_s, QJsonArray::fromStringList(arguments)},
        {u"visibleBeforeLoop"_s, visibleBeforeLoop},
        {u"windowState"_s, int(window->windowState())},
        {u"title"_s, window->windowTitle()},
        {u"devicePixelRatio"_s, ratio},
        // Where the window's frame starts, and the size of what it holds.
        {u"origin"_s, QJsonArray{window->frameGeometry().x(), window->frameGeometry().y()}},
        {u"size"_s, QJsonArray{window->width(), window->height()}},
        // What is drawn, in device pixels.
        {u"deviceSize"_s, QJsonArray{window->grab().width(), window->grab().height()}},
    };
    const QStringList resize = qEnvironmentVariable("KELM_HOST_PROBE_RESIZE").split(u'x');
    if (resize.size() == 2) {
        window->resize(resize[0].toInt(), resize[1].toInt());
    }
    report.insert(u"rect"_s, probeRectArray(window->rect()));
    report.insert(u"rootView"_s, probeRectArray(probeRootViewRect(window)));
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

// Reports at the window's first showing, then closes it, which ends the program.
class ProbeShowWatch : public QObject {
public:
    ProbeShowWatch(QWidget *window, const QStringList &arguments)
        : QObject(window), m_window(window), m_arguments(arguments)
    {
        window->installEventFilter(this);
        // The first turn of the loop: the window must still be hidden.
        QTimer::singleShot(0, this, [this] { m_visibleBeforeLoop = m_window->isVisible(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !m_reported) {
            m_reported = true;
            QTimer::singleShot(0, this, [this] {
                probeReport(m_window, m_arguments, m_visibleBeforeLoop);
                m_window->close();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    QStringList m_arguments;
    bool m_visibleBeforeLoop = true;
    bool m_reported = false;
};

void probeRootView(QWidget *window, const QStringList &arguments)
{
    const QString mode = qEnvironmentVariable("KELM_HOST_PROBE");
    if (mode == u"throw") {
        throw std::runtime_error("no root view in this probe");
    }
    if (mode == u"app") {
        appMain(window, arguments);
    } else {
        auto *label = new QLabel(arguments.join(u' '), window);
        label->resize(window->size());
    }
    new ProbeShowWatch(window, arguments);
}

}  // namespace

int main(int argc, char **argv)
{
    kelmtest::refusePublicSettings();
    return runHost(argc, argv, probeRootView);
}
