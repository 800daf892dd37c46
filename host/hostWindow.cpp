#include "hostWindow.h"

HostWindow::HostWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Kelm"));
    // Logical pixels: Qt applies the screen's scale factor itself.
    setGeometry(10, 10, 1280, 720);
}
