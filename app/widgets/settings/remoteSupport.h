#pragma once
// Remote support: the settings page starts the remote-support tool through its link scheme, or,
// where the tool is not installed, opens the tool's download page (a setting).

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>

class QWidget;

// Whether the system has a program for links of `scheme`. On Linux the desktop's default
// handler is asked (`xdg-mime`); elsewhere there is no asking, and the caller tries the link.
QCoro::Task<bool> schemeHasHandler(QString scheme);
// The program and arguments of that question (tests replace the program).
QStringList schemeHandlerQuery(const QString &scheme);
void setSchemeHandlerProgram(const QString &program);

// Opens the tool, else its download page; what fails is told in a snack bar over `host`.
QCoro::Task<void> openRemoteSupport(QWidget *host);
