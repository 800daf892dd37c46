// The inventory service's organisation records as read and written, and the module's holder:
// which branch stays chosen, and that leaving forgets the service's tokens.

#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "inventory/models/iMaster.h"
#include "models/branch.h"
#include "models/master.h"
#include "models/member.h"
#include "support/testRegistry.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Passing an Undefined value leaves the permissionType key out altogether, which is how the
// "missing" row is made. The mail is a JSON null on purpose: a record with a null mail still has
// to read.
QJsonObject employeeJson(const QJsonValue &permission)
{
    QJsonObject json{{"oid", "e-1"}, {"name", "Bold"}, {"phone", "99112233"}, {"mail", QJsonValue()}};
    if (!permission.isUndefined()) {
        json.insert(u"permissionType"_s, permission);
    }
    return json;
}

// Sets the id and name alone and leaves the other fields at their defaults. The tests on the
// provider compare branches by id, so nothing more is needed.
IBranch recordBranch(const QString &oid, const QString &name)
{
    IBranch made;
    made.oid = oid;
    made.name = name;
    return made;
}

}  // namespace

class TestInventoryRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A business without a branches key reads with an empty list, while a null name refuses the
    // whole record.
    void masterWithoutBranches()
    {
        const Parsed<IMaster> master =
            IMaster::fromJson(QJsonObject{{"oid", "m-1"}, {"name", "Demo"}, {"code", "M-100"}});
        QVERIFY(master);
        QVERIFY(master->branches.isEmpty());
        QVERIFY(!IMaster::fromJson(QJsonObject{{"oid", "m-1"}, {"name", QJsonValue()}, {"code", "M"}}));
    }

    // The right has to be a number the enum knows: 0 and 3 read, 4 does not, and neither a text
    // nor a missing key falls back to some default right.
    void employeeRights_data()
    {
        QTest::addColumn<QJsonValue>("permission");
        QTest::addColumn<bool>("reads");
        QTest::newRow("admin") << QJsonValue(3) << true;
        QTest::newRow("read") << QJsonValue(0) << true;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("outside") << QJsonValue(4) << false;
        QTest::newRow("text") << QJsonValue(u"admin"_s) << false;
    }

    // Each row is tried twice, on the employee alone and inside a branch, because a branch does
    // not drop an employee it cannot read.
    void employeeRights()
    {
        QFETCH(QJsonValue, permission);
        QFETCH(bool, reads);
        const Parsed<IEmployee> employee = IEmployee::fromJson(employeeJson(permission));
        QCOMPARE(bool(employee), reads);
        // A branch whose employees do not read fails with them.
        const QJsonObject branchJson{{"oid", "b-1"}, {"employees", QJsonArray{employeeJson(permission)}}};
        QCOMPARE(bool(IBranch::fromJson(branchJson)), reads);
    }

    // The employees key must hold an array. Missing and null both fail, an empty array is enough,
    // and the branch's own oid may be null.
    void branchNeedsItsEmployees()
    {
        QVERIFY(!IBranch::fromJson(QJsonObject{{"oid", "b-1"}}));
        QVERIFY(!IBranch::fromJson(QJsonObject{{"oid", "b-1"}, {"employees", QJsonValue()}}));
        QVERIFY(IBranch::fromJson(QJsonObject{{"oid", QJsonValue()}, {"employees", QJsonArray()}}));
    }

    // Registration sends no ids: null oids, the main business's id on each branch.
    void registrationFromTheMainBusiness()
    {
        Master main;
        main.id = u"main-7"_s;
        main.name = u"Demo"_s;
        main.code = u"M-100"_s;
        auto coded = std::make_shared<Branch>();
        coded->name = u"Төв"_s;
        coded->code = u"B-1"_s;
        coded->masterId = u"main-7"_s;
        auto uncoded = std::make_shared<Branch>();
        uncoded->name = u"Зах"_s;
        // A branch without a code is written with an empty string, not with null as the oids are.
        uncoded->code = std::nullopt;
        uncoded->masterId = u"main-7"_s;
        main.branches = {coded, uncoded};
        // The whole text is compared, so the order of the keys counts as much as their values. The
        // main id "main-7" may appear only as masterId, never as an oid.
        QCOMPARE(IMaster::fromMaster(main).toJson().toJson(),
                 QByteArray(R"({"oid":null,"name":"Demo","code":"M-100","branches":[)"
                            R"({"oid":null,"name":"Төв","code":"B-1","masterId":"main-7"},)"
                            R"({"oid":null,"name":"Зах","code":"","masterId":"main-7"}]})"));
    }

    // One employee gives three bodies. The creating one carries the password but no oid or right,
    // the update names the changed properties and leaves the password out, and a branch gets the
    // oid alone. The imageUrl that was never read is written as null.
    void employeeBodies()
    {
        IEmployee employee = IEmployee::fromJson(employeeJson(3)).value();
        employee.password = u"Secret#12"_s;
        QCOMPARE(employee.toJson().toJson(),
                 QByteArray(R"({"name":"Bold","mail":null,"imageUrl":null,"phone":"99112233","password":"Secret#12"})"));
        QCOMPARE(employee.toUpdateJson().toJson(),
                 QByteArray(R"({"oid":"e-1","name":"Bold","phone":"99112233","permissionType":3,)"
                            R"("PropertiesToUpdate":["name","phone","permissionType"]})"));
        QCOMPARE(employee.toBranchJson().toJson(), QByteArray(R"({"oid":"e-1"})"));
    }

    // The main password never goes into an inventory record.
    void fromMemberCopiesNoPassword()
    {
        Member member;
        member.name = u"Bold"_s;
        member.phone = u"99112233"_s;
        member.password = u"main-secret"_s;
        const IEmployee employee = IEmployee::fromMember(member);
        QCOMPARE(employee.password, std::nullopt);
        QCOMPARE(employee.phone, u"99112233"_s);
        QCOMPARE(employee.permissionType, PermissionType::editAndDelete);
        // Searching the written text as well as the field catches the password under whatever key
        // it might be written.
        QVERIFY(!employee.toJson().toJson().contains("main-secret"));
    }

    // The chosen branch stays only while the new list holds it; else the first, or none.
    void chosenBranch_data()
    {
        // An empty "chosen" stands for no choice made, and an empty "expected" for no branch left.
        // With b-2 chosen, the list b-1, b-2 keeps b-2, while a list of x-1 alone moves the choice
        // to x-1.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QList<IBranch>>("list");
        QTest::addColumn<QString>("expected");
        const QList<IBranch> ours{recordBranch(u"b-1"_s, u"Төв"_s), recordBranch(u"b-2"_s, u"Зах"_s)};
        const QList<IBranch> theirs{recordBranch(u"x-1"_s, u"Other"_s)};
        QTest::newRow("same business") << u"b-2"_s << ours << u"b-2"_s;
        QTest::newRow("another business") << u"b-2"_s << theirs << u"x-1"_s;
        QTest::newRow("none chosen") << QString() << ours << u"b-1"_s;
        QTest::newRow("no branches") << u"b-2"_s << QList<IBranch>() << QString();
    }

    void chosenBranch()
    {
        QFETCH(QString, chosen);
        QFETCH(QList<IBranch>, list);
        QFETCH(QString, expected);
        InventoryProvider provider;
        // With nothing chosen, setBranch is not called at all, so the provider holds no branch
        // rather than one with an empty id.
        if (!chosen.isEmpty()) {
            provider.setBranch(recordBranch(chosen, u"chosen"_s));
        }
        provider.reset();  // leaving keeps the choice until the next list
        QCOMPARE(provider.branch().has_value(), !chosen.isEmpty());
        // The spy starts after setBranch and reset, so the one signal counted comes from
        // setIBranches, also when the list is empty.
        QSignalSpy branches(&provider, &InventoryProvider::branchesChanged);
        provider.setIBranches(list);
        QCOMPARE(branches.size(), 1);
        QCOMPARE(provider.branch() ? provider.branch()->id() : QString(), expected);
    }

    // The tokens are static in InventoryLogin, not held by the provider, so they outlive a single
    // provider. Both ways of leaving, signOut and reset, must therefore clear them explicitly.
    void leavingForgetsTheTokens()
    {
        InventoryProvider provider;
        InventoryLogin::setToken(u"a"_s, u"r"_s);
        provider.setMaster(IMaster{u"m-1"_s, u"Demo"_s, u"M"_s, {}});
        QCOMPARE(InventoryLogin::accessToken(), u"a"_s);
        // No business known (a failed load) keeps the sign-in; signing out forgets it.
        provider.setMaster(std::nullopt);
        QCOMPARE(InventoryLogin::accessToken(), u"a"_s);
        QCOMPARE(InventoryLogin::currentRefreshToken(), u"r"_s);
        provider.signOut();
        QCOMPARE(provider.master(), std::nullopt);
        QVERIFY(InventoryLogin::accessToken().isEmpty());
        QVERIFY(InventoryLogin::currentRefreshToken().isEmpty());

        // Signs in afresh, since signOut has just emptied everything reset is meant to clear.
        InventoryLogin::setToken(u"a"_s, u"r"_s);
        provider.setMaster(IMaster{u"m-1"_s, u"Demo"_s, u"M"_s, {}});
        provider.setIBranches({recordBranch(u"b-1"_s, u"Төв"_s)});
        // Created after setMaster, so it counts only the signal that reset sends.
        QSignalSpy master(&provider, &InventoryProvider::masterChanged);
        provider.reset();
        QCOMPARE(master.size(), 1);
        QCOMPARE(provider.master(), std::nullopt);
        QVERIFY(provider.branches().isEmpty());
        QVERIFY(InventoryLogin::accessToken().isEmpty());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
KELM_TEST(TestInventoryRecords)
#include "tst_inventoryRecords.moc"
