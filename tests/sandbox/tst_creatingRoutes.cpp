// Every route that creates, sent as the program sends it to a sandbox that holds it past the
// time-out and applies it late: the first send says it may have been saved, the next one finds
// what it made (or, for a create nothing can find, is held back) and sends nothing; the back
// office got it once. Every row of the program's table has its sample here.

#include "creatingSample.h"
#include "sandboxFixture.h"
#include "staff.h"

#include "core/creatingRoutes.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "models/member.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::CreatingSample;
using sandboxtest::SandboxFixture;

namespace {

QString rowName(RequestApi api, HttpRequestType verb, const QString &route)
{
    return (api == RequestApi::inventory ? u"inventory "_s : QString()) + enumName(verb).toUpper() + u' ' + route;
}

QByteArray verbOf(HttpRequestType verb)
{
    return enumName(verb).toUpper().toLatin1();
}

}  // namespace

class TestCreatingRoutes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Lang::install(initializeI18n());
        setCurrentLanguageCode(u"mn"_s);
        fixture = std::make_unique<SandboxFixture>(DemoRole::owner);
        QVERIFY(fixture->started());
        const sandbox::Account owner = sandbox::Staff::demo().owner();
        const MyResult signedIn = QCoro::waitFor(Member::requestToken(owner.phone, owner.password));
        QVERIFY2(signedIn.status, qPrintable(signedIn.messageWS()));
        ownerToken = Utils::token();
    }

    void cleanupTestCase()
    {
        Utils::setToken(QString());
        creatingRoutes::forgetUncertain();
        fixture.reset();
    }

    // A row without a sample is a create nobody has seen sent only once.
    void everyCreatingRouteHasASample()
    {
        QStringList sampled;
        for (const CreatingSample &sample : sandboxtest::creatingSamples()) {
            sampled.append(rowName(sample.api, sample.verb, sample.route));
        }
        QStringList rows;
        for (const CreatingRoute &row : creatingRoutes::table()) {
            QVERIFY2(row.lookUp, qPrintable(rowName(row.api, row.verb, row.route) + u" has no look-up"_s));
            rows.append(rowName(row.api, row.verb, row.route));
        }
        rows.sort();
        sampled.sort();
        QCOMPARE(sampled, rows);
    }

    void sentOnceAfterALostAnswer_data()
    {
        QTest::addColumn<int>("index");
        const QList<CreatingSample> samples = sandboxtest::creatingSamples();
        for (int i = 0; i < samples.size(); ++i) {
            const CreatingSample &sample = samples.at(i);
            QTest::newRow(qPrintable(rowName(sample.api, sample.verb, sample.route))) << i;
        }
    }

    void sentOnceAfterALostAnswer()
    {
        QFETCH(int, index);
        const CreatingSample sample = sandboxtest::creatingSamples().at(index);
        Utils::setToken(ownerToken);
        creatingRoutes::forgetUncertain();
        sandbox::Sandbox &sandbox = fixture->sandbox();
        kelmtest::FakeBackOffice &peer =
            sample.api == RequestApi::main ? sandbox.backOffice() : sandbox.inventoryService().server();
        const ResultRequest create = sample.make(sandbox);
        QVERIFY(create);
        const QByteArray verb = verbOf(sample.verb);
        const qsizetype before = peer.requests(verb, sample.route).size();

        MyResult first;
        {
            const kelmtest::ShortReceiveTimeout quick;
            peer.hold(verb, sample.route);
            first = QCoro::waitFor(create());
        }
        QVERIFY(first.mayHaveLanded);
        QCOMPARE(first.message, std::optional<QString>(Lang::get(u"may_have_been_saved"_s)));
        // The back office applies it, although nobody waits for the answer any more.
        peer.release();
        QCOMPARE(peer.heldCount(), 0);

        const MyResult second = QCoro::waitFor(create());
        if (sample.lookedFor) {
            QVERIFY2(second.status, qPrintable(second.messageWS()));
            QVERIFY(second.hasData());
        } else {
            QVERIFY(second.mayHaveLanded);
        }
        QVERIFY(peer.settle());
        QCOMPARE(peer.requests(verb, sample.route).size(), before + 1);
    }

private:
    std::unique_ptr<SandboxFixture> fixture;
    QString ownerToken;
};

KELM_TEST(TestCreatingRoutes)
#include "tst_creatingRoutes.moc"
