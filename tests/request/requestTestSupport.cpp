/*
 * Sets up and clears away what a request test stands on: an encrypted store in a given folder, a
 * fake back office, and a member and token written to that store. Starting signed in chains these
 * steps and installs the office's settings before anyone is signed in. The calls into the store
 * wait for their coroutines, so callers see the finished state when a function returns.
 */
#include "requestTestSupport.h"

#include "core/creatingRoutes.h"
#include "core/keyStore.h"
#include "localize/currentLanguage.h"
#include "models/secureStorage.h"
#include "support/loopbackConfig.h"

#include <QDir>

namespace requesttest {

namespace {
const QString keyService = QStringLiteral("KelmTestRequest");

QString storeKeyFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral(".secure_cache.key"));
}
}  // namespace

Config officeConfig(const kelmtest::FakeBackOffice &office)
{
    return kelmtest::peerConfig({.office = &office});
}

void useOwnStore(const QString &folder)
{
    SecureStorage::setLocation(QDir(folder).filePath(QStringLiteral(".secure_cache")), keyService);
}

void forgetStore(const QString &folder)
{
    QCoro::waitFor(KeyStore(keyService, storeKeyFile(folder)).remove(QStringLiteral("aes_encryption_key")));
}

std::unique_ptr<kelmtest::FakeBackOffice> startSignedIn()
{
    auto office = std::make_unique<kelmtest::FakeBackOffice>();
    if (!office->start()) {
        return nullptr;
    }
    Config::install(officeConfig(*office));
    setCurrentLanguageCode(QStringLiteral("mn"));
    signIn(QStringLiteral("token-1"));
    // A new office knows nothing of an earlier one's unanswered creates.
    creatingRoutes::forgetUncertain();
    return office;
}

void signIn(const QString &token, bool storeMember)
{
    // Removing first means that a call with `storeMember` false leaves no member from an earlier
    // sign-in, only the new token.
    QCoro::waitFor(Member::remove());
    if (storeMember) {
        Member member;
        member.id = QStringLiteral("m-1");
        member.name = QStringLiteral("Гэрэл");
        member.phone = phone;
        member.password = password;
        QCoro::waitFor(Member::set(member));
    }
    QCoro::waitFor(Member::setToken(token));
}

bool memberStored()
{
    return QCoro::waitFor(Member::get()).has_value();
}

}  // namespace requesttest
