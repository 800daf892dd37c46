// The customer's create and edit screens against the staff store of the fake back office: the
// bodies as the back office takes them, the percent and phone sheets, "success" then "refresh"
// after a create, an edit that stays open and answers "refresh" on back, an edit left unsaved,
// and a refused save that keeps the screen with what was typed.

#include "customersWorld.h"

#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "localize/lang.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/loyalty/customers/customerEditor.h"
#include "widgets/loyalty/customers/discountCustomers.h"

using namespace Qt::StringLiterals;
using customerstest::CustomersWorld;
using customerstest::customerJson;

namespace {

// Opens the list of customer "e-1" (with this percent), then over it the create screen or
// e-1's edit screen; null when one did not open.
CustomerEditor *openEditor(CustomersWorld &world, bool create, DiscountCustomers **list = nullptr, int percent = 10)
{
    world.addCustomer(customerJson(u"e-1"_s, u"Сараа"_s, u"Ганбат"_s, u"99112233"_s, percent));
    DiscountCustomers *shown = world.open(new DiscountCustomers(u"m-1"_s));
    if (list) {
        *list = shown;
    }
    if (!shown) {
        return nullptr;
    }
    if (create) {
        return kelmtest::tap(shown->addAction()) ? world.top<CustomerCreate>() : nullptr;
    }
    return CustomersWorld::pressRow(shown, u"row-e-1"_s) ? world.top<CustomerDetail>() : nullptr;
}

// Taps the row, types `text` into the sheet it opens and saves it; true once the row shows
// `shown` (the typed text when empty).
bool typeRow(CustomersWorld &world, QWidget *editor, const QString &row, const QString &text,
             const QString &shown = QString())
{
    const QString expected = shown.isEmpty() ? text : shown;
    return restauranttest::tapRow(editor, row)
           && QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; },
                              kelmtest::peerTimeout)
           && restauranttest::saveSheet(*world.navigator, {text})
           && QTest::qWaitFor(
               [&] { return world.navigator->top() == editor && CustomersWorld::rowValue(editor, row) == expected; },
               kelmtest::peerTimeout);
}

// The field of the sheet a tap on `row` opens; null when none opened.
MyTextField *sheetField(CustomersWorld &world, QWidget *editor, const QString &row)
{
    if (!restauranttest::tapRow(editor, row)
        || !QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; },
                            kelmtest::peerTimeout)) {
        return nullptr;
    }
    return restauranttest::topSheet(*world.navigator)->findChild<MyTextField *>();
}

const QString refusal = u"Зөвхөн байгууллагын эзэмшигч ажилтны хөнгөлөлт өөрчилнө"_s;

}  // namespace

class TestCustomerEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A create goes out with the six keys and the business, says "success", then closes with
    // "refresh": the list loads again and shows the new customer.
    void createSaysSuccessThenRefreshes()
    {
        CustomersWorld world;
        DiscountCustomers *list = nullptr;
        CustomerEditor *editor = openEditor(world, true, &list);
        QVERIFY(editor);
        QCOMPARE(CustomersWorld::rowValue(editor, u"discount_percent"_s), u"0%"_s);
        QVERIFY(typeRow(world, editor, u"employee_last_name"_s, u"Дорж"_s));
        QVERIFY(typeRow(world, editor, u"staff_name"_s, u"Бат"_s));
        QVERIFY(typeRow(world, editor, u"phone_number"_s, u"88112200"_s));
        QVERIFY(typeRow(world, editor, u"discount_percent"_s, u"15"_s, u"15%"_s));
        QCOMPARE(CustomersWorld::rowValue(editor, u"employee_last_name"_s), u"Дорж"_s);
        QCOMPARE(CustomersWorld::rowValue(editor, u"discount_percent"_s), u"15%"_s);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"employee"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"employee"_s).first().body,
                 QByteArray(R"({"firstName":"Бат","lastName":"Дорж","phone":"88112200","regNo":"",)"
                            R"("discountPercent":15,"hasCustomer":true,"masterId":"m-1"})"));
        QVERIFY(world.infoSays(Lang::get(u"success"_s)));
        QCOMPARE(world.office.requests("GET", u"employee/customer"_s).size(), 1);  // not before the message closes
        QVERIFY(world.closeInfo());
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), list, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"employee/customer"_s).size(), 2);
        QCOMPARE(list->rows()->index(1).data().toString(), u"Бат Дорж"_s);
        QCOMPARE(world.staff.customers(u"m-1"_s).at(1)[u"discountPercent"_s].toInt(), 15);
    }

    // A create whose answer never came may still have made the customer: the overlay says so in
    // the user's language, the list behind loads again at once and when the screen is left, and
    // the next save finds the customer the back office made late instead of making "Davhar
    // Probe" twice.
    void createWithoutAnswerIsNotMadeTwice()
    {
        CustomersWorld world;
        DiscountCustomers *list = nullptr;
        CustomerEditor *editor = openEditor(world, true, &list);
        QVERIFY(editor);
        QVERIFY(typeRow(world, editor, u"employee_last_name"_s, u"Davhar"_s));
        QVERIFY(typeRow(world, editor, u"staff_name"_s, u"Probe"_s));
        QVERIFY(typeRow(world, editor, u"phone_number"_s, u"99887766"_s));
        const kelmtest::ShortReceiveTimeout quick;
        world.office.hold("POST", u"employee"_s);
        const auto lists = [&world] { return world.office.requests("GET", u"employee/customer"_s).size(); };
        const qsizetype listed = lists();
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(lists(), listed + 1, kelmtest::peerTimeout);
        world.office.release();  // applied late, when nobody waits for the answer
        QCOMPARE(world.staff.customers(u"m-1"_s).size(), 2);
        QVERIFY(kelmtest::closeOverlay());

        QVERIFY(kelmtest::tap(editor->saveButton()));
        QVERIFY(world.infoSays(Lang::get(u"success"_s)));
        QVERIFY(world.closeInfo());
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), list, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"employee"_s).size(), 1);
        QCOMPARE(world.staff.customers(u"m-1"_s).size(), 2);
    }

    // The percent is a whole number from 0 to 100, as the staff's: an empty field is 0, a point
    // is not taken, and a sign or more than 100 keeps the sheet open with the field's message
    // while the record keeps its percent. The update carries the id, the six keys and the
    // business, nothing of a staff member's.
    void percent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("refusal");  // the message's key, its second value after a "|"
        QTest::newRow("minus alone") << u"-"_s << 10 << u"number_not_a_number"_s;
        QTest::newRow("negative") << u"-250"_s << 10 << u"number_negative"_s;
        QTest::newRow("above 100") << u"250"_s << 10 << u"number_at_most|100"_s;
        QTest::newRow("a point is not taken") << u"1.5"_s << 15 << QString();
        QTest::newRow("emptied") << QString() << 0 << QString();
        QTest::newRow("whole number") << u"25"_s << 25 << QString();
        QTest::newRow("100") << u"100"_s << 100 << QString();
        QTest::newRow("letters refused") << u"1a2"_s << 12 << QString();
    }
    void percent()
    {
        QFETCH(QString, typed);
        QFETCH(int, percent);
        QFETCH(QString, refusal);
        CustomersWorld world;
        CustomerEditor *editor = openEditor(world, false);
        QVERIFY(editor);
        MyTextField *field = sheetField(world, editor, u"discount_percent"_s);
        QVERIFY(field);
        QCOMPARE(field->text(), u"10"_s);  // prefilled with the record's percent
        QVERIFY(restauranttest::saveSheet(*world.navigator, {typed}));
        if (!refusal.isEmpty()) {
            const QStringList message = refusal.split(u'|');
            QCOMPARE(field->errorText(), Lang::getDynamic(message.first(), Lang::get(u"discount_percent"_s), message.value(1)));
            QVERIFY(restauranttest::topSheet(*world.navigator));
            QVERIFY(world.navigator->pop());
            QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(editor), kelmtest::peerTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(CustomersWorld::rowValue(editor, u"discount_percent"_s),
                                  QString::number(percent) + u'%', kelmtest::peerTimeout);
        QCOMPARE(editor->customer().discountPercent, percent);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"employee"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"employee"_s).first().body,
                 QByteArray(R"({"id":"e-1","firstName":"Сараа","lastName":"Ганбат","phone":"99112233","regNo":"",)"
                            R"("discountPercent":)")
                     + QByteArray::number(percent) + QByteArray(R"(,"hasCustomer":true,"masterId":"m-1"})"));
    }

    // A percent of 0 opens the sheet empty.
    void zeroPercentOpensEmpty()
    {
        CustomersWorld world;
        CustomerEditor *editor = openEditor(world, false, nullptr, 0);
        QVERIFY(editor);
        QCOMPARE(CustomersWorld::rowValue(editor, u"discount_percent"_s), u"0%"_s);
        MyTextField *field = sheetField(world, editor, u"discount_percent"_s);
        QVERIFY(field);
        QVERIFY(field->text().isEmpty());
    }

    // The phone sheet takes digits only and stops at 8.
    void phoneTakesEightDigits()
    {
        CustomersWorld world;
        CustomerEditor *editor = openEditor(world, false);
        QVERIFY(editor);
        MyTextField *field = sheetField(world, editor, u"phone_number"_s);
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        restauranttest::typeText(field, u"95-a0 1122334455"_s);
        QCOMPARE(field->text(), u"95011223"_s);
    }

    // An update stays open with no message and answers "refresh" on back: the list loads again
    // and shows what was saved.
    void editStaysThenRefreshes()
    {
        CustomersWorld world;
        DiscountCustomers *list = nullptr;
        CustomerEditor *editor = openEditor(world, false, &list);
        QVERIFY(editor);
        QVERIFY(typeRow(world, editor, u"phone_number"_s, u"88001100"_s));
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(editor->isSaved(), kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.navigator->top(), editor);
        QVERIFY(!kelmtest::topQuestion(*world.navigator));
        QCOMPARE(world.staff.employee(u"e-1"_s)[u"phone"_s].toString(), u"88001100"_s);
        QCOMPARE(world.office.requests("GET", u"employee/customer"_s).size(), 1);
        QVERIFY(kelmtest::tap(editor->findChild<MyBackButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), list, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"employee/customer"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->index(0).data(StaffRowsModel::SubTitleRole).toString(), u"88001100"_s,
                                  kelmtest::peerTimeout);
    }

    // Leaving either screen unsaved by its back button sends nothing, reloads nothing and
    // leaves the list as the back office has it: the edit worked on a copy.
    void leavingUnsavedChangesNothing_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("create") << true;
        QTest::newRow("edit") << false;
    }
    void leavingUnsavedChangesNothing()
    {
        QFETCH(bool, create);
        CustomersWorld world;
        DiscountCustomers *list = nullptr;
        CustomerEditor *editor = openEditor(world, create, &list);
        QVERIFY(editor);
        QVERIFY(typeRow(world, editor, u"staff_name"_s, u"Саран"_s));
        QVERIFY(kelmtest::tap(editor->findChild<MyBackButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), list, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"employee"_s).isEmpty());
        QVERIFY(world.office.requests("PUT", u"employee"_s).isEmpty());
        QCOMPARE(world.office.requests("GET", u"employee/customer"_s).size(), 1);
        QCOMPARE(list->customers().size(), 1);
        QCOMPARE(list->customers().first().firstName, u"Сараа"_s);
        QCOMPARE(list->rows()->index(0).data().toString(), u"Сараа Ганбат"_s);
    }

    // A save the back office refuses (the caller is not the owner) shows why in the overlay;
    // the screen stays with what was typed, an edit is not marked saved, and nothing is stored.
    void refusedSaveKeepsTheScreen_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("create") << true;
        QTest::newRow("edit") << false;
    }
    void refusedSaveKeepsTheScreen()
    {
        QFETCH(bool, create);
        CustomersWorld world;
        CustomerEditor *editor = openEditor(world, create);
        QVERIFY(editor);
        world.owner = false;
        QVERIFY(typeRow(world, editor, u"staff_name"_s, u"Оюун"_s));
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSays(*world.navigator, refusal), kelmtest::peerTimeout);
        QCOMPARE(world.office.requests(create ? "POST" : "PUT", u"employee"_s).size(), 1);
        QCOMPARE(world.staff.customers(u"m-1"_s).size(), 1);
        QCOMPARE(world.staff.employee(u"e-1"_s)[u"firstName"_s].toString(), u"Сараа"_s);
        QVERIFY(!editor->isSaved());
        QCOMPARE(editor->customer().firstName, u"Оюун"_s);
        QCOMPARE(CustomersWorld::rowValue(editor, u"staff_name"_s), u"Оюун"_s);
    }
};

KELM_TEST(TestCustomerEditor)
#include "tst_customerEditor.moc"
