// What a start sends the back office. A request that needs the member's token never goes out
// before the sign-in that makes it, and the sign-in goes out once, also when its answer is not
// HTTP. A device without roles asks for no branch and shows no dialog. Against answers that are
// not HTTP, each route is read once and repeated at most once, and one set of pages is made:
// the one of the mode the start ends in.

#include "core/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "models/member.h"
#include "models/secureStorage.h"
#include "my_app.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "support/fakeHub.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using Shell = kelmtest::ScreenFixture;

Q_DECLARE_METATYPE(BranchMemberType)

namespace {

// The requests about the device rather than a member (its registration, roles, pairing code and
// the versions): they go before any sign-in.
const QStringList deviceRequests = {u"POST device"_s, u"POST device/members"_s, u"GET device"_s,
                                    u"GET version"_s};

QString routeOf(const RecordedRequest &request)
{
    return QString::fromLatin1(request.method) + u' ' + request.path;
}

// The API requests that went without a token (HTTP drops the blank of "Bearer "), besides the
// device's own.
QStringList sentWithoutToken(const Shell &s)
{
    QStringList routes;
    for (const RecordedRequest &request : s.office.requests()) {
        if (request.header("Authorization") == "Bearer" && !deviceRequests.contains(routeOf(request))) {
            routes.append(routeOf(request));
        }
    }
    return routes;
}

// Whether every request of a route carried the role's token, and there was one at least.
bool allAsRole(const Shell &s, const QByteArray &method, const QString &path)
{
    const QList<RecordedRequest> sent = s.office.requests(method, path);
    return !sent.isEmpty() && std::all_of(sent.cbegin(), sent.cend(), [](const RecordedRequest &request) {
        return request.header("Authorization") == "Bearer role-token";
    });
}

// What the shell shows, also under a dialog.
MyApp::Showing shellShowing(const Shell &s)
{
    const QList<MyApp *> shells = s.window ? s.window->findChildren<MyApp *>() : QList<MyApp *>();
    return shells.isEmpty() ? MyApp::Showing::noInternet : shells.last()->showing();
}

// Settles until nothing new reaches the office: a failure or an answer may start the next step.
void settleAll(Shell &s)
{
    qsizetype before = -1;
    for (int round = 0; round < 20 && before != s.office.requests().size(); ++round) {
        before = s.office.requests().size();
        QVERIFY(s.office.settle());
    }
}

// The role of this device, as the back office sends a paired one, with its account's member.
void servePairedRole(Shell &s, BranchMemberType type, bool pickup)
{
    const QJsonObject role = kelmtest::withLoginKey(kelmtest::memberJson(type));
    s.office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{role}));
    s.office.on("GET", u"member"_s, FakeResponse::envelope(kelmtest::accountJson(role.value(u"memberId"_s).toString())));
    s.office.on("GET", u"branch"_s, FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, pickup)));
    s.office.on("GET", u"banners"_s, FakeResponse::envelope(QJsonArray()));
}

// What a device keeps from its last run as a kiosk: the mode, the roles, and the role's
// member and token.
void storeLastRun()
{
    Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::kiosk));
    const QJsonArray roles{kelmtest::withLoginKey(kelmtest::memberJson(BranchMemberType::kiosk))};
    const QJsonObject member{{u"member"_s, QJsonArray{u"m-kiosk"_s, u"kiosk"_s, u"C-m-kiosk"_s, QString(), QString(),
                                                      u"1"_s, QString(), QString(), u"1"_s}}};
    QCoro::waitFor(SecureStorage::setItem(u"branchMembers"_s, QString::fromUtf8(QJsonDocument(roles).toJson())));
    QCoro::waitFor(SecureStorage::setItem(u"currentMember"_s, QString::fromUtf8(QJsonDocument(member).toJson())));
    QCoro::waitFor(SecureStorage::setItem(u"token"_s, u"role-token"_s));
}

