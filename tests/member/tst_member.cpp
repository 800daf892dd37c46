// The member record: its reader, and the layout it is kept in under "currentMember".

#include "models/member.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks a Member in its different forms: the JSON object of an answer, the map written from it,
// and the compact stored text whose "member" key holds nine texts told apart by position. The
// tests start from one valid sample of a form and change a single part, through answerWith or the
// arguments of storedFields, so a failure points at that part. The two readers differ in
// strictness: fromJson refuses a bad value with an error naming its key, while fromStoredText
// gives no member for a wrong shape but falls back to a default for an odd role.
QJsonObject answerMember()
{
    // The key "unknown" is there to show that fromJson passes over keys it has no use for. Keys
    // such as topic and gender are not compared after reading, but the rows of rejects show that
    // they must be present.
    return QJsonObject{
        {u"id"_s, u"m-1"_s},          {u"code"_s, u"C001"_s},
        {u"name"_s, u"Болд"_s},        {u"mail"_s, u"bold@example.mn"_s},
        {u"birthdate"_s, u"1990-05-01T00:00:00"_s},
        {u"imageUrl"_s, u"https://img.example.mn/a.png"_s},
        {u"gender"_s, 1},             {u"phoneConfirmed"_s, true},
        {u"phone"_s, u"99112233"_s},   {u"ebarimtCode"_s, u"E-77"_s},
        {u"hasMaster"_s, true},       {u"role"_s, 4},
        {u"topic"_s, u"members"_s},    {u"created"_s, u"2024-01-02T03:04:05"_s},
        {u"unknown"_s, u"ignored"_s},
    };
}

// The answer member with one key changed; an undefined value removes the key.
QJsonObject answerWith(const QString &key, const QJsonValue &value)
{
    QJsonObject json = answerMember();
    // Only an undefined value removes the key. A null one is inserted, so "absent" and "null" stay
    // two separate cases, and the reader treats them differently for some keys.
    if (value.isUndefined()) {
        json.remove(key);
    } else {
        json.insert(key, value);
    }
    return json;
}

QString stored(const QJsonArray &fields)
{
    // toJson() indents by default, whereas toStoredText writes one line, so these rows also show
    // that the reader does not depend on the spacing.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{u"member"_s, fields}}).toJson());
}

// The order is the format: id, name, code, mail, image, role, birthdate, ebarimtCode,
// phoneConfirmed. Name comes before code, and numbers and booleans are texts too, "4" and "1".
// Moving an element would make records already stored read wrongly.
QJsonArray storedFields(const QString &role = u"4"_s, const QString &birthdate = u"1990-05-01"_s,
                        const QString &phoneConfirmed = u"1"_s)
{
    return {u"m-1"_s,  u"Болд"_s,  u"C001"_s, u"bold@example.mn"_s, u"https://img.example.mn/a.png"_s,
            role,     birthdate, u"E-77"_s, phoneConfirmed};
}

}  // namespace

