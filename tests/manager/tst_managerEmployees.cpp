// The branch's employees against the staff store of the fake back office: who the list shows,
// when the form may be saved and what its create and update bodies say, the form's copy left
// behind unsaved, removal from the branch, and the branches sheet's loads and links.

#include "staffWorld.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/shownNumbers.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/manager/common/textTile.h"
#include "widgets/manager/staff/addOrUpdateEmployeesModal.h"
#include "widgets/manager/staff/manageEmployeeBranchesModal.h"
#include "widgets/manager/staff/managerEmployeesV2.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using staffTest::StaffWorld;

namespace {

// Seeds the store before the screen opens, since the screen loads as soon as it is shown. Two
// positions and three employees are stored, all three employees linked to "b-1": a cook, an intern
// and a customer. The tests rely on this order, with "p-cook" as the first chip and "e-1" as the
// first employee. An empty branchId opens the list for the caller's own branch.
ManagerEmployeesV2 *openEmployees(StaffWorld &world, const QString &branchId = u"b-1"_s)
{
    world.staff.addPosition(staffTest::positionJson(u"p-cook"_s, u"Тогооч"_s));
    world.staff.addPosition(staffTest::positionJson(u"p-intern"_s, u"Дадлагажигч"_s, true));
    world.staff.addEmployee(staffTest::employeeJson(u"e-1"_s, u"Болд"_s, u"p-cook"_s), {u"b-1"_s});
    world.staff.addEmployee(staffTest::employeeJson(u"e-2"_s, u"Сараа"_s, u"p-intern"_s), {u"b-1"_s});
    world.staff.addEmployee(staffTest::employeeJson(u"e-3"_s, u"Хэрэглэгч"_s, QString(), true), {u"b-1"_s});
    return world.open(new ManagerEmployeesV2(branchId));
}

// Taps the row's inner tile at a point 40 by 20 pixels inside its row rectangle. A failed QVERIFY
// here leaves only this helper and the calling test runs on, so callers check afterwards that the
// form really opened.
void tapEmployee(ManagerEmployeesV2 *screen, const QString &id)
{
    auto *row = qobject_cast<SlidableDeleteTile *>(screen->rowWidget(id));
    QVERIFY(row);
    QVERIFY(kelmtest::tap(row->tile(), row->tile()->rowRect().topLeft() + QPoint(40, 20)));
}

// Waits until the open sheet is the employee form. A sheet of another type casts to null and keeps
// the wait going, and null is returned once the timeout passes, so callers must check the result.
AddOrUpdateEmployeesModal *employeeForm(StaffWorld &world)
{
    const bool shown = QTest::qWaitFor([&] { return qobject_cast<AddOrUpdateEmployeesModal *>(world.sheet()); },
                                       kelmtest::peerTimeout);
    return shown ? qobject_cast<AddOrUpdateEmployeesModal *>(world.sheet()) : nullptr;
}

// The list with the form of the stored employee "e-1" open, its branches link shown.
AddOrUpdateEmployeesModal *storedEmployeeForm(StaffWorld &world)
{
    ManagerEmployeesV2 *screen = openEmployees(world);
    if (!screen) {
        return nullptr;
    }
    tapEmployee(screen, u"e-1"_s);
    AddOrUpdateEmployeesModal *sheet = employeeForm(world);
    // Null also when the form opened without its branches link, so a caller that gets a form can
    // tap the link at once. A form for a new employee has no such link.
    return sheet && sheet->branchesLink() ? sheet : nullptr;
}

// The body as an object for looking up single keys, for tests that care about one field and not
// the exact bytes. A body that is not a JSON object gives an empty one.
QJsonObject bodyOf(const kelmtest::RecordedRequest &request)
{
    return request.json().toObject();
}

}  // namespace

