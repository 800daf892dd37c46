// Kelm: opens the window, hands it to the application and runs the event loop.

#include "hostWindow.h"
#include "main.h"

#include <QApplication>

int main(int argc, char **argv)
{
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
