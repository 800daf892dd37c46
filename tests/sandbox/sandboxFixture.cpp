#include "sandboxFixture.h"

#include "core/keyStore.h"
#include "core/utils.h"
#include "models/secureStorage.h"
#include "support/loopbackConfig.h"

#include <QCoroTask>
#include <QDir>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace sandboxtest {

namespace {
const QString keyService = u"KelmTestSandbox"_s;
}

SandboxFixture::SandboxFixture(sandbox::DemoRole role) : server(std::make_unique<sandbox::Sandbox>(role))
{
    QString error;
    QStringList errors;
    ok = dir.isValid() && server->start() && server->writeSettings(settingsPath(), &error);
    if (ok) {
        Config::install(Config::load(settingsPath(), &errors));
        SecureStorage::setLocation(QDir(dir.path()).filePath(u".secure_cache"_s), keyService);
    }
    if (!error.isEmpty() || !errors.isEmpty()) {
        qWarning().noquote() << "sandbox fixture:" << error << errors;
        ok = false;
    }
}

SandboxFixture::~SandboxFixture()
{
    QCoro::waitFor(KeyStore(keyService, QDir(dir.path()).filePath(u".secure_cache.key"_s))
                       .remove(u"aes_encryption_key"_s));
    Config::install(kelmtest::loopbackConfig());
}

bool SandboxFixture::started() const
{
    return ok;
}

sandbox::Sandbox &SandboxFixture::sandbox()
{
    return *server;
}

QString SandboxFixture::settingsPath() const
{
    return QDir(dir.path()).filePath(u"settings.json"_s);
}

QString SandboxFixture::folder() const
{
    return dir.path();
}

ModeScope::ModeScope(AppMode mode, OrderType orderType) : mode(Utils::appMode()), orderType(Utils::orderType())
{
    Utils::setAppMode(mode);
    Utils::setOrderType(orderType);
}

ModeScope::~ModeScope()
{
    Utils::setAppMode(mode);
    Utils::setOrderType(orderType);
}

}  // namespace sandboxtest
