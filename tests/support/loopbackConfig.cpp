#include "support/loopbackConfig.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kelmtest {

Config loopbackConfig()
{
    Config config;
    config.apiBase = u"https://127.0.0.1:1/"_s;
    config.hubBase = u"https://127.0.0.1:1"_s;
    config.inventoryBase = u"https://127.0.0.1:1/"_s;
    config.updateRepository = u"https://127.0.0.1:1/"_s;
    config.webMenuHost = u"https://127.0.0.1:1"_s;
    config.androidStoreUrl = u"https://127.0.0.1:1/android"_s;
    config.iosStoreUrl = u"https://127.0.0.1:1/ios"_s;
    config.trustedHosts = {u"127.0.0.1"_s};
    // No name to look up, and a resolver nobody answers for: the internet check fails.
    config.internetCheckHost = QString();
    config.internetCheckResolver = u"127.0.0.1"_s;
    config.internetCheckResolverPort = 1;
    config.localServiceHost = u"127.0.0.1"_s;
    config.localServicePort = 1;
    config.printerPort = 1;
    return config;
}

QProcessEnvironment loopbackProcessEnvironment(const QString &home)
{
    const QDir dir(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"data"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, dir.filePath(u"cache"_s));
    environment.insert(u"KELM_SETTINGS"_s, dir.filePath(u"settings.json"_s));
    // The store keeps its key beside itself.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + dir.filePath(u"no-bus"_s));
    environment.insert(u"KELM_KEY_FILE_FALLBACK"_s, u"1"_s);
    for (const char *key : {"KELM_API_BASE", "KELM_INVENTORY_BASE", "KELM_UPDATE_REPOSITORY"}) {
        environment.insert(QString::fromLatin1(key), u"https://127.0.0.1:1/"_s);
    }
    environment.insert(u"KELM_HUB_BASE"_s, u"https://127.0.0.1:1"_s);
    environment.insert(u"KELM_WEB_MENU_HOST"_s, u"https://127.0.0.1:1"_s);
    environment.insert(u"KELM_ANDROID_STORE_URL"_s, u"https://127.0.0.1:1/android"_s);
    environment.insert(u"KELM_IOS_STORE_URL"_s, u"https://127.0.0.1:1/ios"_s);
    environment.insert(u"KELM_INTERNET_CHECK_HOST"_s, u"localhost"_s);
    environment.insert(u"KELM_INTERNET_CHECK_RESOLVER"_s, u"127.0.0.1"_s);
    environment.insert(u"KELM_INTERNET_CHECK_RESOLVER_PORT"_s, u"1"_s);
    environment.insert(u"KELM_LOCAL_SERVICE_PORT"_s, u"1"_s);
    return environment;
}

}  // namespace kelmtest