// Each test, and each data row of a test, builds its own StaffWorld, so no stored employee or
// recorded request carries over. That is why the request counts below can be exact numbers
// starting from zero.
class TestManagerEmployees : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Positions load before employees; customers stay out; an intern's row says so.
    void listShowsStaffWithTheirInternMark()
    {
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world);
        QVERIFY(screen);
        QStringList sent;
        // Requests come in the order they were recorded, and other paths are skipped. Comparing
        // the whole list therefore checks the order of the two loads and also that neither was
        // sent twice.
        for (const kelmtest::RecordedRequest &request : world.office.requests()) {
            if (request.path == u"positions" || request.path == u"master/employees") {
                sent.append(request.path + u'?' + QString::fromUtf8(request.query));
            }
        }
        QCOMPARE(sent, (QStringList{u"positions?branchId=b-1"_s, u"master/employees?branchId=b-1"_s}));
        // Three employees are seeded and the customer "e-3" is left out, which makes two rows.
        QCOMPARE(screen->rows()->rowCount(), 2);
        QVERIFY(!screen->rowWidget(u"e-3"_s));
        const auto *cook = qobject_cast<SlidableDeleteTile *>(screen->rowWidget(u"e-1"_s))->tile();
        // The title puts the last name before the first name: "Бат" and then "Болд".
        QCOMPARE(cook->titleText()->text(), u"Бат Болд"_s);
        QVERIFY(!cook->findChild<MyText *>(u"traling"_s));
        const auto *intern = qobject_cast<SlidableDeleteTile *>(screen->rowWidget(u"e-2"_s))->tile();
        QCOMPARE(intern->findChild<MyText *>(u"traling"_s)->text(), Lang::get(u"accompaniment"_s));
    }

    // One row has all three fields and each other row leaves out exactly one, so a failing row
    // names the field whose rule broke.
    void saveNeedsNamesAndPhone_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("active");
        QTest::newRow("all three") << u"Анар"_s << u"Дорж"_s << u"88112233"_s << true;
        QTest::newRow("no phone") << u"Анар"_s << u"Дорж"_s << QString() << false;
        QTest::newRow("no last name") << u"Анар"_s << QString() << u"88112233"_s << false;
        QTest::newRow("no first name") << QString() << u"Дорж"_s << u"88112233"_s << false;
    }
    void saveNeedsNamesAndPhone()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QString, phone);
        QFETCH(bool, active);
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world);
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->newButton()));
        QVERIFY(employeeForm(world));
        // A new form starts with nothing filled in, so its save must be inactive before any
        // typing. Otherwise the check further down could pass without the rule ever having been
        // worked out.
        QVERIFY(!world.sheet()->saveButton()->isActive());
        world.type(u"staff_name"_s, firstName);
        world.type(u"employee_last_name"_s, lastName);
        world.type(u"phone_number"_s, phone);
        world.type(u"staff_name"_s, firstName);  // the rule is worked out when an edit ends
        QCOMPARE(world.sheet()->saveButton()->isActive(), active);
        // The save is attempted in the inactive rows too, because a dimmed button alone does not
        // prove that nothing is sent.
        world.save();
        if (!active) {
            // Let the office settle before looking for the missing request; checked straight away,
            // the list could be empty only because the request had not arrived yet.
            QVERIFY(world.office.settle());
            QVERIFY(world.office.requests("POST", u"employee"_s).isEmpty());
            QVERIFY(world.sheet());
        }
    }

    // A new employee is created in the list's branch; a customer has no register number and no
    // position, whatever was entered before the switch.
    void createBodies_data()
    {
        // The bodies are compared byte for byte, so key order and number format count as well. For
        // a customer "regNo" stays as an empty string while "positionId" is missing altogether.
        // Neither body has an "id", as the employee is not stored yet.
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("staff") << false
                               << QByteArray(R"({"firstName":"Анар","lastName":"Дорж","phone":"88112233","regNo":"АА01","discountPercent":15,"hasCustomer":false,"branchId":"b-1","positionId":"p-cook"})");
        QTest::newRow("customer") << true
                                  << QByteArray(R"({"firstName":"Анар","lastName":"Дорж","phone":"88112233","regNo":"","discountPercent":15,"hasCustomer":true,"branchId":"b-1"})");
    }
    void createBodies()
    {
        QFETCH(bool, customer);
        QFETCH(QByteArray, body);
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world);
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->addAction()));
        AddOrUpdateEmployeesModal *sheet = employeeForm(world);
        QVERIFY(sheet);
        QVERIFY(!sheet->branchesLink());
        world.type(u"staff_name"_s, u"Анар"_s);
        world.type(u"employee_last_name"_s, u"Дорж"_s);
        world.type(u"phone_number"_s, u"88112233"_s);
        world.type(u"discount_percent"_s, u"15"_s);
        world.type(u"register"_s, u"АА01"_s);
        // One chip for each seeded position. The first is "p-cook", the id the staff body expects.
        QCOMPARE(sheet->positionChips().size(), 2);
        QVERIFY(kelmtest::tap(sheet->positionChips().first()));
        // The switch is flipped only after the register number and the position were entered, so
        // the customer row shows that values already in the form are dropped from the body.
        if (customer) {
            sheet->customerSwitch()->flip();
            QVERIFY(!sheet->staffPart()->isVisible());
        }
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"employee"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"employee"_s).first().body, body);
        // Saved, the sheet closes and the list loads again.
        QTRY_VERIFY_WITH_TIMEOUT(!world.sheet(), kelmtest::peerTimeout);
        // The new staff member makes 2 + 1 = 3 rows. A new customer is stored too but the list
        // leaves customers out, so the count stays 2.
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), customer ? 2 : 3, kelmtest::peerTimeout);
    }

    // A create whose answer never came may still have made the employee: the overlay says so,
    // the list loads again at once, and the next save finds the employee by the phone instead
    // of making a second one.
    void unansweredCreateIsNotSentTwice()
    {
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world);
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->addAction()));
        QVERIFY(employeeForm(world));
        world.type(u"staff_name"_s, u"Probe"_s);
        world.type(u"employee_last_name"_s, u"Davhar"_s);
        // This phone differs from the "99112233" of the seeded "e-1", so a match by phone cannot
        // land on that employee.
        world.type(u"phone_number"_s, u"99887766"_s);
        QVERIFY(world.saveUnanswered(u"employee"_s, u"master/employees"_s, [&world] { world.save(); }));
        // The sheet has to stay open after the unanswered save, as the second save is made from
        // the same form with the same phone.
        QVERIFY(world.sheet());

        QVERIFY(kelmtest::tap(world.sheet()->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!world.sheet(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 3, kelmtest::peerTimeout);
        // Two saves but one create: the second save closed the sheet by finding the employee, and
        // the list shows 3 rows and not 4.
        QCOMPARE(world.office.requests("POST", u"employee"_s).size(), 1);
    }

    // Refused characters are left out and the rest stays: "-5" loses its minus and sends 5, and
    // "150" stops at 15 because the last 0 would pass 100. The limit itself, 100, is accepted.
    // "e-1" has a stored discount of 10, so the empty row also shows that a cleared field sends 0
    // and not the old value.
    void discountIsAPercent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sent");
        QTest::newRow("minus refused") << u"-5"_s << 5;
        QTest::newRow("over 100 refused") << u"150"_s << 15;
        QTest::newRow("100") << u"100"_s << 100;
        QTest::newRow("empty") << QString() << 0;
    }
    void discountIsAPercent()
    {
        QFETCH(QString, typed);
        QFETCH(int, sent);
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world);
        QVERIFY(screen);
        tapEmployee(screen, u"e-1"_s);
        QVERIFY(employeeForm(world));
        world.type(u"discount_percent"_s, typed);
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"employee"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(bodyOf(world.office.requests("PUT", u"employee"_s).first())[u"discountPercent"_s].toInt(), sent);
    }

    // What the discount shows is what the save sends, whichever way its text came; while it
    // shows a refusal the sheet says why and nothing goes.
    void discountIsSavedAsShown_data()
    {
        // The ways of entering a number come from the shared rows, here for a percent under the
        // body key "discountPercent".
        kelmtest::addNumberRows({{u"discountPercent"_s, kelmtest::NumberKind::percent}},
                                kelmtest::RefusalPlace::alongBottom);
    }
    void discountIsSavedAsShown()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world);
        QVERIFY(screen);
        tapEmployee(screen, u"e-1"_s);
        QVERIFY(employeeForm(world));
        // What the field shows is taken before the save, so the request is compared with what the
        // user saw and not with the raw input of the row.
        const kelmtest::ShownNumber expected = world.enter(u"discount_percent"_s, row);
        world.save();
        // Checked in both directions: a refusal must name the field in the message, and an
        // accepted value must not bring that message up.
        QCOMPARE(world.snack().contains(Lang::get(u"discount_percent"_s)), expected.refused);
        kelmtest::checkSavedAsShown(world.office, "PUT", u"employee"_s, expected,
                                    kelmtest::bodyKey(u"discountPercent"_s));
    }

    // The form edits a copy: closed unsaved, the row stays as it was; saved, the update carries
    // the id and no branch, and the reloaded row shows it.
    void formEditsACopy()
    {
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world);
        QVERIFY(screen);
        tapEmployee(screen, u"e-1"_s);
        QVERIFY(employeeForm(world));
        world.type(u"staff_name"_s, u"Өөр"_s);
        // Closes the form without saving, with the changed first name still in it.
        world.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(!world.sheet(), kelmtest::peerTimeout);
        // Both the row's text and the employee record behind it are checked. If the form edited
        // the list's own record, the row could still show the old name while the record had
        // already changed.
        QCOMPARE(screen->rows()->index(screen->rows()->rowOf(u"e-1"_s)).data().toString(), u"Бат Болд"_s);
        QCOMPARE(screen->employees().first().firstName, u"Болд"_s);

        tapEmployee(screen, u"e-1"_s);
        QVERIFY(employeeForm(world));
        QCOMPARE(world.tile(u"staff_name"_s)->valueText()->text(), u"Болд"_s);
        world.type(u"staff_name"_s, u"Болдоо"_s);
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"employee"_s).size(), 1, kelmtest::peerTimeout);
        // The update sends the whole employee, so fields that were not touched, such as the phone,
        // the register number and the discount of 10, go back as they were stored.
        QCOMPARE(world.office.requests("PUT", u"employee"_s).first().body,
                 QByteArray(R"({"id":"e-1","firstName":"Болдоо","lastName":"Бат","phone":"99112233","regNo":"УБ90010101","discountPercent":10,"hasCustomer":false,"masterId":"ms-1","positionId":"p-cook"})"));
        // The row takes the new name from the reload that follows the save, which is why this
        // waits and does not compare at once.
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->index(screen->rows()->rowOf(u"e-1"_s)).data().toString(),
                                  u"Бат Болдоо"_s, kelmtest::peerTimeout);
    }

    // Swiped open, a row's delete asks first; "yes" removes the employee from the list's
    // branch, or from the caller's own when the list has none.
    void deleteRemovesFromTheBranch_data()
    {
        // The branch decides two things: the path the list is loaded from, and whether the delete
        // names a branch. Without one the query holds only the employee's id.
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("listPath");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("branch") << u"b-1"_s << u"master/employees"_s << QByteArray("employeeId=e-1&branchId=b-1");
        QTest::newRow("own branch") << QString() << u"branch/employees"_s << QByteArray("employeeId=e-1");
    }
    void deleteRemovesFromTheBranch()
    {
        QFETCH(QString, branchId);
        QFETCH(QString, listPath);
        QFETCH(QByteArray, query);
        StaffWorld world;
        ManagerEmployeesV2 *screen = openEmployees(world, branchId);
        QVERIFY(screen);
        QCOMPARE(world.office.requests("GET", listPath).size(), 1);
        auto *first = qobject_cast<SlidableDeleteTile *>(screen->rowWidget(u"e-1"_s));
        auto *second = qobject_cast<SlidableDeleteTile *>(screen->rowWidget(u"e-2"_s));
        // The second row is opened first so that opening the first one has something to close.
        second->setOpen(true);
        first->setOpen(true);
        QVERIFY(!second->isOpen());  // one open row at a time
        // The delete area takes 30 percent of the row, rounded to whole pixels: a row 390 wide
        // gives 117.
        QCOMPARE(first->deleteAction()->width(), qRound(first->width() * 0.3));
        QVERIFY(kelmtest::tap(first->deleteAction()));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        QVERIFY(world.topTexts().contains(Lang::get(u"be_sure_to_remove"_s)));
        world.answer(true);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("DELETE", u"branch/employee"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"branch/employee"_s).first().query, query);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->rowWidget(u"e-1"_s), kelmtest::peerTimeout);
        QCOMPARE(screen->rows()->rowCount(), 1);
    }

    // The branches of the business and the employee's links load together; a mark links or
    // unlinks one branch, "remove all" every branch, each shown once stored.
    void branchesSheetLinksAndUnlinks()
    {
        StaffWorld world;
        AddOrUpdateEmployeesModal *sheet = storedEmployeeForm(world);
        QVERIFY(sheet);
        // Both answers are held before the tap. If the sheet sent its second request only after
        // the first was answered, the held count would stay at 1 and the wait below would run out.
        world.office.hold("GET", u"branches"_s);
        world.office.hold("GET", u"employee/branches"_s);
        QVERIFY(kelmtest::tap(sheet->branchesLink()));
        // Both are on their way before either is answered.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branches"_s).first().query, "masterId=ms-1");
        QCOMPARE(world.office.requests("GET", u"employee/branches"_s).first().query, "employeeId=e-1");
        QVERIFY(world.office.release());
        QVERIFY(world.office.release());
        auto *branches = world.navigator->top()->findChild<ManageEmployeeBranchesModal *>();
        QVERIFY(branches);
        QTRY_VERIFY_WITH_TIMEOUT(!branches->isLoading(), kelmtest::peerTimeout);
        QCOMPARE(branches->branches().size(), 2);
        QCOMPARE(branches->linkedIds(), QSet<QString>{u"b-1"_s});
        // Visibility is asked relative to the sheet, so the result depends on the link's own state
        // and not on whether the window around it is on screen.
        QVERIFY(branches->removeAllLink()->isVisibleTo(branches));

        // "b-2" is not linked yet, so its mark sends a POST; "b-1" is linked, so the same kind of
        // tap further down sends a DELETE. Each step waits for linkedIds to change before the next
        // tap.
        QVERIFY(kelmtest::tap(branches->mark(u"b-2"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(branches->linkedIds().size(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"branch/employee"_s).first().query, "employeeId=e-1&branchId=b-2");
        QVERIFY(kelmtest::tap(branches->mark(u"b-1"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(branches->linkedIds(), QSet<QString>{u"b-2"_s}, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"branch/employee"_s).first().query, "employeeId=e-1&branchId=b-1");
        // The store is asked as well, so the marks are known to match what the back office keeps.
        QCOMPARE(world.staff.branchesOf(u"e-1"_s), QStringList{u"b-2"_s});

        // Unlike a single mark, removing every link asks first, so nothing is sent until the
        // dialog is answered.
        QVERIFY(kelmtest::tap(branches->removeAllLink()));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        world.answer(true);
        QTRY_VERIFY_WITH_TIMEOUT(branches->linkedIds().isEmpty(), kelmtest::peerTimeout);
        // Both removals use the same path. The single one was the first DELETE, so this one is
        // read as the last; it carries removeAll and no branch id.
        QCOMPARE(world.office.requests("DELETE", u"branch/employee"_s).last().query, "employeeId=e-1&removeAll=true");
        QVERIFY(!branches->removeAllLink()->isVisibleTo(branches));
        QVERIFY(world.staff.branchesOf(u"e-1"_s).isEmpty());
    }

    // A link whose answer never came: the overlay says it may have been saved and the
    // employee's branches are read again at once; tapped again, the link the back office made
    // late is found instead of made twice, and the mark shows it.
    void unansweredLinkIsMadeOnce()
    {
        StaffWorld world;
        AddOrUpdateEmployeesModal *sheet = storedEmployeeForm(world);
        QVERIFY(sheet);
        QVERIFY(kelmtest::tap(sheet->branchesLink()));
        ManageEmployeeBranchesModal *branches = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((branches = world.navigator->top()->findChild<ManageEmployeeBranchesModal *>()),
                                 kelmtest::peerTimeout);
        // Wait for the links before tapping, as a mark links or unlinks depending on whether its
        // branch is already linked.
        QTRY_VERIFY_WITH_TIMEOUT(!branches->isLoading(), kelmtest::peerTimeout);
        // The failed attempt is the tap on the mark itself. A QVERIFY inside the lambda leaves
        // only the lambda, so the outer QVERIFY on the result is needed too.
        QVERIFY(world.saveUnanswered(u"branch/employee"_s, u"employee/branches"_s,
                                     [branches] { QVERIFY(kelmtest::tap(branches->mark(u"b-2"_s))); }));

        // The second tap must end with "b-2" linked. Treating the late link as a reason to toggle
        // would remove it again and leave only "b-1".
        QVERIFY(kelmtest::tap(branches->mark(u"b-2"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(branches->linkedIds(), (QSet<QString>{u"b-1"_s, u"b-2"_s}), kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"branch/employee"_s).size(), 1);
        // Compared as a list and not as a set, so a branch stored twice would show up here.
        QCOMPARE(world.staff.branchesOf(u"e-1"_s), (QStringList{u"b-1"_s, u"b-2"_s}));
    }
};

// The moc include after this line has to stay: the class is declared in a .cpp file with Q_OBJECT,
// so its generated code must be compiled here, after the class is known.
KELM_TEST(TestManagerEmployees)
#include "tst_managerEmployees.moc"
