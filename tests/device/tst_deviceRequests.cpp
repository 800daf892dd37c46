// The requests of the device, its roles and settings, and of branches, as the fake back office
// receives them.

#include "core/config.h"
#include "core/utils.h"
#include "models/branch.h"
#include "models/device.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/onlyRequest.h"
#include "support/testRegistry.h"

#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

using RecordCall = std::function<QCoro::Task<MyResult>()>;
// QTest::addColumn takes only types known to Qt's meta-type system, and requests_data() keeps the
// calls themselves in a column.
Q_DECLARE_METATYPE(RecordCall)

namespace {

// The code contains a plus, a slash and an equals sign, so the rows show how such characters
// travel in a body and in a QR text. The user name is left unset and is still sent, as an empty
// text.
Device someDevice()
{
    Device device;
    device.id = u"d-1"_s;
    device.name = u"KITCHEN PC"_s;
    device.code = u"a+b/c="_s;
    device.version = u"1.4.8"_s;
    device.platform = DevicePlatform::windows;
    device.useSearch = true;
    return device;
}

// The language and hasPin come from onlyType(). The PIN is set here so that the expected body
// doesn't depend on the installed config.
BranchMember someRole()
{
    BranchMember role = BranchMember::onlyType(BranchMemberType::waiter);
    role.id = u"bm-1"_s;
    role.branchId = u"br-1"_s;
    role.deviceId = u"d-1"_s;
    role.pin = u"4821"_s;
    role.loginPassword = u"Secret123"_s;  // never sent
    return role;
}

// Host and port stay unset, and the expected body shows them sent as null instead of being
// dropped.
Kiosk someKiosk()
{
    Kiosk kiosk;
    kiosk.id = u"k-1"_s;
    kiosk.branchId = u"br-1"_s;
    kiosk.branchMemberId = u"bm-1"_s;
    kiosk.floorNo = 1;
    kiosk.terminalId = u"T100"_s;
    kiosk.devport = u"COM3"_s;
    kiosk.isKass = true;
    kiosk.hideForeign = true;  // never sent
    kiosk.printerName = u"EPSON"_s;
    return kiosk;
}

SectionProduct someProduct()
{
    SectionProduct product;
    product.sectionId = u"s-1"_s;
    product.productId = u"p-1"_s;
    product.name = u"Tea"_s;  // never sent
    return product;
}

PaymentMethod someMethod()
{
    PaymentMethod method;
    method.id = u"pm-1"_s;
    method.kioskId = u"k-1"_s;
    method.name = u"QPay"_s;  // never sent
    return method;
}

// The hint stays empty and is sent as an empty text, unlike the kiosk's unset host and port, which
// go out as null.
Section someSection()
{
    Section section;
    section.id = u"s-1"_s;
    section.branchId = u"br-1"_s;
    section.branchMemberId = u"bm-2"_s;
    section.floorNo = 2;
    section.name = u"Hot"_s;
    section.printerName = u"10.0.0.5"_s;
    section.tableNo = u"1, 2"_s;
    section.products = {someProduct()};  // never sent
    return section;
}

// The rows for a branch call this once for the request and again for the expected body, so it must
// build the same branch every time.
Branch someBranch()
{
    Branch branch = Branch::newBranch();
    branch.id = u"br-1"_s;
    branch.name = u"Center"_s;
    branch.masterId = u"ms-1"_s;
    return branch;
}

}  // namespace

// Checks each request method against a fake back office. requests_data() lists the calls with the
// method, path, query and body they must produce, and requests() makes one call for each row and
// compares what arrived. The remaining tests look at how answers and failures come back to the
// caller.
class TestDeviceRequests : public QObject {
    Q_OBJECT

    FakeBackOffice office;
    Config config;

private Q_SLOTS:
    void initTestCase()
    {
        // The office is started first because the config below is built from it. Installing that
        // config sends the requests to the fake office.
        QVERIFY(office.start());
        config = kelmtest::peerConfig({.office = &office});
        Config::install(config);
    }

    // Each row checks that exactly one request came in, so what the office recorded for the row
    // before has to go. The token is set again so that every test starts signed in the same way.
    void init()
    {
        office.reset();
        Utils::setToken(u"device-token"_s);
    }

