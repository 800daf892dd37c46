// Every request of the businesses, social accounts, public list, banners, help and
// notifications against the fake back office: the verb, path, query and body that reach it.

#include "businessData.h"
#include "models/banner.h"
#include "models/customNotification.h"
#include "models/help.h"
#include "models/master.h"
#include "models/masterSns.h"
#include "models/paging.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace businessTest;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

using Call = std::function<QCoro::Task<MyResult>()>;
// Wraps request methods in std::function values so that a table row can hold them and nothing is
// sent while the table is built. requests() then sets up the fake answers, starts the stored call,
// waits for its coroutine and compares what the office recorded with the row. Calls that read the
// business list first are checked in place, the others by a shared helper. One office serves all
// the tests, so it is reset before each of them. The metatype declaration lets the wrapper be a
// column type of QTest.
Q_DECLARE_METATYPE(Call)

namespace {

// Has to be changed together with businessBody(), which lists the same values as they are sent.
// Three optionals are set to nullopt so that they show up as null. Fields not set here, such as
// isCityPayer and kioskGroupModel, go out with the defaults of Master.
Master business()
{
    Master master;
    master.id = u"m-1"_s;
    master.code = u"M0001"_s;
    master.name = u"Номин кафе"_s;
    master.vipProductId = std::nullopt;
    master.currency = 496;
    master.giveVat = true;
    master.entityType = EntityType::individual;
    master.entityCode = u"1234567"_s;
    master.entityName = u"Номин ХХК"_s;
    master.isVatPayer = true;
    master.bankId = std::nullopt;
    master.bankAccount = u"5001234567"_s;
    master.bankAccountName = std::nullopt;
    master.logoUrl = u"https://img.example/logo.png"_s;
    master.isDefault = true;
    master.defaultColor = u"#f4841a"_s;
    master.backgroundColor = u"#ffffff"_s;
    master.textColor = u"#000000"_s;
    master.productModel = MenuModel::r3W1H1;
    master.productPadding = 8;
    master.productRadius = 12.5;
    master.groupModel = MenuGroupModel::listIcon;
    master.groupPadding = 4;
    master.groupRadius = 6;
    master.groupIconColor = u"#333333"_s;
    master.groupId = u"g-1"_s;
    master.lang = u"en"_s;
    return master;
}

// Spells the enums out as numbers, so a renumbered value in the models makes the update rows fail:
// individual is 1, r3W1H1 is 7 and listIcon is 3. Empty optionals are expected as null, not left
// out, and the password key is there even when it is empty.
QJsonObject businessBody()
{
    return {{"id", "m-1"},
            {"name", "Номин кафе"},
            {"code", "M0001"},
            {"isDefault", true},
            {"vipProductId", QJsonValue::Null},
            {"currency", 496},
            {"giveVat", true},
            {"entityType", 1},
            {"entityCode", "1234567"},
            {"entityName", "Номин ХХК"},
            {"isVatPayer", true},
            {"isCityPayer", false},
            {"bankId", QJsonValue::Null},
            {"bankAccount", "5001234567"},
            {"bankAccountName", QJsonValue::Null},
            {"logoUrl", "https://img.example/logo.png"},
            {"defaultColor", "#f4841a"},
            {"backgroundColor", "#ffffff"},
            {"textColor", "#000000"},
            {"productModel", 7},
            {"productPadding", 8.0},
            {"productRadius", 12.5},
            {"kioskGroupModel", 1},
            {"groupModel", 3},
            {"groupId", "g-1"},
            {"groupPadding", 4.0},
            {"groupRadius", 6.0},
            {"groupIconColor", "#333333"},
            {"password", ""},
            {"lang", "en"}};
}

// Shared by the create, update and delete rows. SnsType::facebook is the 1 in their expected body.
MasterSns account()
{
    MasterSns sns;
    sns.id = u"sns-1"_s;
    sns.masterId = u"m-1"_s;
    sns.type = SnsType::facebook;
    sns.url = u"https://fb.example/nomin"_s;
    return sns;
}

}  // namespace

class TestBusinessRequests : public QObject {
    Q_OBJECT

    OfficeScope scope;
    // Refers into scope, so it has to be declared after it: members are built in the order of
    // their declaration.
    FakeBackOffice &office = scope.office;

private Q_SLOTS:
    // Runs once before the other slots. If the office does not start, QTest runs none of the
    // tests, which could not reach it anyway.
    void initTestCase()
    {
        QVERIFY(scope.start());
    }

    // QTest calls this before each row too, not only before each slot. The checks for exactly one
    // or two requests rely on it, as requests left from an earlier row would be counted with them.
    void init() { office.reset(); }

    // The lambdas capture nothing and build their own objects when called, so a row cannot change
    // the input of another.
    void requests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QJsonValue>("body");  // undefined: no body

