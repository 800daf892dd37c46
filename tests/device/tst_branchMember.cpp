// A device role read from the back office: the login key, the defaults of absent keys, and
// failures that take the whole list with them.

#include "core/config.h"
#include "core/myResult.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/branchMember.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The text goes through UTF-8 first, so Cyrillic and emoji in a key survive. Base64 output is
// plain ASCII, which makes fromLatin1 lossless here.
QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// The baseline role that parses as it stands; each test takes a copy and changes only the entries
// it is about. It has no "key", so "pin" 1111 and "hasPin" true count until a test adds one.
QJsonObject roleJson()
{
    return {{u"id"_s, u"bm-1"_s},
            {u"branchId"_s, u"br-1"_s},
            {u"memberId"_s, u"m-1"_s},
            {u"deviceId"_s, u"d-1"_s},
            {u"name"_s, u"Kitchen"_s},
            {u"memberType"_s, 0},
            {u"lang"_s, u"mn"_s},
            {u"pin"_s, u"1111"_s},
            {u"hasPin"_s, true}};
}

// The smallest kiosk used here that still reads. Entries such as "devport", "isKass" and
// "paymentMethods" are left out on purpose: settings() checks what their absence gives, and
// malformedSettings_data() adds one broken entry at a time.
QJsonObject kioskJson()
{
    return {{u"id"_s, u"k-1"_s},        {u"branchId"_s, u"br-1"_s}, {u"branchMemberId"_s, u"bm-1"_s},
            {u"floorNo"_s, 2},          {u"isPrint"_s, true},       {u"isNoVat"_s, false},
            {u"printerName"_s, u"EPSON"_s}};
}

// Unwraps the parse for tests that expect success. A failure is logged with its message and a
// default-constructed member is returned, so an empty result is never dereferenced.
BranchMember readMember(const QJsonObject &json)
{
    const Parsed<BranchMember> member = BranchMember::fromJson(json);
    if (!member) {
        qWarning() << member.error().message();
        return BranchMember();
    }
    return *member;
}

}  // namespace

