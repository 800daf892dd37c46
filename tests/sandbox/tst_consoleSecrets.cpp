// Nothing secret reaches the console: the password of a sign-in, a role's login key and the
// account password it carries, and every access token, through a sign-in, a role sign-in and
// device-hub events (readable, unreadable, and a record that is not a hub message); and the
// signature in the query of an image address that fails to load.

#include "sandboxFixture.h"

#include "components/widgets/networkImageCache.h"
#include "core/config.h"
#include "core/utils.h"
#include "models/branchMember.h"
#include "models/device.h"
#include "models/member.h"
#include "providers/deviceHub.h"
#include "staff.h"
#include "support/fakeHub.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

namespace {

QStringList &consoleLines()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler consoleHandlerBefore = nullptr;

void keepConsoleLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    consoleLines().append(message);
    consoleHandlerBefore(type, context, message);
}

QString consoleText()
{
    return consoleLines().join(u'\n');
}

}  // namespace

class TestConsoleSecrets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signInsAndHubEventsPrintNoSecret()
    {
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        consoleLines().clear();
        consoleHandlerBefore = qInstallMessageHandler(keepConsoleLine);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(consoleHandlerBefore); });
        QList<std::pair<const char *, QString>> secrets;  // what it is, its text

        // A sign-in with phone and password.
        const sandbox::Account owner = sandbox::Staff::demo().owner();
        const MyResult signedIn = QCoro::waitFor(Member::requestToken(owner.phone, owner.password));
        QVERIFY2(signedIn.status, qPrintable(signedIn.messageWS()));
        secrets << std::pair{"the password", owner.password} << std::pair{"the token", Utils::token()};

        // The device's roles with their login keys, and a role sign-in with one.
        const QString code = QCoro::waitFor(Device::getInfo()).code;
        const MyResult answer = QCoro::waitFor(Device::requestMembers(code));
        QVERIFY(answer.status);
        const QJsonObject memberJson = answer.data.toArray().first().toObject();
        Parsed<QList<BranchMember>> members = dataToBranchMembers(answer);
        QVERIFY(members && !members->isEmpty());
        const BranchMember role = members->first();
        secrets << std::pair{"the login key", memberJson.value(u"key"_s).toString()}
                << std::pair{"the role's password", role.loginPassword};
        const MyResult roleSignedIn =
            QCoro::waitFor(role.setMember([](BranchMember) -> QCoro::Task<void> { co_return; }));
        QVERIFY2(roleSignedIn.status, qPrintable(roleSignedIn.messageWS()));
        secrets << std::pair{"the role's token", Utils::token()};

        // Device-hub events that carry the key.
        DeviceHub hub;
        QCoro::waitFor(hub.start());
        kelmtest::FakeHub &fakeHub = fixture.sandbox().hub();
        QTRY_COMPARE_WITH_TIMEOUT(fakeHub.groupMembers(u"deviceHub"_s, code).size(), 1, kelmtest::peerTimeout);
        fakeHub.sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s,
                            QJsonArray{kelmtest::FakeHub::eventData(QJsonArray{memberJson})});
        QTRY_COMPARE_WITH_TIMEOUT(hub.branchMembers().size(), 1, kelmtest::peerTimeout);
        // The key alone where a member should be.
        fakeHub.sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s,
                            QJsonArray{kelmtest::FakeHub::eventData(QJsonArray{memberJson.value(u"key"_s)})});
        QTRY_VERIFY_WITH_TIMEOUT(consoleText().contains(u"OnDeviceChanged: "_s), kelmtest::peerTimeout);
        const QString cutShort = u"{\"type\":1,\"target\":\"OnDeviceChanged\",\"arguments\":[\""_s +
                                 memberJson.value(u"key"_s).toString() + u'\x1e';
        fakeHub.sendFrame(fakeHub.connectionIds(u"deviceHub"_s).first(), cutShort);
        QTRY_VERIFY_WITH_TIMEOUT(consoleText().contains(u"not a hub message"_s), kelmtest::peerTimeout);

        // An image whose address carries a signature, which the back office does not have.
        const QString signature = u"sig-4f9a2c7e1b"_s;
        secrets << std::pair{"the image signature", signature};
        QCOMPARE(QCoro::waitFor(NetworkImageCache::fetch(
                     QUrl(Config::current().apiBase + u"images/gone.png?signature="_s + signature))),
                 QByteArray());
        QVERIFY(consoleText().contains(u"Image not loaded:"_s));

        const QString console = consoleText();
        QVERIFY(!console.isEmpty());
        for (const auto &[what, secret] : std::as_const(secrets)) {
            QVERIFY2(secret.size() >= 6, what);
            QVERIFY2(!console.contains(secret), what);
        }
    }
};

KELM_TEST(TestConsoleSecrets)
#include "tst_consoleSecrets.moc"
