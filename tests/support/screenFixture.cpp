#include "support/screenFixture.h"

#include "components/dialogs/myAlertDialog.h"
#include "core/config.h"
#include "core/connectivity.h"
#include "core/keyStore.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "main.h"
#include "models/branch.h"
#include "models/secureStorage.h"
#include "my_app.h"
#include "support/loopbackConfig.h"
#include "widgets/splash/splashWidget.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {
// One per test process: the areas run at once on one keyring, and one area's clean-up must not
// take the key another is using.
const QString screenKeyService = u"KelmTestScreens-"_s + QString::number(QCoreApplication::applicationPid());
}

QJsonObject memberJson(BranchMemberType type, const QString &branchId)
{
    const QString name = enumName(type);
    return {{u"id"_s, u"bm-"_s + name},      {u"branchId"_s, branchId},
            {u"memberId"_s, u"m-"_s + name}, {u"deviceId"_s, u"d-1"_s},
            {u"name"_s, name},               {u"memberType"_s, enumIndex(type)},
            {u"lang"_s, u"mn"_s},            {u"pin"_s, u"1234"_s},
            {u"hasPin"_s, false}};
}

QJsonArray membersJson(const QList<BranchMemberType> &types)
{
    QJsonArray members;
    for (BranchMemberType type : types) {
        members.append(memberJson(type));
    }
    return members;
}

QJsonObject withLoginKey(QJsonObject role)
{
    // The name and the password written backwards, the PIN and "1" when it is asked.
    const auto backwards = [](QString text) {
        std::reverse(text.begin(), text.end());
        return text;
    };
    const QString key = backwards(role.value(u"memberId"_s).toString()) + u"|1|"_s + backwards(u"secret"_s)
        + u"|1|"_s + role.value(u"pin"_s).toString() + u"|1|"_s
        + (role.value(u"hasPin"_s).toBool() ? u"1"_s : u"0"_s);
    role.insert(u"key"_s, QString::fromLatin1(key.toUtf8().toBase64()));
    return role;
}

QJsonObject accountJson(const QString &id, bool hasMaster)
{
    return {{u"id"_s, id},
            {u"code"_s, u"C-"_s + id},
            {u"name"_s, u"Данзан"_s},
            {u"mail"_s, u""_s},
            {u"imageUrl"_s, u""_s},
            {u"gender"_s, 0},
            {u"phoneConfirmed"_s, true},
            {u"phone"_s, u"88112233"_s},
            {u"ebarimtCode"_s, u""_s},
            {u"hasMaster"_s, hasMaster},
            {u"role"_s, 1},
            {u"topic"_s, u""_s},
            {u"created"_s, u"2026-01-02T03:04:05"_s}};
}

QJsonObject branchJson(const QString &id, bool isPickup)
{
    QJsonObject branch = Branch::newBranch().toMap().toJsonValue().toObject();
    branch.insert(u"id"_s, id);
    branch.insert(u"masterId"_s, u"ms-1"_s);
    branch.insert(u"name"_s, u"Төв салбар"_s);
    branch.insert(u"isPickup"_s, isPickup);
    branch.insert(u"latitude"_s, u"47.9"_s);
    branch.insert(u"longitude"_s, u"106.9"_s);
    return branch;
}

void prepareScreens(const QTemporaryDir &dir, const FakeBackOffice &office)
{
    Config config = loopbackConfig();
    config.apiBase = office.baseUrl();
    config.hubBase = office.baseUrl().chopped(1);  // the fake hub shares the office's host
    config.extraCaFile = office.certificate().pemFile();
    config.internetCheckHost = u"localhost"_s;  // found without a network
    Config::install(config);
    Lang::install(initializeI18n());
    setCurrentLanguageCode(u"mn"_s);
    Preferences::instance().open(QDir(dir.path()).filePath(u"shared_preferences.json"_s));
    SecureStorage::setLocation(QDir(dir.path()).filePath(u".secure_cache"_s), screenKeyService);
    Connectivity::setSystemMonitorEnabled(false);
    Connectivity::instance().report(ConnectionKind::other);
    Utils::setAppMode(AppMode::user);
    Utils::setSelectedOrderType(OrderType::none);
    Utils::setBranch(Branch());
    Utils::setToken(QString());
    setSelectedPageIndex(0);
    SplashWidget::setFinishPause(std::chrono::milliseconds(20));
}

void forgetStore(const QTemporaryDir &dir)
{
    const QString keyFile = QDir(dir.path()).filePath(u".secure_cache.key"_s);
    QCoro::waitFor(KeyStore(screenKeyService, keyFile).remove(u"aes_encryption_key"_s));
}

ScreenFixture::ScreenFixture(Start when)
{
    if (!office.start()) {
        qFatal("the fake back office did not start");
    }
    office.on("POST", u"device"_s, FakeResponse::envelope());
    office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
    // A device role with a login key signs in as its account when its screens open.
    office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));
    office.on("GET", u"member"_s, FakeResponse::envelope(accountJson(u"m-role"_s)));
    // A kiosk's ordering screen finds an empty menu rather than an error to show.
    office.on("GET", u"branch/menu"_s, FakeResponse::envelope(QJsonObject()));
    prepareScreens(dir, office);
    if (when == Start::now) {
        start();
    }
}

ScreenFixture::~ScreenFixture()
{
    window.reset();
    Navigator::setRoot(nullptr);
    forgetStore(dir);
}

void ScreenFixture::start()
{
    window = std::make_unique<QWidget>();
    window->resize(1280, 720);
    utils::setRootWindow(window.get());
    Navigator::setRoot(new Navigator(window.get()));
    Navigator::root()->setDurationScale(0);
    app = new MainApp(window.get());
    window->show();
}

MyApp *ScreenFixture::shell() const
{
    return qobject_cast<MyApp *>(Navigator::root() ? Navigator::root()->top() : nullptr);
}

Shown ScreenFixture::showing() const
{
    if (MyApp *root = shell()) {
        return {root->showing(), {}};
    }
    QWidget *top = Navigator::root() ? Navigator::root()->top() : nullptr;
    if (!top) {
        return {std::nullopt, u"nothing"_s};
    }
    QString cover = QString::fromLatin1(top->metaObject()->className());
    if (auto *dialog = qobject_cast<MyAlertDialog *>(top)) {
        cover += u" \""_s + dialog->spokenName() + u'"';
    }
    return {std::nullopt, cover};
}

char *toString(const Shown &shown)
{
    if (shown.shell) {
        return QTest::toString(*shown.shell);
    }
    return QTest::toString(u"covered by "_s + shown.cover);
}

}  // namespace kelmtest