// Tests the role reader, its settings, the request body and the values derived from the role type.
// Functions ending in _data supply rows, and Qt Test runs the function of the same name once for
// each row. Three PINs tell the sources apart: 1111 comes from the plain JSON, 4821 from a login
// key and 5050 from the installed config.
class TestBranchMember : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so a test can rely on the default PIN
    // being 5050 whatever ran before it.
    void init()
    {
        Config config = kelmtest::loopbackConfig();
        config.defaultPin = u"5050"_s;
        Config::install(config);
    }

    // The installed config is shared by the whole process; this puts the plain loopback one back
    // so that the 5050 PIN does not outlive this class.
    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    // A key is base64 over parts joined by "|1|": name, password, PIN and a flag for asking the
    // PIN. Name and password are written backwards, the PIN is not. The parts a key lacks, or a
    // key that can't be decoded, fall back to empty texts, PIN 5050 and no PIN question.
    void loginKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("loginName");
        QTest::addColumn<QString>("loginPassword");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("hasPin");

        // Splits into 33221199, 321terceS, 4821 and 1. The first two are reversed to 99112233 and
        // Secret123, the PIN stays 4821, and the last part 1 turns hasPin on.
        QTest::newRow("four parts") << base64(u"33221199|1|321terceS|1|4821|1|1"_s) << u"99112233"_s
                                    << u"Secret123"_s << u"4821"_s << true;
        // The last part 0 wins over the "hasPin" true that roleJson() carries.
        QTest::newRow("PIN not asked") << base64(u"33221199|1|321terceS|1|4821|1|0"_s) << u"99112233"_s
                                       << u"Secret123"_s << u"4821"_s << false;
        // The rest after 0001 is "1|1|extra", which splits into 1 and extra; the 1 is the fourth
        // part and extra is dropped. The PIN 0001 also shows that it is kept as text, with its
        // zeros, and not reversed into 1000.
        QTest::newRow("parts beyond four are ignored")
            << base64(u"a|1|b|1|0001|1|1|1|extra"_s) << u"a"_s << u"b"_s << u"0001"_s << true;
        // A PIN without the fourth part is still taken from the key, but hasPin stays false.
        QTest::newRow("three parts keep the PIN") << base64(u"33221199|1|321terceS|1|4821"_s) << u"99112233"_s
                                                  << u"Secret123"_s << u"4821"_s << false;
        // With no third part the PIN comes from the config, not from the "pin" 1111 that stands
        // beside the key.
        QTest::newRow("two parts: default PIN") << base64(u"33221199|1|321terceS"_s) << u"99112233"_s
                                                << u"Secret123"_s << u"5050"_s << false;
        QTest::newRow("one part: name only") << base64(u"dlob"_s) << u"bold"_s << QString() << u"5050"_s << false;
        // Reversal is by code point: a character outside the BMP stays whole.
        QTest::newRow("Cyrillic and emoji") << base64(u"длоБ|1|😀ав|1|0000|1|1"_s) << u"Болд"_s << u"ва😀"_s
                                            << u"0000"_s << true;
        // The percent sign is outside the base64 alphabet. loginKey() still expects the role
        // itself to parse, so an undecodable key costs the login data and not the role.
        QTest::newRow("not base64") << u"%%not base64%%"_s << QString() << QString() << u"5050"_s << false;
        // YWJj is already a full group of four that decodes to abc, so the extra sign is wrong
        // padding. The key is refused as a whole; a lenient decoder would give the name cba.
        QTest::newRow("bad padding") << u"YWJj="_s << QString() << QString() << u"5050"_s << false;
        // The base64 is valid here and the decoded bytes are not: 0xff can't occur in UTF-8. The
        // length 5 counts the two bytes and the three characters of the separator.
        QTest::newRow("not UTF-8") << QString::fromLatin1(QByteArray("\xff\xfe|1|", 5).toBase64()) << QString()
                                   << QString() << u"5050"_s << false;
        QTest::newRow("empty key") << QString() << QString() << QString() << u"5050"_s << false;
    }

    void loginKey()
    {
        QFETCH(QString, key);
        QJsonObject json = roleJson();
        json.insert(u"key"_s, key);  // "pin" 1111 and "hasPin" true are ignored beside a key

        const Parsed<BranchMember> member = BranchMember::fromJson(json);
        // QVERIFY leaves the function on failure, so the member is dereferenced below only when
        // there is one.
        QVERIFY(member);
        QTEST(member->loginName, "loginName");
        QTEST(member->loginPassword, "loginPassword");
        QTEST(member->pin, "pin");
        QTEST(member->hasPin, "hasPin");
    }

    // A null key counts as no key at all, which makes the plain "pin" and "hasPin" entries count
    // and leaves the login name and password empty.
    void withoutKey()
    {
        QJsonObject json = roleJson();
        json.insert(u"key"_s, QJsonValue::Null);
        const BranchMember member = readMember(json);
        QCOMPARE(member.pin, u"1111"_s);
        QCOMPARE(member.hasPin, true);
        QCOMPARE(member.loginName, QString());
        QCOMPARE(member.loginPassword, QString());

        // The same object is cut down step by step: without "hasPin" the role still reads and the
        // flag is false.
        json.remove(u"hasPin"_s);
        QCOMPARE(readMember(json).hasPin, false);

        // Without a key the PIN is required. The config's default PIN stands in only for a key
        // that has none.
        json.remove(u"pin"_s);
        QVERIFY(!BranchMember::fromJson(json));
    }

    // Covers the three ways an entry can be empty: an empty "id" makes the role one that is not
    // added yet, an absent "name" stays nullopt instead of becoming an empty text, and a null
    // "kiosk" reads the same as the absent "section".
    void defaults()
    {
        QJsonObject json = roleJson();
        json.insert(u"id"_s, QString());
        json.remove(u"name"_s);
        json.insert(u"kiosk"_s, QJsonValue::Null);
        const BranchMember member = readMember(json);
        QVERIFY(!member.isAdded());
        QCOMPARE(member.name, std::nullopt);
        QCOMPARE(member.kiosk, Kiosk());
        QCOMPARE(member.section, Section());
        QCOMPARE(member.isNotified, false);
        QCOMPARE(member.memberType, BranchMemberType::chef);
    }

    // Reads a role with both settings objects filled, down to the lists nested inside them.
    void settings()
    {
        QJsonObject kiosk = kioskJson();
        // Null and absent differ by field: a null "terminalId" reads as an empty text, while
        // "devport", which kioskJson() leaves out, stays nullopt.
        kiosk.insert(u"terminalId"_s, QJsonValue::Null);
        kiosk.insert(u"paymentMethods"_s,
                     QJsonArray{QJsonObject{{u"id"_s, u"pm-1"_s},
                                            {u"kioskId"_s, u"k-1"_s},
                                            {u"name"_s, u"QPay"_s},
                                            {u"isMatched"_s, true},
                                            {u"paymentType"_s, 10},
                                            {u"order"_s, 1},
                                            {u"imgUrl"_s, QJsonValue::Null}}});
        QJsonObject json = roleJson();
        json.insert(u"kiosk"_s, kiosk);
        // "tableNo" is left out here, and the one product has only a price and a flag. Both must
        // still read, with empty texts for what is absent.
        json.insert(u"section"_s, QJsonObject{{u"id"_s, u"s-1"_s},
                                              {u"branchId"_s, u"br-1"_s},
                                              {u"branchMemberId"_s, u"bm-1"_s},
                                              {u"floorNo"_s, 1},
                                              {u"name"_s, u"Hot"_s},
                                              {u"hint"_s, u""_s},
                                              {u"isPrint"_s, false},
                                              {u"printerName"_s, u"10.0.0.5"_s},
                                              {u"products"_s, QJsonArray{QJsonObject{{u"price"_s, 1500},
                                                                                     {u"isMatched"_s, true}}}}});
        const BranchMember member = readMember(json);
        QCOMPARE(member.kiosk.terminalId, QString());
        QCOMPARE(member.kiosk.devport, std::nullopt);
        QCOMPARE(member.kiosk.isKass, false);
        QCOMPARE(member.kiosk.floorNo, 2);
        QCOMPARE(member.kiosk.paymentMethods.size(), 1);
        QCOMPARE(member.kiosk.paymentMethods.first().name, u"QPay"_s);
        QCOMPARE(member.section.tableNo, QString());
        QCOMPARE(member.section.products.size(), 1);
        // Numbers carry no type once decoded: a whole price reads.
        QCOMPARE(member.section.products.first().price, 1500.0);
        QCOMPARE(member.section.products.first().productId, QString());
    }

    // Each row breaks one entry of a good role. Nothing is coerced: a number is no text, and the
    // text "true" is no flag.
    void malformed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: the key is removed

        QTest::newRow("memberType outside") << u"memberType"_s << QJsonValue(5);
        QTest::newRow("memberType negative") << u"memberType"_s << QJsonValue(-1);
        QTest::newRow("memberId missing") << u"memberId"_s << QJsonValue(QJsonValue::Undefined);
        // Null is refused for "deviceId", although defaults() shows it accepted for "kiosk".
        QTest::newRow("deviceId null") << u"deviceId"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("lang a number") << u"lang"_s << QJsonValue(1);
        // A key of the wrong JSON type fails the role, unlike a text that merely can't be decoded,
        // which loginKey() accepts.
        QTest::newRow("key a number") << u"key"_s << QJsonValue(7);
        QTest::newRow("kiosk not an object") << u"kiosk"_s << QJsonValue(u"k"_s);
        QTest::newRow("kiosk without printerName") << u"kiosk"_s << QJsonValue(QJsonObject{{u"id"_s, u"k"_s}});
        QTest::newRow("isNotified a text") << u"isNotified"_s << QJsonValue(u"true"_s);
    }

    // One bad role fails the whole list, never a part of it.
    void malformed()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject bad = roleJson();
        // Both branches are cast to void because remove() returns nothing and insert() returns an
        // iterator, and the conditional operator needs matching types.
        value.isUndefined() ? void(bad.remove(key)) : void(bad.insert(key, value));

        MyResult result = MyResult::success();
        // The good role comes first, so the bad one has index 1 and the message must name data[1].
        // This shows that the error points at the item that failed and not just at the list.
        result.data = QJsonArray{roleJson(), bad};
        const Parsed<QList<BranchMember>> members = dataToBranchMembers(result);
        QVERIFY(!members);
        QVERIFY2(members.error().message().contains(u"data[1]"_s), qPrintable(members.error().message()));
    }

    // Each row adds one bad entry to a kiosk that is valid without it, so that entry alone can be
    // the cause of the failure.
    void malformedSettings_data()
    {
        QTest::addColumn<QJsonObject>("kiosk");
        QJsonObject withAds = kioskJson();
        withAds.insert(u"isAds"_s, u"yes"_s);
        QTest::newRow("isAds a text") << withAds;
        QJsonObject badMethod = kioskJson();
        badMethod.insert(u"paymentMethods"_s,
                         QJsonArray{QJsonObject{{u"id"_s, u"pm"_s}, {u"kioskId"_s, u"k"_s}, {u"name"_s, u"n"_s},
                                                {u"isMatched"_s, true}, {u"order"_s, 1}}});
        QTest::newRow("method without paymentType") << badMethod;
        QJsonObject methodsObject = kioskJson();
        // An empty object is refused too; it isn't treated as an empty list.
        methodsObject.insert(u"paymentMethods"_s, QJsonObject());
        QTest::newRow("methods not a list") << methodsObject;
    }

    // The same kiosk is read on its own and inside a role, to show that a failure in the nested
    // object passes up and isn't replaced by default settings.
    void malformedSettings()
    {
        QFETCH(QJsonObject, kiosk);
        QVERIFY(!Kiosk::fromJson(kiosk));
        QJsonObject json = roleJson();
        json.insert(u"kiosk"_s, kiosk);
        QVERIFY(!BranchMember::fromJson(json));
    }

    // An answer that succeeded without data gives an empty list or default settings, not an error.
    // Data of the wrong shape, such as one role where a list is expected, is an error.
    void gettersWithoutData()
    {
        const MyResult empty = MyResult::success();
        QCOMPARE(*dataToBranchMembers(empty), QList<BranchMember>());
        QCOMPARE(*dataToKiosk(empty), Kiosk());
        QCOMPARE(*dataToSection(empty), Section());
        MyResult notList = MyResult::success();
        notList.data = roleJson();
        QVERIFY(!dataToBranchMembers(notList));
    }

    // A role made from its type alone has no id, so it doesn't count as added. Its PIN is the
    // configured 5050, which means a config must be installed before the call.
    void onlyType()
    {
        const BranchMember member = BranchMember::onlyType(BranchMemberType::kiosk);
        QCOMPARE(member.memberType, BranchMemberType::kiosk);
        QCOMPARE(member.pin, u"5050"_s);
        QCOMPARE(member.lang, u"mn"_s);
        QVERIFY(!member.isAdded());
        QVERIFY(!member.hasPin);
        QCOMPARE(member.loginName, QString());
        QCOMPARE(member.kiosk, Kiosk());
    }

    // The PIN sent is 4821 from the key, not the 1111 beside it. The member id, the name and the
    // login name and password stay out of the body.
    void body()
    {
        QJsonObject json = roleJson();
        json.insert(u"key"_s, base64(u"a|1|b|1|4821|1|1"_s));
        json.insert(u"isNotified"_s, true);
        // The comparison is byte for byte, so the order of the entries in toMap() matters as well
        // as their values.
        QCOMPARE(readMember(json).toMap().toJson(),
                 QByteArray(R"({"id":"bm-1","branchId":"br-1","deviceId":"d-1","memberType":0,)"
                            R"("lang":"mn","pin":"4821","hasPin":true,"isNotified":true})"));
    }

    void deviceTypeName_data()
    {
        QTest::addColumn<BranchMemberType>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("chef") << BranchMemberType::chef << u"Kitchen"_s;
        QTest::newRow("manager") << BranchMemberType::manager << u"Manager"_s;
        QTest::newRow("kiosk") << BranchMemberType::kiosk << u"Kiosk"_s;
        QTest::newRow("waiter") << BranchMemberType::waiter << u"Waiter"_s;
        QTest::newRow("none") << BranchMemberType::none << u"Nothing"_s;
    }

    void deviceTypeName()
    {
        QFETCH(BranchMemberType, type);
        // The name is looked up in the installed texts under the current language, so both must be
        // set before deviceTypeName() is called. The role without a type uses the plain key
        // "none", without the _app ending of the others.
        Lang::install({{u"en"_s,
                        {{u"chef_app"_s, u"Kitchen"_s},
                         {u"manager_app"_s, u"Manager"_s},
                         {u"kiosk_app"_s, u"Kiosk"_s},
                         {u"waiter_app"_s, u"Waiter"_s},
                         {u"none"_s, u"Nothing"_s}}}});
        setCurrentLanguageCode(u"en"_s);
        QTEST(BranchMember::onlyType(type).deviceTypeName(), "name");
    }

    void appMode_data()
    {
        QTest::addColumn<BranchMemberType>("type");
        QTest::addColumn<AppMode>("mode");
        QTest::newRow("chef") << BranchMemberType::chef << AppMode::chef;
        QTest::newRow("manager") << BranchMemberType::manager << AppMode::manager;
        QTest::newRow("kiosk") << BranchMemberType::kiosk << AppMode::kiosk;
        QTest::newRow("waiter") << BranchMemberType::waiter << AppMode::waiter;
        // A role without a type maps to the user mode, so each role type has a mode.
        QTest::newRow("none") << BranchMemberType::none << AppMode::user;
    }

    void appMode()
    {
        QFETCH(BranchMemberType, type);
        QFETCH(AppMode, mode);
        const BranchMember member = BranchMember::onlyType(type);
        QCOMPARE(member.appMode(), mode);
        // The app mode is shared state, so the value found here is kept and put back at the end.
        const AppMode before = Utils::appMode();
        Utils::setAppMode(mode);
        QVERIFY(member.isActive());
        // Any mode other than the role's own will do to make it inactive; the condition keeps the
        // replacement from being equal to the mode under test.
        Utils::setAppMode(mode == AppMode::business ? AppMode::user : AppMode::business);
        QVERIFY(!member.isActive());
        Utils::setAppMode(before);
    }
};

// The include after this line brings in the code moc generates, which a Q_OBJECT class defined in
// a .cpp file needs in order to link.
KELM_TEST(TestBranchMember)
#include "tst_branchMember.moc"
