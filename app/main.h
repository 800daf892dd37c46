#pragma once
// The application's entry point. The host has created the window (title, size, position);
// this prepares the process (preferences, translations, settings) and fills the window.

#include <QStringList>

class QWidget;

void appMain(QWidget *window, const QStringList &arguments);