class TestMember : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheAnswer()
    {
        const Parsed<Member> member = Member::fromJson(answerMember());
        // The message may be evaluated even when the check passes, so error() is asked for only
        // when there is no member.
        QVERIFY2(member, qPrintable(member ? QString() : member.error().message()));
        QCOMPARE(member->id, u"m-1"_s);
        QCOMPARE(member->code, u"C001"_s);
        QCOMPARE(member->name, u"Болд"_s);
        QCOMPARE(member->mail, u"bold@example.mn"_s);
        QCOMPARE(member->imageUrl, u"https://img.example.mn/a.png"_s);
        QCOMPARE(member->phone, u"99112233"_s);
        QCOMPARE(member->ebarimtCode, u"E-77"_s);
        QVERIFY(member->phoneConfirmed);
        QVERIFY(member->hasMaster);
        QCOMPARE(member->role, MemberRole::waiter);
        // Neither key is in the answer, so both fields must stay empty and not make the reading
        // fail.
        QVERIFY(member->password.isEmpty());
        QVERIFY(member->imageBase64.isEmpty());
    }

    void birthdate_data()
    {
        QTest::addColumn<QJsonValue>("birthdate");
        QTest::addColumn<QString>("expected");

        // A null and a missing birthdate are both accepted and read as an empty text; the other
        // required keys tried in rejects are not so lenient.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QString();
        // A date alone becomes midnight, and the fraction is filled to three digits, so ".5"
        // further down reads as ".500". Six digits are kept as they are.
        QTest::newRow("date only") << QJsonValue(u"1990-05-01"_s) << u"1990-05-01 00:00:00.000"_s;
        QTest::newRow("milliseconds") << QJsonValue(u"1990-05-01T10:20:30.5"_s)
                                      << u"1990-05-01 10:20:30.500"_s;
        QTest::newRow("microseconds") << QJsonValue(u"1990-05-01T10:20:30.123456"_s)
                                      << u"1990-05-01 10:20:30.123456"_s;
        QTest::newRow("blank for T") << QJsonValue(u"1990-05-01 10:20:30"_s)
                                     << u"1990-05-01 10:20:30.000"_s;
        // Seven digits are rounded to microseconds: 59.9999999 seconds becomes 60, and the carry
        // runs through minute and hour into the next day, 1990-05-02 at midnight.
        QTest::newRow("fraction rounding into the next second")
            << QJsonValue(u"1990-05-01T23:59:59.9999999"_s) << u"1990-05-02 00:00:00.000"_s;
        QTest::newRow("UTC") << QJsonValue(u"1990-05-01T10:20:30Z"_s) << u"1990-05-01 10:20:30.000Z"_s;
        // The offset is subtracted and the result marked with Z: 10:20:30.25 at +08:00 is
        // 02:20:30.250 in UTC.
        QTest::newRow("offset read as UTC") << QJsonValue(u"1990-05-01T10:20:30.25+08:00"_s)
                                            << u"1990-05-01 02:20:30.250Z"_s;
    }

    void birthdate()
    {
        QFETCH(QJsonValue, birthdate);
        QFETCH(QString, expected);
        const Parsed<Member> member = Member::fromJson(answerWith(u"birthdate"_s, birthdate));
        QVERIFY2(member, qPrintable(member ? QString() : member.error().message()));
        QCOMPARE(member->birthdate, expected);
    }

    void rejects_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // Only the beginning of the message, as the test compares with startsWith. The key and the
        // kind of error are fixed while the rest of the wording may change.
        QTest::addColumn<QString>("error");

        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("gender absent") << u"gender"_s << absent << u"\"gender\": required key is missing"_s;
        QTest::newRow("gender as text") << u"gender"_s << QJsonValue(u"1"_s) << u"\"gender\": expected"_s;
        QTest::newRow("gender not whole") << u"gender"_s << QJsonValue(1.5) << u"\"gender\": expected"_s;
        QTest::newRow("topic absent") << u"topic"_s << absent << u"\"topic\": required key is missing"_s;
        QTest::newRow("created not a date") << u"created"_s << QJsonValue(u"yesterday"_s)
                                            << u"\"created\": expected an ISO-8601"_s;
        QTest::newRow("birthdate not a date") << u"birthdate"_s << QJsonValue(u"01.05.1990"_s)
                                              << u"\"birthdate\": expected an ISO-8601"_s;
        QTest::newRow("birthdate as number") << u"birthdate"_s << QJsonValue(19900501)
                                             << u"\"birthdate\": expected a text"_s;
        // 4 is read as waiter and 5 is refused, so this is the first index past the end of the
        // roles.
        QTest::newRow("role outside") << u"role"_s << QJsonValue(5) << u"\"role\": index 5 is outside"_s;
        QTest::newRow("role as text") << u"role"_s << QJsonValue(u"user"_s) << u"\"role\": expected"_s;
        QTest::newRow("phone null") << u"phone"_s << QJsonValue(QJsonValue::Null) << u"\"phone\": expected a text"_s;
        QTest::newRow("hasMaster absent") << u"hasMaster"_s << absent
                                          << u"\"hasMaster\": required key is missing"_s;
        // The number 1 is no boolean in an answer, although the stored layout writes a confirmed
        // phone as the text "1".
        QTest::newRow("phoneConfirmed as number") << u"phoneConfirmed"_s << QJsonValue(1)
                                                  << u"\"phoneConfirmed\": expected true or false"_s;
    }

    void rejects()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, error);
        const Parsed<Member> member = Member::fromJson(answerWith(key, value));
        QVERIFY(!member);
        QVERIFY2(member.error().message().startsWith(error), qPrintable(member.error().message()));
    }

    void dataToMember()
    {
        MyResult result = MyResult::success();
        // A success without data gives a default Member and not an error, so a caller cannot tell
        // "nothing sent" by the error alone. The leading :: is needed because this slot has the
        // same name as the free function and hides it.
        const Parsed<Member> empty = ::dataToMember(result);
        QVERIFY(empty);
        QCOMPARE(*empty, Member());
        QCOMPARE(empty->role, MemberRole::user);

        result.data = answerMember();
        QCOMPARE(::dataToMember(result)->id, u"m-1"_s);

        // A default QJsonValue is null and not undefined, so the key stays with a null in it. The
        // error path then begins with "data.", the place of the member within the whole result.
        result.data = answerWith(u"gender"_s, QJsonValue());
        QVERIFY(!::dataToMember(result));
        QVERIFY(::dataToMember(result).error().message().startsWith(u"\"data.gender\""_s));
    }

    void writesTheRecord()
    {
        Member member = *Member::fromJson(answerMember());
        const QJsonObject map = member.toMap();
        QCOMPARE(map.value(u"role"_s), QJsonValue(4));
        QCOMPARE(map.value(u"birthdate"_s), QJsonValue(u"1990-05-01 00:00:00.000"_s));
        QCOMPARE(map.value(u"phoneConfirmed"_s), QJsonValue(true));
        QVERIFY(!map.contains(u"password"_s));
        QVERIFY(!map.contains(u"imageBase64"_s));
        member.birthdate.clear();
        // value() of a missing key is undefined, for which isNull() is false. The check therefore
        // asks for the key to be present with a null, not left out.
        QVERIFY(member.toMap().value(u"birthdate"_s).isNull());
        QCOMPARE(Member::toMapImageBase64(u"iVBORw0KGgo="_s).toJson(),
                 QByteArray(R"({"imageBase64":"iVBORw0KGgo="})"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((Ebarimt{u"AB123"_s, u"qr-data"_s}.toMap().toJson()),
                 QByteArray(R"({"customerNo":"AB123","qrData":"qr-data"})"));
    }

    void storedLayout()
    {
        Member member = *Member::fromJson(answerMember());
        // Given a value only so that the check below has something to look for: a password held by
        // the member must not reach the stored text. The phone from the answer is left out as
        // well.
        member.password = u"Secret123"_s;
        const QJsonDocument document = QJsonDocument::fromJson(member.toStoredText().toUtf8());
        QCOMPARE(document.object().keys(), QStringList{u"member"_s});
        // The birthdate is written with its time, "1990-05-01 00:00:00.000", while reading it back
        // cuts it to the date, so the text does not survive the round trip unchanged.
        QCOMPARE(document.object().value(u"member"_s).toArray(),
                 storedFields(u"4"_s, u"1990-05-01 00:00:00.000"_s, u"1"_s));
        QVERIFY(!member.toStoredText().contains(u"\n"_s));  // compact
        QVERIFY(!member.toStoredText().contains(u"Secret123"_s));
        QVERIFY(!member.toStoredText().contains(u"99112233"_s));
    }

    void readsStoredLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<MemberRole>("role");
        QTest::addColumn<QString>("birthdate");
        QTest::addColumn<bool>("phoneConfirmed");

        QTest::newRow("waiter") << stored(storedFields()) << true << MemberRole::waiter << u"1990-05-01"_s
                                << true;
        // An index outside the roles is an error in an answer, but here it reads as user, as do
        // "chef" and "-1", and the rest of the record is kept.
        QTest::newRow("role 7 reads as user") << stored(storedFields(u"7"_s)) << true << MemberRole::user
                                              << u"1990-05-01"_s << true;
        QTest::newRow("role not a number") << stored(storedFields(u"chef"_s)) << true << MemberRole::user
                                           << u"1990-05-01"_s << true;
        QTest::newRow("role -1") << stored(storedFields(u"-1"_s)) << true << MemberRole::user
                                 << u"1990-05-01"_s << true;
        QTest::newRow("birthdate with a time")
            << stored(storedFields(u"1"_s, u"1990-05-01 10:20:30.000"_s)) << true << MemberRole::chef
            << u"1990-05-01"_s << true;
        // A text that is no date is kept as it stands; only one that can be read as a date loses
        // its time.
        QTest::newRow("birthdate not a date") << stored(storedFields(u"0"_s, u"unknown"_s, u"0"_s)) << true
                                              << MemberRole::user << u"unknown"_s << false;
        QTest::newRow("phoneConfirmed empty") << stored(storedFields(u"0"_s, QString(), QString())) << true
                                              << MemberRole::user << QString() << false;
        // Nine elements are the least, not the exact number: a tenth is ignored and the member
        // still read, while eight give none.
        QJsonArray ten = storedFields();
        ten.append(u"extra"_s);
        QTest::newRow("ten elements") << stored(ten) << true << MemberRole::waiter << u"1990-05-01"_s << true;

        // The last three values only fill the columns, since the test returns before it reads
        // them.
        const auto none = [](const char *name, const QString &text) {
            QTest::newRow(name) << text << false << MemberRole::user << QString() << false;
        };
        QJsonArray eight = storedFields();
        eight.removeLast();
        none("eight elements", stored(eight));
        QJsonArray withNumber = storedFields();
        // Position 5 is the role. The number 4 in place of the text "4" rejects the whole record,
        // in contrast to a text that names no role.
        withNumber.replace(5, 4);
        none("an element that is not a text", stored(withNumber));
        none("member null", u"{\"member\":null}"_s);
        none("member an object", u"{\"member\":{}}"_s);
        // The right nine fields, but as the top-level array without the object and its "member"
        // key around them.
        none("a list", QString::fromUtf8(QJsonDocument(storedFields()).toJson()));
        none("not JSON", u"{\"member\":[\"m-1\""_s);
        none("empty", QString());
    }

    void readsStoredLayout()
    {
        QFETCH(QString, text);
        QFETCH(bool, present);
        const std::optional<Member> member = Member::fromStoredText(text);
        QCOMPARE(member.has_value(), present);
        // Without a member there is nothing more to compare, and the lines below would dereference
        // an empty optional.
        if (!present) {
            return;
        }
        QTEST(member->role, "role");
        QTEST(member->birthdate, "birthdate");
        QTEST(member->phoneConfirmed, "phoneConfirmed");
        QCOMPARE(member->id, u"m-1"_s);
        QCOMPARE(member->name, u"Болд"_s);
        QCOMPARE(member->code, u"C001"_s);
        QCOMPARE(member->mail, u"bold@example.mn"_s);
        QCOMPARE(member->imageUrl, u"https://img.example.mn/a.png"_s);
        QCOMPARE(member->ebarimtCode, u"E-77"_s);
        // The stored layout has no place for these three, so after reading they hold their
        // defaults even if the member once had them.
        QVERIFY(member->phone.isEmpty());
        QVERIFY(member->password.isEmpty());
        QVERIFY(!member->hasMaster);
    }
};

KELM_TEST(TestMember)
#include "tst_member.moc"
