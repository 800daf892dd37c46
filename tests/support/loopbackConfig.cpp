#include "support/loopbackConfig.h"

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

}  // namespace kelmtest