    // Token and config are shared by the process, so neither the test token nor the office's
    // address may stay behind.
    void cleanupTestCase()
    {
        Utils::setToken(QString());
        Config::install(kelmtest::loopbackConfig());
    }

    void requests_data()
    {
        QTest::addColumn<RecordCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");  // the bytes sent; empty: no body

        // The defaults let a row leave out what it doesn't send: an empty query or body then means
        // that none is expected.
        const auto row = [](const char *name, RecordCall call, const char *method, const QString &path,
                            const QByteArray &query = QByteArray(), const QByteArray &body = QByteArray()) {
            // The call is only stored here. Nothing is sent until requests() invokes it, so a
            // lambda must not refer to locals of this function.
            QTest::newRow(name) << call << QByteArray(method) << path << query << body;
        };
        // The expected bytes are written out instead of being taken from toMap(), so a change in
        // the entries or in their order shows up here.
        const QByteArray deviceBody = R"({"id":"d-1","name":"KITCHEN PC","userName":"","code":"a+b/c=",)"
                                      R"("version":"1.4.8","platform":3,"hasSpeaker":false,)"
                                      R"("useSearch":true,"newOrderSpeaker":false})";

        // The device is a temporary that is gone once the lambda returns, so the request must have
        // taken what it sends from the record by then.
        row("Device::register_", [] { return someDevice().register_(); }, "POST", u"device"_s, {},
            deviceBody);
        // An update sends the whole record and names the changed field in the query.
        row("Device::requestUpdate", [] { return someDevice().requestUpdate(u"useSearch"_s); }, "PUT", u"device"_s,
            "field=useSearch", deviceBody);
        // The space in the id is sent as a plus. The leading ampersand is part of the query as it
        // is expected.
        row("Device::requestDetail", [] { return Device::requestDetail(u"d 1"_s); }, "GET", u"device/detail"_s,
            "&id=d+1");
        row("Device::requestItem", [] { return Device::requestItem(u"d-1"_s); }, "GET", u"device"_s, "&id=d-1");
        // The code a+b/c= becomes YStiL2M9 in base64, which has no character that needs encoding
        // in a query.
        row("Device::requestQr", [] { return Device::requestQr(someDevice().qr()); }, "GET", u"device"_s,
            "qr=YStiL2M9");
        // A bare plus in a query would be read as a space, so plus, slash and equals must arrive
        // as %2B, %2F and %3D.
        row("Device::requestQr, signs encoded", [] { return Device::requestQr(u"a+b/c="_s); }, "GET", u"device"_s,
            "qr=a%2Bb%2Fc%3D");
        // The query has the master first, although the method takes the branch first.
        row("Device::requestItems", [] { return Device::requestItems(u"br-1"_s, u"ms-1"_s); }, "GET",
            u"devices"_s, "masterId=ms-1&branchId=br-1");
        // An absent branch is sent as the word null; the parameter isn't left out.
        row("Device::requestItems without a branch", [] { return Device::requestItems(std::nullopt, u"ms-1"_s); },
            "GET", u"devices"_s, "masterId=ms-1&branchId=null");
        // The machine code goes in the body here, so its space stays as it is and isn't turned
        // into a plus.
        row("Device::requestMembers", [] { return Device::requestMembers(u"machine 7"_s); }, "POST",
            u"device/members"_s, {}, R"({"code":"machine 7"})");
        row("Device::requestMembersBranchChange",
            [] { return Device::requestMembersBranchChange(u"d-1"_s, u"br-2"_s); }, "PUT", u"device/members/branch"_s, "deviceId=d-1&branchId=br-2");
        row("Device::requestPosSettlement", [] { return Device::requestPosSettlement(u"T100"_s, u"br-1"_s); },
            "GET", u"pos/raises"_s, "terminalId=T100&branchId=br-1");

        // Type 3 is the waiter. The password set in someRole() must not appear in these bytes.
        const QByteArray roleBody = R"({"id":"bm-1","branchId":"br-1","deviceId":"d-1","memberType":3,)"
                                    R"("lang":"mn","pin":"4821","hasPin":false,"isNotified":false})";
        row("BranchMember::requestCreate", [] { return someRole().requestCreate(); }, "POST", u"branch/member"_s,
            {}, roleBody);
        row("BranchMember::requestUpdate", [] { return someRole().requestUpdate(u"deviceId"_s); }, "PUT",
            u"branch/member"_s, "field=deviceId", roleBody);
        // Deleting sends only the id in the query and no body.
        row("BranchMember::requestDelete", [] { return someRole().requestDelete(); }, "DELETE", u"branch/member"_s,
            "id=bm-1");

        // The flag hideForeign is set in someKiosk() and must be absent from this body.
        row("Kiosk::requestUpdate", [] { return someKiosk().requestUpdate(u"terminalId"_s); }, "PUT", u"kiosk"_s,
            "field=terminalId",
            R"({"id":"k-1","branchId":"br-1","branchMemberId":"bm-1","floorNo":1,"devport":"COM3",)"
            R"("terminalId":"T100","host":null,"port":null,"isPrint":false,"printerName":"EPSON",)"
            R"("isNoVat":false,"isKass":true})");
        row("Section::requestUpdate", [] { return someSection().requestUpdate(u"tableNo"_s); }, "PUT", u"section"_s,
            "field=tableNo",
            R"({"id":"s-1","branchId":"br-1","branchMemberId":"bm-2","floorNo":2,"name":"Hot",)"
            R"("hint":"","isPrint":false,"printerName":"10.0.0.5","tableNo":"1, 2"})");
        // A product is added and removed by its two ids alone; the name and the other fields are
        // not sent.
        const QByteArray productBody = R"({"sectionId":"s-1","productId":"p-1"})";
        row("SectionProduct::requestAdd", [] { return someProduct().requestAdd(); }, "POST",
            u"section/product"_s, {}, productBody);
        // This DELETE carries a body and no query, unlike the delete requests for a role or a
        // branch.
        row("SectionProduct::requestRemove", [] { return someProduct().requestRemove(); },
            "DELETE", u"section/product"_s, {}, productBody);
        // One GET serves both directions: only isAdd, written as true or false, tells adding all
        // products from removing them.
        row("SectionProduct::requestAllProductsAddOrDelete add",
            [] { return SectionProduct::requestAllProductsAddOrDelete(u"s-1"_s, u"br-1"_s, true); }, "GET",
            u"section/product"_s, "sectionId=s-1&branchId=br-1&isAdd=true");
        row("SectionProduct::requestAllProductsAddOrDelete remove",
            [] { return SectionProduct::requestAllProductsAddOrDelete(u"s-1"_s, u"br-1"_s, false); }, "GET",
            u"section/product"_s, "sectionId=s-1&branchId=br-1&isAdd=false");
        const QByteArray methodBody = R"({"id":"pm-1","kioskId":"k-1"})";
        row("PaymentMethod::requestAdd", [] { return someMethod().requestAdd(); }, "POST",
            u"kiosk/paymentMethod"_s, {}, methodBody);
        row("PaymentMethod::requestRemove", [] { return someMethod().requestRemove(); },
            "DELETE", u"kiosk/paymentMethod"_s, {}, methodBody);

        row("Branch::request", [] { return Branch::request(u"br-1"_s); }, "GET", u"branch"_s, "id=br-1");
        row("Branch::requestBranches", [] { return Branch::requestBranches(u"ms 1"_s); }, "GET", u"branches"_s,
            "masterId=ms+1");
        // The expected body comes from toMap() itself, so this row checks that the record is sent
        // as toMap() writes it, not which entries it has.
        row("Branch::requestCreate", [] { return someBranch().requestCreate(); }, "POST", u"branch"_s, {},
            someBranch().toMap().toJson());
        row("Branch::requestUpdate", [] { return someBranch().requestUpdate(u"location"_s); }, "PUT", u"branch"_s,
            "field=location", someBranch().toMap().toJson());
        row("Branch::requestDelete", [] { return someBranch().requestDelete(); }, "DELETE", u"branch"_s,
            "id=br-1");
        // Captured by value in the lambdas below, because they run after this function has
        // returned and its locals are gone.
        const BranchFloor floor{u"f-1"_s, u"br-1"_s, 2, 10, 30};
        row("BranchFloor::requestCreate", [floor] { return floor.requestCreate(); }, "POST", u"branch/floor"_s, {},
            floor.toMap().toJson());
        // Unlike the other updates, this one names no field in the query.
        row("BranchFloor::requestUpdate", [floor] { return floor.requestUpdate(); }, "PUT", u"branch/floor"_s, {},
            floor.toMap().toJson());
        row("BranchFloor::requestDelete", [floor] { return floor.requestDelete(); }, "DELETE", u"branch/floor"_s,
            "id=f-1");
    }

