/*
 * Starts a demo server for one role or several, points the program's global configuration and
 * encrypted store at it, and undoes that when the fixture goes. Both constructors fold their steps
 * into one flag that started() reports, so a test checks it before using anything else. Paths go
 * through the role overloads, and the ones without a role mean the first role. Configuration and
 * store location are shared by the whole process, so the role installed last is the one in force.
 */
#include "sandboxFixture.h"

#include "core/keyStore.h"
#include "core/utils.h"
#include "models/secureStorage.h"
#include "providers/paymentHub.h"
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
    // The chain stops at the first failure. Only writing the settings can fill the error text, so
    // an invalid folder or a failed start leaves it empty and logs nothing here.
    ok = dir.isValid() && server->start() && server->writeSettings(settingsPath(), &error);
    if (!error.isEmpty()) {
        qWarning().noquote() << "sandbox fixture:" << error;
    }
    ok = ok && installSettings(role);
}

SandboxFixture::SandboxFixture(const QList<sandbox::DemoRole> &roles)
    : server(std::make_unique<sandbox::Sandbox>(roles)), shared(true)
{
    ok = dir.isValid() && server->start();
    QString error;
    for (const sandbox::DemoRole role : roles) {
        // Testing ok first means that no role after a failed one is written, which keeps that
        // failure's message.
        ok = ok && server->writeSettings(role, settingsPath(role), &error);
    }
    if (!error.isEmpty()) {
        qWarning().noquote() << "sandbox fixture:" << error;
    }
    // The list of roles must not be empty, as first() needs an element.
    ok = ok && installSettings(roles.first());
}

bool SandboxFixture::installSettings(sandbox::DemoRole role)
{
    QStringList errors;
    // Installed even when loading reported errors; the caller learns of them from the return
    // value.
    Config::install(Config::load(settingsPath(role), &errors));
    SecureStorage::setLocation(QDir(folder(role)).filePath(u".secure_cache"_s), keyService);
    if (!errors.isEmpty()) {
        qWarning().noquote() << "sandbox fixture:" << errors;
    }
    return errors.isEmpty();
}

SandboxFixture::~SandboxFixture()
{
    for (const sandbox::DemoRole role : server->roles()) {
        QCoro::waitFor(KeyStore(keyService, QDir(folder(role)).filePath(u".secure_cache.key"_s))
                           .remove(u"aes_encryption_key"_s));
    }
    // A later store write would make the removed folder again, and leave it behind.
    SecureStorage::setLocation(QString(), QString());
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
    return settingsPath(server->roles().first());
}

QString SandboxFixture::folder() const
{
    return folder(server->roles().first());
}

QString SandboxFixture::settingsPath(sandbox::DemoRole role) const
{
    return QDir(folder(role)).filePath(u"settings.json"_s);
}

QString SandboxFixture::folder(sandbox::DemoRole role) const
{
    return shared ? QDir(dir.path()).filePath(sandbox::roleName(role)) : dir.path();
}

ProgramWindow::ProgramWindow() : ScreenFixture(Start::later, Prepare::windowOnly)
{
    opened = openWindow();
    hub = new PaymentHub(window.get());
    PaymentHub::setCurrent(hub);
}

ProgramWindow::~ProgramWindow()
{
    // The base class, which holds the window, is destroyed after this body, so the global pointer
    // is cleared first.
    PaymentHub::setCurrent(nullptr);
}

// The members take the old values before the body runs. In the body the same names mean the
// parameters, the new values; in the destructor they mean the members, so the old ones return.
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

QString SandboxFixture::dineInId()
{
    return sandbox().world().business.dineIn.value(QStringLiteral("id")).toString();
}

void SandboxFixture::signInAs(const sandbox::Account &account)
{
    Utils::setToken(sandbox().world().signIns.issue(account));
}

}  // namespace sandboxtest
