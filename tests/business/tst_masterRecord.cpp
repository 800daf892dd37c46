// The business record: its reader's required and defaulted keys, a bad branch failing the whole
// list, its three bodies, the empty record and the status colours.

#include "businessData.h"
#include "core/theme.h"
#include "models/master.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace businessTest;

// These tests read and write JSON values directly and need no fake office, so there is nothing to
// start or to reset between them.
class TestMasterRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row spoils one key of a record that is otherwise readable, so a failure can be blamed
    // on that key. The loop covers the keys that must be there; the rows after it cover values of
    // the wrong kind.
    void requiredKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: the key is removed
        for (const char *key :
             {"id", "code", "name", "currency", "giveVat", "status", "entityType", "isVatPayer",
              "isCityPayer", "isDefault", "defaultColor", "backgroundColor", "textColor",
              "productModel", "productPadding", "productRadius", "kioskGroupModel", "groupModel",
              "groupPadding", "groupRadius", "groupIconColor"}) {
            QTest::addRow("%s absent", key) << QString::fromLatin1(key) << QJsonValue();
        }
        QTest::newRow("name null") << u"name"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("status outside its values") << u"status"_s << QJsonValue(5);
        QTest::newRow("template outside its values") << u"productModel"_s << QJsonValue(14);
        // A currency is a whole number: 1.5 is refused and not rounded.
        QTest::newRow("currency with a fraction") << u"currency"_s << QJsonValue(1.5);
        QTest::newRow("flag as text") << u"giveVat"_s << QJsonValue(u"true"_s);
        // Optional does not mean loose: statusNote, like lang in the next row, may be left out,
        // but once present it has to be text.
        QTest::newRow("note as number") << u"statusNote"_s << QJsonValue(3);
        QTest::newRow("language as number") << u"lang"_s << QJsonValue(1);
        QTest::newRow("branches as object") << u"branches"_s << QJsonValue(branchJson());
        // The first branch is good and the second is not, which is enough to fail the whole
        // business instead of dropping the one branch.
        QTest::newRow("branch without name")
            << u"branches"_s
            << QJsonValue(QJsonArray{branchJson(), with(branchJson(u"b-2"_s), u"name"_s, {})});
    }

    void requiredKeys()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const Parsed<Master> read = Master::fromJson(with(masterJson(), key, value));
        QVERIFY(!read);
        // A prefix is compared because an error inside a branch has a longer path, which starts
        // with "branches" and goes on to the entry and its key.
        QVERIFY2(read.error().path.startsWith(key), qPrintable(read.error().message()));
    }

    void defaults()
    {
        // Removes thirteen keys that may be absent. They fall back in different ways: to nullopt
        // for the VIP product, the note and the bank name, to empty text for the entity code and
        // the logo, to "mn" for the language and to false for the two flags.
        QJsonObject json = masterJson();
        for (const char *key : {"vipProductId", "statusNote", "entityCode", "entityName", "bankId",
                                "bankName", "bankCode", "bankAccount", "bankAccountName",
                                "logoUrl", "lang", "hasSubProduct", "hasSimpleInventory"}) {
            json.remove(QString::fromLatin1(key));
        }
        json.insert(u"productPadding"_s, 8);  // a whole amount without a decimal point
        const Parsed<Master> read = Master::fromJson(json);
        QVERIFY2(read, qPrintable(read ? QString() : read.error().message()));
        QCOMPARE(read->lang, u"mn"_s);
        QVERIFY(!read->hasSubProduct);
        QVERIFY(!read->hasSimpleInventory);
        QVERIFY(read->branches.isEmpty());
        QCOMPARE(read->vipProductId, std::nullopt);
        QCOMPARE(read->statusNote, std::nullopt);
        QCOMPARE(read->bankName, std::nullopt);
        QCOMPARE(read->entityCode, QString());
        QCOMPARE(read->logoUrl, QString());
        QCOMPARE(read->productPadding, 8.0);

        const QJsonObject body = read->toMap().toJsonValue().toObject();
        // The count catches a key that is added to the body or dropped from it by accident, which
        // the checks by name would miss.
        QCOMPARE(body.size(), 30);
        // These unset values are still sent, as null. The keys in the last loop are left out of
        // the body altogether, so the office is not told about them here.
        for (const char *key : {"vipProductId", "bankId", "bankAccount", "bankAccountName"}) {
            QCOMPARE(body.value(QString::fromLatin1(key)), QJsonValue(QJsonValue::Null));
        }
        // Both are sent as empty text, not as null.
        QCOMPARE(body.value(u"groupId"_s), QJsonValue(u""_s));
        QCOMPARE(body.value(u"password"_s), QJsonValue(u""_s));
        for (const char *key : {"status", "statusNote", "bankName", "bankCode", "hasSubProduct",
                                "hasSimpleInventory", "branches"}) {
            QVERIFY2(!body.contains(QString::fromLatin1(key)), key);
        }
    }

    void values()
    {
        // Two branches with different names, so the check at index 1 shows that the order of the
        // answer is kept.
        const Parsed<Master> read = Master::fromJson(
            masterJson(u"m-1"_s, QJsonArray{branchJson(), branchJson(u"b-2"_s, u"Зайсан"_s)}));
        QVERIFY2(read, qPrintable(read ? QString() : read.error().message()));
        QCOMPARE(read->status, MasterStatus::pending);
        QCOMPARE(read->productModel, MenuModel::r2W1H1);
        QCOMPARE(read->kioskGroupModel, MenuGroupModel::listText);
        QCOMPARE(read->bankName, u"Хаан банк"_s);
        QCOMPARE(read->lang, u"en"_s);
        QVERIFY(read->hasSubProduct);
        QCOMPARE(read->branchLength(), 2);
        QCOMPARE(read->branches.at(1)->name, u"Зайсан"_s);
        QCOMPARE(read->branches.at(1)->openHour, std::chrono::hours(9));
    }

    // The "failure" column is the path of the first error, empty when the reading succeeds.
    // Positions count from 0, so data[1].branches[0].id is the id of the first branch of the
    // second business.
    void listOfAnswer_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("count");
        QTest::newRow("two") << QJsonValue(QJsonArray{masterJson(), masterJson(u"m-2"_s)})
                             << QString() << 2;
        // An answer without data is an empty list and not an error.
        QTest::newRow("no data") << QJsonValue() << QString() << 0;
        QTest::newRow("a bad branch of the second fails all")
            << QJsonValue(QJsonArray{masterJson(),
                                     masterJson(u"m-2"_s, QJsonArray{with(branchJson(), u"id"_s, 7)})})
            << u"data[1].branches[0].id"_s << 0;
    }

    void listOfAnswer()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, failure);
        QFETCH(int, count);
        MyResult result = MyResult::success();
        result.data = data;
        const Parsed<QList<Master>> masters = dataToMasters(result);
        QCOMPARE(failurePath(masters), failure);
        // After a failure there is no list to measure, so the count in the failing row is not
        // compared.
        if (masters) {
            QCOMPARE(masters->size(), count);
        }
    }

    // A successful answer without data gives a usable record with preset values instead of a
    // failure. The VIP product is an empty text here, while a record read without that key holds
    // nullopt; code that tests for a value must expect both.
    void emptyRecord()
    {
        const Parsed<Master> master = dataToMaster(MyResult::success());
        QVERIFY(master);
        QCOMPARE(master->id, QString());
        QCOMPARE(master->status, MasterStatus::addForReview);
        QCOMPARE(master->productModel, MenuModel::r2W1H1);
        QCOMPARE(master->groupModel, MenuGroupModel::gridText);
        QCOMPARE(master->kioskGroupModel, MenuGroupModel::listText);
        QCOMPARE(master->entityType, EntityType::organization);
        QCOMPARE(master->lang, u"mn"_s);
        QCOMPARE(master->vipProductId, QString());
        QCOMPARE(master->statusNote, std::nullopt);
        QVERIFY(master->branches.isEmpty());
    }

    // The status sent is the argument, not the one stored in the record, and the body carries just
    // the id beside it. In review is sent as 2.
    void statusBody()
    {
        Master master;
        master.id = u"m-1"_s;
        QCOMPARE(master.toStatusMap(MasterStatus::inReview).toJson(),
                 QByteArray(R"({"id":"m-1","status":2})"));
    }

    // Five statuses share three colours: the first and the last use the theme's outline, pending
    // and in review use the same orange, and rejected has its own red.
    void statusColor_data()
    {
        QTest::addColumn<MasterStatus>("status");
        QTest::addColumn<QColor>("color");
        QColor red(209, 6, 6);
        // The alpha is set as a fraction because QColor stores it more finely than 0 to 255.
        // Written as 222, the nearest whole step to 0.87, it would be stored as a slightly
        // different value and compare unequal.
        red.setAlphaF(0.87f);
        QTest::newRow("add for review") << MasterStatus::addForReview << Theme::colors().outline;
        QTest::newRow("pending") << MasterStatus::pending << QColor(244, 132, 26);
        QTest::newRow("in review") << MasterStatus::inReview << QColor(244, 132, 26);
        QTest::newRow("rejected") << MasterStatus::rejected << red;
        QTest::newRow("ready for sale") << MasterStatus::readyForSale << Theme::colors().outline;
    }

    void statusColor()
    {
        QFETCH(MasterStatus, status);
        QFETCH(QColor, color);
        Master master;
        master.status = status;
        QCOMPARE(master.statusColor(), color);
    }
};

// Kept below the class for the same reason as the moc output after it: both need the finished
// type.
KELM_TEST(TestMasterRecord)
#include "tst_masterRecord.moc"