    void requests()
    {
        QFETCH(RecordCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        // The answer must be in place before the call is made, since the request goes out as soon
        // as the task runs.
        office.on(method, path, FakeResponse::envelope());

        // Runs the event loop until the task has finished, which lets a plain test function wait
        // for a coroutine.
        const MyResult result = QCoro::waitFor(call());

        // The status is checked first, so a refused call reports its own message before the
        // request is compared.
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        kelmtest::verifyOnlyRequest(office, method, path, query, body);
    }

    // Follows the roles from the request through to the parsed list. The role has no "pin" entry,
    // which is allowed because the key is present; the key splits into a, b, 0000 and 1, and the
    // name a reads the same reversed.
    void membersAnswer()
    {
        const QJsonObject role{{u"id"_s, u"bm-1"_s}, {u"branchId"_s, u"br-1"_s}, {u"memberId"_s, u"m-1"_s},
                               {u"deviceId"_s, u"d-1"_s}, {u"memberType"_s, 2}, {u"lang"_s, u"mn"_s},
                               {u"key"_s, QString::fromLatin1(QByteArray("a|1|b|1|0000|1|1").toBase64())}};
        office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{role}));
        const MyResult result = QCoro::waitFor(Device::requestMembers(u"machine-7"_s));
        const Parsed<QList<BranchMember>> members = dataToBranchMembers(result);
        QVERIFY(members);
        // The size is checked before first(), which must not be called on an empty list.
        QCOMPARE(members->size(), 1);
        QCOMPARE(members->first().memberType, BranchMemberType::kiosk);
        QCOMPARE(members->first().loginName, u"a"_s);
    }

    // The roles are asked for before anyone signs in: an expired token is a failure, and no
    // remembered password is sent for it.
    void membersOn401DoNotSignInAgain()
    {
        office.on("POST", u"device/members"_s, FakeResponse::raw(401));
        // Signing in would succeed if it were tried, so an attempt would show up as a request for
        // a token and a changed token.
        office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"other"_s}}));
        const MyResult result = QCoro::waitFor(Device::requestMembers(u"machine-7"_s));
        QVERIFY(!result.status);
        // Exactly one request means that the call wasn't repeated after the 401 either.
        QCOMPARE(office.requests("POST", u"device/members"_s).size(), 1);
        QVERIFY(office.requests("POST", u"token"_s).isEmpty());
        QCOMPARE(Utils::token(), u"device-token"_s);
    }

    // A refusal and a broken answer both come back as a result with a false status, so callers
    // check the status and need no other path for errors.
    void serverFailureIsAResult()
    {
        // The office's own message must reach the caller unchanged, Cyrillic included.
        office.on("GET", u"branch"_s, FakeResponse::error(u"Салбар олдсонгүй"_s));
        const MyResult refused = QCoro::waitFor(Branch::request(u"br-x"_s));
        QVERIFY(!refused.status);
        QCOMPARE(refused.message, u"Салбар олдсонгүй"_s);

        // The body is plain text and not the usual JSON, and this must still end in a failed
        // result.
        office.on("GET", u"device/detail"_s, FakeResponse::raw(500, "oops", "text/plain"));
        QVERIFY(!QCoro::waitFor(Device::requestDetail(u"d-1"_s)).status);
    }
};

KELM_TEST(TestDeviceRequests)
#include "tst_deviceRequests.moc"
