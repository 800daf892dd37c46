#include "main.h"

#include "core/config.h"

#include <QDebug>
#include <QWidget>

namespace {

void loadSettings()
{
    QStringList errors;
    Config::install(Config::load(Config::defaultPath(), &errors));
    for (const QString &error : errors) {
        qWarning().noquote() << error;
    }
}

}  // namespace

void appMain(QWidget *window, const QStringList &arguments)
{
    Q_UNUSED(arguments);
    loadSettings();
    window->setMinimumSize(700, 700);
}
