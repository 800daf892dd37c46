/*
 * Builds settings whose hosts are on this machine, and finds hosts in any settings that are not.
 * peerConfig starts from loopbackConfig and replaces just the addresses of the peers it is given.
 * publicHosts takes the host out of each URL setting, adds the settings that are bare hosts and
 * keeps what staysHere rejects; refusePublicSettings hands that list to Config's install check, so
 * it has to run before the settings it should guard are installed. loopbackProcessEnvironment
 * gives a child process its loopback settings through environment variables instead of a Config.
 */
#include "support/loopbackConfig.h"

#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/fakeLabelPrinter.h"
#include "support/fakeLocalService.h"

#include <QDir>
#include <QHostAddress>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kelmtest {

Config loopbackConfig()
{
    Config config;
    // Some bases end in a slash and others, such as hubBase, do not; the matching variables in
    // loopbackProcessEnvironment follow the same split for these two, so change both places
    // together.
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
    config.driveAuthorizeUrl = u"https://127.0.0.1:1/o/oauth2/auth"_s;
    config.driveTokenUrl = u"https://127.0.0.1:1/token"_s;
    config.driveApiBase = u"https://127.0.0.1:1/"_s;
    config.driveWebBase = u"https://127.0.0.1:1/"_s;
    return config;
}

Config peerConfig(const Peers &peers)
{
    Config config = loopbackConfig();
    // A null peer leaves its setting on the closed port 1. Ports and addresses are read once,
    // here, so a peer has to be started before the call.
    if (peers.office) {
        config.apiBase = peers.office->baseUrl();
        // The address is of no use without the certificate: the program has to accept the one the
        // fake office presents.
        config.extraCaFile = peers.office->certificate().pemFile();
    }
    if (peers.hub) {
        config.hubBase = peers.hub->hubBase();
    }
    if (peers.localService) {
        config.localServicePort = peers.localService->port();
    }
    if (peers.printer) {
        config.printerPort = peers.printer->port();
    }
    return config;
}

namespace {

bool staysHere(const QString &host)
{
    if (host.isEmpty()) {
        return true;
    }
    QHostAddress address;
    if (address.setAddress(host)) {
        return address.isLoopback();
    }
    const QString name = host.toLower();
    for (const QString &reserved : {u"localhost"_s, u"test"_s, u"invalid"_s, u"example"_s}) {
        // The dot is part of the suffix, so "shop.test" passes while "latest", which merely ends
        // in the same letters, does not.
        if (name == reserved || name.endsWith(u'.' + reserved)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList publicHosts(const Config &config)
{
    // A new URL setting has to be added to this table, and a new bare host to the appends below,
    // or the check never sees it.
    const std::pair<const char *, QString> urls[] = {
        {"apiBase", config.apiBase},
        {"hubBase", config.hubBase},
        {"inventoryBase", config.inventoryBase},
        {"updateRepository", config.updateRepository},
        {"webMenuHost", config.webMenuHost},
        {"androidStoreUrl", config.androidStoreUrl},
        {"iosStoreUrl", config.iosStoreUrl},
        {"driveAuthorizeUrl", config.driveAuthorizeUrl},
        {"driveTokenUrl", config.driveTokenUrl},
        {"driveApiBase", config.driveApiBase},
        {"driveWebBase", config.driveWebBase},
    };
    QList<std::pair<const char *, QString>> hosts;
    for (const auto &[key, url] : urls) {
        hosts.append({key, QUrl(url).host()});
    }
    for (const QString &host : config.trustedHosts) {
        hosts.append({"trustedHosts", host});
    }
    hosts.append({"internetCheckHost", config.internetCheckHost});
    hosts.append({"internetCheckResolver", config.internetCheckResolver});
    hosts.append({"localServiceHost", config.localServiceHost});
    hosts.append({"passLinkHost", config.passLinkHost});
    QStringList found;
    for (const auto &[key, host] : std::as_const(hosts)) {
        if (!staysHere(host)) {
            found.append(QLatin1String(key) + u' ' + host);
        }
    }
    return found;
}

void refusePublicSettings()
{
    Config::setInstallCheck([](const Config &config) {
        const QStringList hosts = publicHosts(config);
        // An empty string tells Config that the settings may be installed; any other text is the
        // reason for the refusal.
        return hosts.isEmpty() ? QString() : u"a test reaches only this machine, not: "_s + hosts.join(u", "_s);
    });
}

QProcessEnvironment loopbackProcessEnvironment(const QString &home)
{
    const QDir dir(home);
    // Starts from a copy of this process's environment, so a variable not set below reaches the
    // child as it is here; insert replaces an inherited value of the same name.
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
    for (const char *key : {"KELM_DRIVE_AUTHORIZE_URL", "KELM_DRIVE_TOKEN_URL", "KELM_DRIVE_API_BASE",
                            "KELM_DRIVE_WEB_BASE"}) {
        environment.insert(QString::fromLatin1(key), u"https://127.0.0.1:1/"_s);
    }
    environment.insert(u"KELM_TRUSTED_HOSTS"_s, u"127.0.0.1"_s);
    // Unlike loopbackConfig, where this host is empty and the check fails, the child gets a name
    // that can be found without a network.
    environment.insert(u"KELM_INTERNET_CHECK_HOST"_s, u"localhost"_s);
    environment.insert(u"KELM_INTERNET_CHECK_RESOLVER"_s, u"127.0.0.1"_s);
    environment.insert(u"KELM_INTERNET_CHECK_RESOLVER_PORT"_s, u"1"_s);
    environment.insert(u"KELM_LOCAL_SERVICE_PORT"_s, u"1"_s);
    return environment;
}

}  // namespace kelmtest