        const QJsonValue none;
        QTest::newRow("businesses") << Call([] { return Master::requestMasters(); })
                                    << QByteArray("GET") << "masters" << QByteArray() << none;
        // The name comes from nameForCreate, not from name, and the language is mn without being
        // set here. The kind of business travels as an object with id and name, not as a bare id.
        QTest::newRow("create") << Call([] {
            Master master;
            master.nameForCreate.emplace(u"Шинэ кафе"_s);
            master.bussinessType = BussinessType::restaurant();
            master.emergencyContact.emplace(u"99112233"_s);
            master.mail.emplace(u"a@b.mn"_s);
            return master.requestCreate();
        }) << QByteArray("POST") << "master" << QByteArray()
                                << QJsonValue(QJsonObject{
                                       {"name", "Шинэ кафе"},
                                       {"lang", "mn"},
                                       {"bussinessType",
                                        QJsonObject{{"id", "74dc36e3-8901-4abe-b6fb-d8202ea8bb69"},
                                                    {"name", "Ресторан"}}},
                                       {"emergencyContact", "99112233"},
                                       {"mail", "a@b.mn"}});
        // Values that were not set are sent as null and keep their keys, while the language still
        // has its default. The row also shows that requestCreate() sends a business without a
        // name.
        QTest::newRow("create without a kind")
            << Call([] { return Master().requestCreate(); }) << QByteArray("POST") << "master"
            << QByteArray()
            << QJsonValue(QJsonObject{{"name", QJsonValue::Null},
                                      {"lang", "mn"},
                                      {"bussinessType", QJsonValue::Null},
                                      {"emergencyContact", QJsonValue::Null},
                                      {"mail", QJsonValue::Null}});
        // The argument only fills the field query. The body is the whole business, not just the
        // part named there.
        QTest::newRow("update") << Call([] { return business().requestUpdate(u"productGroupModel"_s); })
                                << QByteArray("PUT") << "master"
                                << QByteArray("field=productGroupModel") << QJsonValue(businessBody());
        // Only the bank account change carries the owner's password.
        QJsonObject bankBody = businessBody();
        // Changes a copy of the full body, so this row differs from the update above only in the
        // password and the field query.
        bankBody.insert(u"password"_s, u"Secret12"_s);
        QTest::newRow("bank account") << Call([] { return business().requestUpdateBankInfo(u"Secret12"_s); })
                                      << QByteArray("PUT") << "master" << QByteArray("field=bankInfo")
                                      << QJsonValue(bankBody);
        // Query values are form encoded: the space becomes + and the ampersand %26. A bare
        // ampersand would end the password and begin another parameter.
        QTest::newRow("delete") << Call([] { return business().requestDelete(u"Pass word&1"_s); })
                                << QByteArray("DELETE") << "master/delete"
                                << QByteArray("id=m-1&password=Pass+word%261") << none;
        QTest::newRow("duplicate") << Call([] { return business().requestDuplicate(); })
                                   << QByteArray("POST") << "master/duplicate"
                                   << QByteArray("id=m-1") << none;
        // A static call that takes the id directly, so no Master has to be filled for it.
        QTest::newRow("default") << Call([] { return Master::requestSetIsDefault(u"m-2"_s); })
                                 << QByteArray("PUT") << "master/isDefault" << QByteArray("id=m-2")
                                 << none;
        // Uses the same verb and path as an update, but the body holds only the id and the new
        // status, 1 here and 0 for the withdrawal below. The other fields of business() must not
        // be sent along.
        QTest::newRow("submit for review")
            << Call([] { return business().requestPending(); }) << QByteArray("PUT") << "master"
            << QByteArray("field=status") << QJsonValue(QJsonObject{{"id", "m-1"}, {"status", 1}});
        QTest::newRow("withdraw")
            << Call([] { return business().requestCancelStatus(); }) << QByteArray("PUT")
            << "master" << QByteArray("field=status")
            << QJsonValue(QJsonObject{{"id", "m-1"}, {"status", 0}});
        // The name goes in the query as percent-encoded UTF-8, two bytes for each Cyrillic letter,
        // so the first one is %D0%9D. The ampersand between spaces becomes +%26+.
        QTest::newRow("rename")
            << Call([] { return Master::requestUpdateName(u"m-1"_s, u"Номин & Ко"_s); })
            << QByteArray("PUT") << "master/name"
            << QByteArray("id=m-1&name=%D0%9D%D0%BE%D0%BC%D0%B8%D0%BD+%26+%D0%9A%D0%BE") << none;
        // The business is named by masterId in the query, not by id as in the rename, and the
        // image goes in the body as Base64 text.
        QTest::newRow("logo")
            << Call([] { return Master::requestLogoChange(u"m-1"_s, u"iVBORw0KGgo="_s); })
            << QByteArray("POST") << "master/logo" << QByteArray("masterId=m-1")
            << QJsonValue(QJsonObject{{"imageBase64", "iVBORw0KGgo="}});
        QTest::newRow("products of a branch")
            << Call([] { return Master::requestProducts(u"m-1"_s, u"b-1"_s); })
            << QByteArray("GET") << "products" << QByteArray("masterId=m-1&branchId=b-1") << none;
        // No branch is sent as the literal text null, while the empty string in the next row gives
        // an empty value. The two must stay distinct, so nullopt cannot be replaced by QString().
        QTest::newRow("products of every branch")
            << Call([] { return Master::requestProducts(u"m-1"_s, std::nullopt); })
            << QByteArray("GET") << "products" << QByteArray("masterId=m-1&branchId=null") << none;
        QTest::newRow("products of an empty branch")
            << Call([] { return Master::requestProducts(u"m-1"_s, QString()); })
            << QByteArray("GET") << "products" << QByteArray("masterId=m-1&branchId=") << none;

