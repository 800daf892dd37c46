// What the owner creates in a running sandbox comes back as typed: a business keeps its phone
// and mail, and a new product its menu group (by name, as the list shows it) and its picture,
// which the sandbox then serves.

#include "sandboxFixture.h"
#include "staff.h"

#include "core/connection.h"
#include "core/utils.h"
#include "models/master.h"
#include "models/member.h"
#include "models/product.h"
#include "support/fakeCatalogue.h"
#include "support/testRegistry.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

namespace {

// A one-pixel PNG.
const QByteArray picture = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

}  // namespace

// Writes records through the model requests as the signed-in demo owner, then checks what a
// running sandbox kept of them. Both tests share one fixture and one sign-in, made in initTestCase
// and dropped in cleanupTestCase, so what one test creates is still in the sandbox for the next.
// The business is checked in the sandbox's own records, while the product goes the whole way round
// through the list request and a picture download.
class TestSandboxOwnerRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::owner);
        QVERIFY(fixture->started());
        const sandbox::Account owner = sandbox::Staff::demo().owner();
        // waitFor runs a nested event loop until the request completes, so events in this process
        // are still handled while the test waits.
        const MyResult signedIn = QCoro::waitFor(Member::requestToken(owner.phone, owner.password));
        QVERIFY2(signedIn.status, qPrintable(signedIn.messageWS()));
    }

    void cleanupTestCase()
    {
        // The token is set through a static call and is not part of the fixture, so resetting the
        // fixture alone would not clear it.
        Utils::setToken(QString());
        fixture.reset();
    }

    void businessKeepsItsPhone()
    {
        Master master;
        master.nameForCreate = u"Ногоон навч"_s;
        master.emergencyContact = u"99112233"_s;
        master.mail = u"info@navch.mn"_s;
        const MyResult created = QCoro::waitFor(master.requestCreate());
        QVERIFY2(created.status, qPrintable(created.messageWS()));
        const Parsed<Master> read = dataToMaster(created);
        QVERIFY(read);
        // Read from the sandbox's world by the new id, so a reply that merely echoed the request
        // would not pass.
        const QJsonObject stored = fixture->sandbox().world().owners.master(read->id);
        QCOMPARE(stored[u"emergencyContact"_s].toString(), u"99112233"_s);
        QCOMPARE(stored[u"mail"_s].toString(), u"info@navch.mn"_s);
    }

    // Created with the business's second group and a picture, the product is listed again with
    // the group's name and a picture the sandbox serves; an update without a new picture keeps it.
    void productKeepsItsGroupAndPicture()
    {
        const sandbox::DemoWorld &world = fixture->sandbox().world();
        const QString masterId = world.business.id;
        const QJsonArray groups = world.liveCatalogue.records(kelmtest::FakeCatalogue::Kind::group, masterId);
        // Guards at(1) below: with a single group it would yield an undefined value and the
        // product an empty group id.
        QVERIFY(groups.size() >= 2);
        Product product;
        product.masterId = masterId;
        product.name = u"Шинэ цуйван"_s;
        product.price = 12500;
        product.groupId = groups.at(1)[u"id"_s].toString();
        product.imageBase64 = QString::fromLatin1(picture.toBase64());
        const MyResult created = QCoro::waitFor(product.requestCreate());
        QVERIFY2(created.status, qPrintable(created.messageWS()));

        const Parsed<QList<Product>> listed =
            dataToProducts(QCoro::waitFor(Master::requestProducts(masterId, std::nullopt)));
        QVERIFY(listed);
        // The iterator points into listed, which must stay alive and unchanged because found is
        // read again after the update.
        const auto found = std::find_if(listed->cbegin(), listed->cend(),
                                        [](const Product &p) { return p.name == u"Шинэ цуйван"_s; });
        QVERIFY(found != listed->cend());
        // Comparing optionals makes a missing group name fail instead of passing as an empty one.
        QCOMPARE(found->groupName, std::optional(groups.at(1)[u"name"_s].toString()));
        const QString url = found->imageUrl.value_or(QString());
        QVERIFY(url.startsWith(fixture->sandbox().backOffice().baseUrl()));
        const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
        QNetworkReply *reply = client->get(QNetworkRequest(QUrl(url)));
        QCoro::waitFor(qCoro(reply).waitForFinished());
        // The upload was base64 text, but the download must equal the decoded PNG bytes.
        QCOMPARE(reply->readAll(), picture);
        reply->deleteLater();

        // The copy carries over the listed fields, so only the name differs in the update.
        Product renamed = *found;
        renamed.name = u"Шинэ цуйван 2"_s;
        QVERIFY(QCoro::waitFor(renamed.requestUpdate(QString())).status);
        const Parsed<QList<Product>> again =
            dataToProducts(QCoro::waitFor(Master::requestProducts(masterId, std::nullopt)));
        QVERIFY(again);
        // Matched by id, since the name used for the first search has just changed.
        const auto kept = std::find_if(again->cbegin(), again->cend(),
                                       [&](const Product &p) { return p.id == found->id; });
        QVERIFY(kept != again->cend());
        QCOMPARE(kept->imageUrl, std::optional(url));
        QCOMPARE(kept->groupName, found->groupName);
    }

private:
    // Null until initTestCase fills it.
    std::unique_ptr<SandboxFixture> fixture;
};

// With Q_OBJECT in a .cpp, the moc output has to be included after the class.
KELM_TEST(TestSandboxOwnerRecords)
#include "tst_sandboxOwnerRecords.moc"
