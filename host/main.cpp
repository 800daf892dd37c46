// Kelm: opens the window, hands it to the application and runs the event loop.

#include "hostWindow.h"
#include "main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Without TZ, glibc reads /etc/localtime again for every local time it converts.
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", ":/etc/localtime");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelm"));
    QApplication::setOrganizationName(QStringLiteral("Kelm"));

    HostWindow window;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    appMain(&window, arguments);
    window.show();
    return application.exec();
}