        QTest::newRow("social accounts")
            << Call([] { return MasterSns::requestItems(u"m-1"_s); }) << QByteArray("GET")
            << "master/sns/items" << QByteArray("masterId=m-1") << none;
        // Create and update send the same body to the same path, so only the verb tells them
        // apart. The delete sends just the id, in the query.
        const QJsonValue accountBody(QJsonObject{
            {"id", "sns-1"}, {"masterId", "m-1"}, {"type", 1}, {"url", "https://fb.example/nomin"}});
        QTest::newRow("social account create")
            << Call([] { return account().requestCreate(); }) << QByteArray("POST") << "master/sns"
            << QByteArray() << accountBody;
        QTest::newRow("social account update")
            << Call([] { return account().requestUpdate(); }) << QByteArray("PUT") << "master/sns"
            << QByteArray() << accountBody;
        QTest::newRow("social account delete")
            << Call([] { return account().requestDelete(); }) << QByteArray("DELETE")
            << "master/sns" << QByteArray("id=sns-1") << none;

        // The caller gives the page and the search text; the count of 20 is added by the request
        // itself.
        QTest::newRow("public list") << Call([] { return MasterPublicPaging::request(3, u"кафе 1"_s); })
                                     << QByteArray("GET") << "masters/paging"
                                     << QByteArray("page=3&count=20&search=%D0%BA%D0%B0%D1%84%D0%B5+1")
                                     << none;
        // An empty search keeps its key in the query and is not left out.
        QTest::newRow("public list without search")
            << Call([] { return MasterPublicPaging::request(1, QString()); }) << QByteArray("GET")
            << "masters/paging" << QByteArray("page=1&count=20&search=") << none;
        QTest::newRow("banners") << Call([] { return AppBanner::request(); }) << QByteArray("GET")
                                 << "banners" << QByteArray() << none;
        QTest::newRow("helps") << Call([] { return Help::request(); }) << QByteArray("GET")
                               << "helps" << QByteArray() << none;
        QTest::newRow("notifications")
            << Call([] { return CustomNotificationPaging::request(2); }) << QByteArray("GET")
            << "notification/paging" << QByteArray("page=2&count=20") << none;
        // Goes out as a GET, although the path speaks of an update. The id with a space shows that
        // ids are encoded as well, giving n+1.
        QTest::newRow("notification read") << Call([] {
            CustomNotification n;
            n.id = u"n 1"_s;
            return CustomNotification::requestRead(n);
        }) << QByteArray("GET") << "notification/update/read"
                                           << QByteArray("id=n+1") << none;
    }

    void requests()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QJsonValue, body);

        // A business and a copy of one are told by the businesses read just before they go.
        const bool readsFirst = method == "POST" && (path == u"master" || path == u"master/duplicate");
        // An empty list is enough for the first read. Without this answer the call would have
        // nothing prepared for its GET.
        if (readsFirst) {
            office.on("GET", u"masters"_s, FakeResponse::envelope(QJsonArray()));
        }
        // The answers have to be in place before call() starts the coroutine. waitFor() then runs
        // the event loop until it has finished.
        office.on(method, path, FakeResponse::envelope());
        const MyResult result = QCoro::waitFor(call());
        // Checked before the recorded requests, so that a failed call is reported with its own
        // message.
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        if (!readsFirst) {
            kelmtest::verifyOnlyJsonRequest(office, method, path, query, body);
            return;
        }
        const QList<kelmtest::RecordedRequest> sent = office.requests();
        // Guards first() and last(), and rules out a third request. The order counts too: the list
        // is read first and the change is sent last.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.first().method, QByteArray("GET"));
        QCOMPARE(sent.first().path, u"masters"_s);
        QCOMPARE(sent.last().method, method);
        QCOMPARE(sent.last().path, path);
        QCOMPARE(sent.last().query, query);
        QCOMPARE(sent.last().json(), body);
    }

    // The notifications page asks with an expired sign-in as well: the failure comes back
    // instead of a sign-in.
    void notificationsDoNotSignInAgain()
    {
        // A plain 401 without an envelope stands for the expired sign-in.
        office.on("GET", u"notification/paging"_s, FakeResponse::raw(401));
        const MyResult result = QCoro::waitFor(CustomNotificationPaging::request(1));
        QVERIFY(!result.status);
        // A sign-in or a second try would show up as another request, so the count of one is what
        // proves that neither happened.
        QCOMPARE(office.requests().size(), 1);
    }
};

KELM_TEST(TestBusinessRequests)
#include "tst_businessRequests.moc"