// What a person's computer keeps from its last run: the mode, the person and their token; the
// stored member does not say whether they own a business.
void storePersonSignedIn()
{
    Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
    const QJsonObject member{{u"member"_s, QJsonArray{u"m-owner"_s, u"Данзан"_s, u"C-m-owner"_s, QString(),
                                                      QString(), u"0"_s, QString(), QString(), u"1"_s}}};
    QCoro::waitFor(SecureStorage::setItem(u"currentMember"_s, QString::fromUtf8(QJsonDocument(member).toJson())));
    QCoro::waitFor(SecureStorage::setItem(u"password"_s, u"remembered"_s));
    QCoro::waitFor(SecureStorage::setItem(u"token"_s, u"owner-token"_s));
}

// The roles leave the device as the back office tells a paired device it was unlinked.
void unlink(Shell &s)
{
    const QString code = DeviceHub::current()->device().code;
    QTRY_VERIFY_WITH_TIMEOUT(!s.fakeHub->groupMembers(u"deviceHub"_s, code).isEmpty(), kelmtest::peerTimeout);
    s.office.forgetRequests();
    s.fakeHub->sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s,
                           QJsonArray{kelmtest::FakeHub::eventData(QJsonArray())});
}

}  // namespace

class TestStartRequests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestsCarryTheRoleToken_data()
    {
        QTest::addColumn<BranchMemberType>("type");
        QTest::addColumn<bool>("pickup");
        QTest::addColumn<QString>("pageLoads");  // what the role's page reads last
        QTest::newRow("dine-in kiosk") << BranchMemberType::kiosk << false << u"branch/menu"_s;
        QTest::newRow("pickup kiosk") << BranchMemberType::kiosk << true << u"banners"_s;
        QTest::newRow("manager") << BranchMemberType::manager << false << u"branch"_s;
    }

    // A paired device's first start: no token is held, and its first branch read already goes
    // as its role. The role signs in once, and its member is read once.
    void requestsCarryTheRoleToken()
    {
        QFETCH(BranchMemberType, type);
        QFETCH(bool, pickup);
        QFETCH(QString, pageLoads);
        Shell s;
        servePairedRole(s, type, pickup);
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(allAsRole(s, "GET", pageLoads), kelmtest::peerTimeout);
        settleAll(s);

        QCOMPARE(sentWithoutToken(s), QStringList());
        QVERIFY(allAsRole(s, "GET", u"branch"_s));
        QCOMPARE(s.office.requests("POST", u"token"_s).size(), 1);
        QCOMPARE(s.office.requests("GET", u"member"_s).size(), 1);
        QCOMPARE(s.office.requests("GET", pageLoads).size(), 1);
    }

    void deviceWithoutRolesAsksNoBranch_data()
    {
        QTest::addColumn<bool>("paired");
        QTest::addColumn<BranchMemberType>("type");
        QTest::newRow("never paired") << false << BranchMemberType::none;
        QTest::newRow("kiosk unlinked") << true << BranchMemberType::kiosk;
        QTest::newRow("manager unlinked") << true << BranchMemberType::manager;
    }

    void deviceWithoutRolesAsksNoBranch()
    {
        QFETCH(bool, paired);
        QFETCH(BranchMemberType, type);
        Shell s;
        if (paired) {
            servePairedRole(s, type, false);
        }
        s.start();
        if (paired) {
            QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
            unlink(s);
        }
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::qrScreen, kelmtest::peerTimeout);
        settleAll(s);

        QVERIFY(s.office.requests("GET", u"branch"_s).isEmpty());
        QVERIFY(s.office.requests("GET", u"branch/menu"_s).isEmpty());
        QCOMPARE(sentWithoutToken(s), QStringList());
        // Nothing covers the pairing screen.
        QCOMPARE(s.showing(), MyApp::Showing::qrScreen);
        QCOMPARE(Navigator::root()->depth(), 1);
    }

    // Its answer is not HTTP: the role's sign-in is sent once in the whole start, the start-up's
    // and the kiosk screen's together.
    void signInIsSentOnceWhenItsAnswerIsNotHttp()
    {
        Shell s;
        servePairedRole(s, BranchMemberType::kiosk, false);
        s.office.on("POST", u"token"_s, FakeResponse::garbage());
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        settleAll(s);

        QCOMPARE(s.office.requests("POST", u"token"_s).size(), 1);
        QVERIFY(Utils::tokenIsEmpty());
        // A sign-in that did not get through keeps the role.
        QCOMPARE(DeviceHub::current()->branchMembers().size(), 1);
    }

    void personSignedInBefore_data()
    {
        QTest::addColumn<bool>("bound");  // the device has a member bound to no role
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("hasMaster");
        QTest::addColumn<int>("pages");
        QTest::newRow("an owner") << false << true << true << 5;
        QTest::newRow("an owner's computer") << true << true << true << 5;
        QTest::newRow("a customer") << false << true << false << 3;
        QTest::newRow("not HTTP") << false << false << false << 3;
    }

    // A person signed in on an earlier run: their member is read again with their token, so an
    // owner gets the owner's pages back. A failed read keeps them signed in, and their
    // remembered password stays.
    void personSignedInBefore()
    {
        QFETCH(bool, bound);
        QFETCH(bool, answered);
        QFETCH(bool, hasMaster);
        QFETCH(int, pages);
        Shell s;
        storePersonSignedIn();
        const QJsonArray members = bound ? QJsonArray{kelmtest::memberJson(BranchMemberType::none)} : QJsonArray();
        s.office.on("POST", u"device/members"_s, FakeResponse::envelope(members));
        s.office.on("GET", u"banners"_s, FakeResponse::envelope(QJsonArray()));
        s.office.on("GET", u"member"_s, answered ? FakeResponse::envelope(kelmtest::accountJson(u"m-owner"_s, hasMaster))
                                                 : FakeResponse::garbage());
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!s.office.requests("GET", u"member"_s).isEmpty(), kelmtest::peerTimeout);
        settleAll(s);

        const QList<RecordedRequest> reads = s.office.requests("GET", u"member"_s);
        QCOMPARE(reads.first().header("Authorization"), "Bearer owner-token");
        // Read once; an answer that is not HTTP is repeated once.
        QVERIFY(reads.size() <= (answered ? 1 : 2));
        QTRY_COMPARE_WITH_TIMEOUT(s.shell()->pageKinds().size(), pages, kelmtest::peerTimeout);
        QVERIFY(!Utils::tokenIsEmpty());
        QCOMPARE(QCoro::waitFor(Member::getSavedPassword()), u"remembered"_s);
    }

    void answersThatAreNotHttp_data()
    {
        QTest::addColumn<bool>("lastRun");
        QTest::newRow("a new device") << false;
        QTest::newRow("a kiosk started again") << true;
    }

    // Every answer is bytes that are not HTTP: a read goes once and once more, a change once,
    // and only the pages of the mode the start ends in are made.
    void answersThatAreNotHttp()
    {
        QFETCH(bool, lastRun);
        Shell s;
        if (lastRun) {
            storeLastRun();
        }
        s.office.setGate([](const RecordedRequest &) { return std::optional(FakeResponse::garbage()); });
        const int pagesBefore = createdPageCount();
        s.start();
        // The failed registration may put its dialog over the shell.
        QTRY_COMPARE_WITH_TIMEOUT(shellShowing(s), lastRun ? MyApp::Showing::pages : MyApp::Showing::qrScreen,
                                  kelmtest::peerTimeout);
        settleAll(s);

        QMap<QString, int> sent;
        for (const RecordedRequest &request : s.office.requests()) {
            // The hubs reconnect on a schedule of their own.
            if (!request.path.endsWith(u"/negotiate"_s)) {
                ++sent[routeOf(request)];
            }
        }
        for (auto route = sent.cbegin(); route != sent.cend(); ++route) {
            const int most = route.key().startsWith(u"GET "_s) ? 2 : 1;
            QVERIFY2(route.value() <= most, qPrintable(u"%1 sent %2 times"_s.arg(route.key()).arg(route.value())));
        }
        QVERIFY(sent.contains(u"GET version"_s));
        // The pairing screen, or the kiosk's one page.
        QCOMPARE(createdPageCount() - pagesBefore, 1);
    }
};

KELM_TEST(TestStartRequests)
#include "tst_startRequests.moc"
